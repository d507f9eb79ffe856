# The Windows build (cmake/x86_64-w64-mingw32.cmake): the libretro core,
# torvex_libretro.dll, and the run program of its test. The core's layers
# are the program's own, less what a libretro core leaves to its host and
# what only POSIX has: the rewind and the LZ4 packing of its deltas (a host
# rewinds through the core's states, and LZ4 has no Windows build here), the
# signals that stop a run, and the debugger's console, which reads a
# terminal.
set(TORVEX_WINDOWS_LEFT_OUT
  src/services/state/delta_packing.cpp
  src/services/state/rewind.cpp
  src/services/session/stop_signals.cpp
  src/services/debugger/engine.cpp
  src/services/debugger/prompt_input.cpp)
get_target_property(TORVEX_SERVICES_SOURCES torvex_services SOURCES)
list(REMOVE_ITEM TORVEX_SERVICES_SOURCES ${TORVEX_WINDOWS_LEFT_OUT})
set_property(TARGET torvex_services PROPERTY SOURCES ${TORVEX_SERVICES_SOURCES})

# The ROM sets in a .zip are read by the same libzip as on Linux, which
# Debian builds for Linux only: scripts/windows-libzip cross-builds Debian's
# source of it, static, into the build folder (make test-windows runs it).
set(TORVEX_WINDOWS_LIBZIP ${PROJECT_BINARY_DIR}/libzip/install)
if(NOT EXISTS ${TORVEX_WINDOWS_LIBZIP}/lib/libzip.a)
  message(FATAL_ERROR "No libzip for Windows in ${TORVEX_WINDOWS_LIBZIP}: "
    "scripts/windows-libzip ${PROJECT_BINARY_DIR} builds it")
endif()
add_library(torvex_windows_libzip STATIC IMPORTED)
set_target_properties(torvex_windows_libzip PROPERTIES
  IMPORTED_LOCATION ${TORVEX_WINDOWS_LIBZIP}/lib/libzip.a
  INTERFACE_INCLUDE_DIRECTORIES ${TORVEX_WINDOWS_LIBZIP}/include
  INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
target_link_libraries(torvex_services PUBLIC torvex_api torvex_common ZLIB::ZLIB torvex_windows_libzip)
# The core takes its set from its content, and installs no board test of
# its own: the places of that set are the Linux build's, unused here.
set(TORVEX_INSTALLED_BOARD_TEST ../share/torvex/roms)
set(TORVEX_BUILT_BOARD_TEST roms)
configure_file(src/services/session/board_test_places.hpp.in
  ${PROJECT_BINARY_DIR}/generated/services/session/board_test_places.hpp @ONLY)

find_path(LIBRETRO_INCLUDE_DIR libretro.h PATHS /usr/include PATH_SUFFIXES libretro-common NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)

# Only the retro_* entry points are exported: the libretro header marks
# them for export, and a DLL that marks any exports nothing else.
set(TORVEX_LIBRETRO_DIR ${PROJECT_BINARY_DIR}/libretro)
add_library(torvex_libretro MODULE
  frontends/libretro/captured_text.cpp
  frontends/libretro/core_cheats.cpp
  frontends/libretro/core.cpp
  frontends/libretro/core_folder_windows.cpp
  frontends/libretro/core_machine.cpp
  frontends/libretro/core_options.cpp
  frontends/libretro/pad_input.cpp
  frontends/libretro/screen_pixels.cpp
)
set_target_properties(torvex_libretro PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${TORVEX_LIBRETRO_DIR})
target_include_directories(torvex_libretro PRIVATE ${LIBRETRO_INCLUDE_DIR})
target_link_libraries(torvex_libretro PRIVATE torvex_services)
target_link_options(torvex_libretro PRIVATE -Wl,--no-undefined)
# Without gettext (TORVEX_TRANSLATIONS is off on Windows) no catalogue is
# read: the core's folder is where they would be.
target_compile_definitions(torvex_libretro PRIVATE TORVEX_INSTALLED_CATALOGUES=".")

# The tests' frontend on a plan (tests/frontends/libretro/core_run.cpp),
# loading the core with LoadLibrary: make test-windows runs it under wine.
add_executable(torvex-core-run tests/frontends/libretro/core_run.cpp tests/frontends/libretro/frontend.cpp
  tests/frontends/libretro/core_library_windows.cpp)
target_include_directories(torvex-core-run PRIVATE ${PROJECT_SOURCE_DIR}/tests ${LIBRETRO_INCLUDE_DIR})
target_link_libraries(torvex-core-run PRIVATE ZLIB::ZLIB)

# The interpreter's loops of torvex-bench alone (tools/bench/cpu_timing.cpp),
# timed under wine beside the Linux build's bench: what Windows' calling
# convention costs the interpreter's chain (docs/performance.md).
add_executable(torvex-cpu-bench tools/bench/cpu_bench_main.cpp tools/bench/cpu_timing.cpp)
target_link_libraries(torvex-cpu-bench PRIVATE torvex_core torvex_common)
