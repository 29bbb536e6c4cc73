# The programs a build runs (embedding the front end, generating the
# application context) must run here: a cross build imports them from a
# native build instead of building them for the target.
set(TARNEL_NATIVE_TOOLS_DIR "${CMAKE_SOURCE_DIR}/build/release/src/host" CACHE PATH
    "Where a native build left tarnel_embed and tarnel_context_gen")

function(tarnel_native_tool name)
  set(location "${TARNEL_NATIVE_TOOLS_DIR}/${name}")
  if(NOT EXISTS "${location}")
    message(FATAL_ERROR "${location} is missing: build the native side first (make build)")
  endif()
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${location}" CROSSCOMPILING_EMULATOR "")
endfunction()
