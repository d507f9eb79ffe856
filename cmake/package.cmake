# The Debian package of what is installed (make package), its programs in
# /usr/games (package_games.cmake), its dependencies read from the shared
# libraries the programs need.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VENDOR "the Torvex developers")
set(CPACK_PACKAGE_CONTACT "The Torvex developers <torvex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "emulator of the Torvex arcade board")
# Lines of at most 80 characters, as the package's tools show them.
set(CPACK_PACKAGE_DESCRIPTION [[
Torvex runs the program of a Torvex arcade board in a window: a Motorola
6809 processor over the board's memory, its banked ROM window, its tile
layers and sprites on a screen of 320 x 240 pixels in 256 colours, its keys
and its joystick. Users bring the board's eighteen ROM files; a board test
built from the project's own sources is included.

For players: the board's speed, whole machine states in slots and quick
snapshots, a rewind held on a key, screenshots, recordings of the keys
played and their playback, and a libretro core for RetroArch.

For studying a game: a console debugger (breakpoints, watchpoints,
stepping, symbols), a runner without a display for scripted runs,
pictures and instruction traces, a disassembler, the 6809 assembler of
the board test and benchmarks.]])
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The frontend that loads the libretro core.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS retroarch)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_games.cmake)
include(CPack)
