# Every executable the build makes carries the version of the application
# context (config/app.json), so that the updater can tell which version a
# downloaded program is before it replaces this one: an ELF note on Linux,
# the version resource on Windows (with the program's icon, which the window
# class loads as resource 32512).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/config/app.json")
file(READ "${CMAKE_SOURCE_DIR}/config/app.json" tarnel_app_json)
string(JSON TARNEL_APP_VERSION GET "${tarnel_app_json}" version)
string(JSON TARNEL_PRODUCT_NAME GET "${tarnel_app_json}" product_name)
if(TARNEL_PRODUCT_NAME MATCHES "[\"\\\\]")
  message(FATAL_ERROR "config/app.json: the product name may not hold quotes or backslashes")
endif()

if(WIN32)
  enable_language(RC)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(tarnel_icon_source "${CMAKE_SOURCE_DIR}/frontend/public/favicon.png")
  set(TARNEL_ICON_FILE "${CMAKE_BINARY_DIR}/version_record/tarnel.ico")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${tarnel_icon_source}"
               "${CMAKE_SOURCE_DIR}/cmake/png_to_ico.py")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/version_record")
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/cmake/png_to_ico.py" "${tarnel_icon_source}"
                          "${TARNEL_ICON_FILE}" RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "the program's icon could not be made from ${tarnel_icon_source}")
  endif()
  # Named in the resource script, so a new icon rebuilds the resource.
  file(SHA256 "${tarnel_icon_source}" TARNEL_ICON_HASH)
endif()

# Gives `target` the record of `version`; "none" gives it none (a test's
# program without a record).
function(tarnel_version_record target version)
  set_property(TARGET ${target} PROPERTY TARNEL_VERSION_RECORD "${version}")
  if(version STREQUAL "none")
    return()
  endif()
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)([-+][0-9A-Za-z.+-]*)?$")
    message(FATAL_ERROR "${target}: the version ${version} is not a version")
  endif()
  set(TARNEL_RECORD_VERSION "${version}")
  set(TARNEL_RECORD_NUMBERS "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
  # Made once per version, without the definitions of the programs that carry it.
  string(MAKE_C_IDENTIFIER "${version}" id)
  set(record tarnel_version_record${id})
  if(NOT TARGET ${record})
    set(dir "${CMAKE_BINARY_DIR}/version_record/${version}")
    if(WIN32)
      configure_file("${CMAKE_SOURCE_DIR}/cmake/version_resource.rc.in" "${dir}/version_resource.rc" @ONLY)
      add_library(${record} OBJECT "${dir}/version_resource.rc")
    else()
      configure_file("${CMAKE_SOURCE_DIR}/cmake/version_note.cpp.in" "${dir}/version_note.cpp" @ONLY)
      add_library(${record} OBJECT "${dir}/version_note.cpp")
    endif()
  endif()
  target_link_libraries(${target} PRIVATE ${record})
endfunction()

function(tarnel_executables_in dir out)
  set(found)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    tarnel_executables_in("${subdirectory}" more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once every target is defined: the application's version for every
# executable not given its own.
function(tarnel_version_records)
  tarnel_executables_in("${CMAKE_SOURCE_DIR}" executables)
  foreach(target ${executables})
    get_target_property(given ${target} TARNEL_VERSION_RECORD)
    if(NOT given)
      tarnel_version_record(${target} "${TARNEL_APP_VERSION}")
    endif()
  endforeach()
endfunction()
