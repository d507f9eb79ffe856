# The web page's build (emcmake, Debian's emscripten): the core and the
# services the page needs as WebAssembly, torvex-core.js and
# torvex-core.wasm, an ES6 module factory the page's script loads; and
# torvex-cpu-bench.js, the interpreter's bench run by node. There is no
# zlib, LZ4 or libzip here (nor do Emscripten's ports download), so each
# stays behind a seam of its own: the CRC-32 from a table
# (core/crc32_table.cpp), the rewind's deltas packed by their runs of zeros
# (services/state/delta_packing_zero_runs.cpp), no picture files (the page
# downloads its canvas: services/pictures/screenshot_handed.cpp), and no
# .zip through the services (the page reads one itself and hands over its
# members). Only what the page runs is built: no debugger, trace or
# disassembler, no command line, recordings' playback or settings file.
set(TORVEX_WEB_COMMON_SOURCES src/common/folder_lookup.cpp src/common/regular_file.cpp src/common/replace_file.cpp
  src/common/translation.cpp)
set_property(TARGET torvex_common PROPERTY SOURCES ${TORVEX_WEB_COMMON_SOURCES})
set_property(TARGET torvex_api PROPERTY SOURCES src/core/crc32_table.cpp src/core/machine_state.cpp src/core/torvex.cpp)
set(TORVEX_WEB_SERVICES_SOURCES
  src/services/input/held_keys.cpp
  src/services/input/hot_keys.cpp
  src/services/input/joystick_map.cpp
  src/services/input/key_map.cpp
  src/services/input/key_recording.cpp
  src/services/input/key_script.cpp
  src/services/input/sampled_input.cpp
  src/services/pictures/screenshot_handed.cpp
  src/services/session/cheats.cpp
  src/services/session/fatal_stop_report.cpp
  src/services/session/messages.cpp
  src/services/session/rom_folder.cpp
  src/services/session/rom_given.cpp
  src/services/session/rom_names.cpp
  src/services/session/rom_set_search.cpp
  src/services/session/rom_set_read.cpp
  src/services/session/rom_zip_none.cpp
  src/services/session/run.cpp
  src/services/session/start_up.cpp
  src/services/session/stop_signals.cpp
  src/services/session/vector_choice.cpp
  src/services/session/video_start.cpp
  src/services/state/delta_packing_zero_runs.cpp
  src/services/state/rewind.cpp
  src/services/state/snapshot.cpp
  src/services/state/state_file.cpp
  src/services/state/state_slots.cpp
  src/services/state/zero_runs.cpp)
set_property(TARGET torvex_services PROPERTY SOURCES ${TORVEX_WEB_SERVICES_SOURCES})
target_link_libraries(torvex_services PUBLIC torvex_api torvex_common)
# The board test is the page's own (build/web/roms): these places are unused.
set(TORVEX_INSTALLED_BOARD_TEST roms)
set(TORVEX_BUILT_BOARD_TEST roms)
configure_file(src/services/session/board_test_places.hpp.in
  ${PROJECT_BINARY_DIR}/generated/services/session/board_test_places.hpp @ONLY)

# The page's core: the front end's exports and the interpreter's bench loop.
# The slots' folder lives in IndexedDB (IDBFS); the memory grows as the
# rewind fills.
add_executable(torvex-core
  frontends/web/web_frames.cpp
  frontends/web/web_input.cpp
  frontends/web/web_machine.cpp
  frontends/web/web_messages.cpp
  frontends/web/web_rom_set.cpp
  frontends/web/web_states.cpp
  tools/bench/cpu_timing.cpp
  tools/bench/web_cpu_loop.cpp)
target_link_libraries(torvex-core PRIVATE torvex_services)
target_link_options(torvex-core PRIVATE -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createTorvexCore
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString','stringToUTF8','lengthBytesUTF8','HEAPU8']"
  "-sEXPORTED_FUNCTIONS=['_malloc','_free']")

# The interpreter's bench, run by node.
add_executable(torvex-cpu-bench tools/bench/cpu_bench_main.cpp tools/bench/cpu_timing.cpp)
target_link_libraries(torvex-cpu-bench PRIVATE torvex_core)
# Compiled as it loads: node 20 has a fetch that takes no file path.
target_link_options(torvex-cpu-bench PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
