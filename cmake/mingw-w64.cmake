# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX threads, so
# std::thread works), linked statically; tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(tarnel_host x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tarnel_host}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tarnel_host}-g++-posix)
set(CMAKE_RC_COMPILER ${tarnel_host}-windres)

# The libraries scripts/windows-libs.sh built from Debian's sources.
set(TARNEL_WINDOWS_LIBS "${CMAKE_CURRENT_LIST_DIR}/../build/windows-libs/prefix" CACHE PATH
    "Libraries built for Windows")
get_filename_component(TARNEL_WINDOWS_LIBS "${TARNEL_WINDOWS_LIBS}" ABSOLUTE)

set(CMAKE_FIND_ROOT_PATH /usr/${tarnel_host} "${TARNEL_WINDOWS_LIBS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the Windows libraries, never the Linux .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${TARNEL_WINDOWS_LIBS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Sets the Wine prefix and silences Wine's diagnostics, then runs the program.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh")
