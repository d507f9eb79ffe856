# What `cmake --install` puts where: the program and its tools, the manual
# pages, the desktop entry with its icon, the board-test ROM set, the
# libretro core and the documents (the README with the documents of docs/
# below it, where its links find them). The build's other tools and the
# tests stay in the build.
include(GNUInstallDirs)

install(TARGETS torvex torvex-headless torvex-bench torvex-dis torvex-asm
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A file gzipped as Debian wants it: at the most compression, with no name
# and no time stamp, so that two builds give the same bytes. It is made
# under a temporary name and renamed once complete.
find_program(TORVEX_GZIP gzip REQUIRED)
function(torvex_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}.part
    COMMAND ${TORVEX_GZIP} -9nf ${output}.part
    COMMAND ${CMAKE_COMMAND} -E rename ${output}.part.gz ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# The manual pages, with the project's version.
set(TORVEX_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(TORVEX_DOCUMENTS "")
foreach(page torvex.6 torvex-headless.1 torvex-dis.1 torvex-asm.1 torvex-bench.1)
  configure_file(docs/man/${page}.in ${TORVEX_MAN_DIR}/${page} @ONLY)
  torvex_gzip(${TORVEX_MAN_DIR}/${page} ${TORVEX_MAN_DIR}/${page}.gz)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${TORVEX_MAN_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND TORVEX_DOCUMENTS ${TORVEX_MAN_DIR}/${page}.gz)
endforeach()

set(TORVEX_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.gz)
torvex_gzip(${PROJECT_SOURCE_DIR}/docs/changelog ${TORVEX_CHANGELOG})
list(APPEND TORVEX_DOCUMENTS ${TORVEX_CHANGELOG})
add_custom_target(documents ALL DEPENDS ${TORVEX_DOCUMENTS})

install(FILES docs/torvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS TORVEX_ICON_SIZES)
  install(FILES ${TORVEX_ICON_DIR}/torvex-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME torvex.png)
endforeach()
# The board test's labels beside its ROM set, for the debugger and the disassembler.
install(FILES ${BOARDTEST_ROMS} ${BOARDTEST_SYMBOLS} DESTINATION ${CMAKE_INSTALL_DATADIR}/torvex/roms)
# The program finds that set, and the build's own, from its own folder.
file(RELATIVE_PATH TORVEX_INSTALLED_BOARD_TEST ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/torvex/roms)
file(RELATIVE_PATH TORVEX_BUILT_BOARD_TEST ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${BOARDTEST_ROM_DIR})
configure_file(src/services/session/board_test_places.hpp.in
  ${PROJECT_BINARY_DIR}/generated/services/session/board_test_places.hpp @ONLY)

# The libretro core and its info file where Debian's RetroArch looks for
# them: the core in the libretro folder of the multiarch libraries, not
# executable (a library is only mapped), the info file in the shared data.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(TORVEX_LIBRETRO_INSTALL_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/libretro)
else()
  set(TORVEX_LIBRETRO_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/libretro)
endif()
install(TARGETS torvex_libretro LIBRARY DESTINATION ${TORVEX_LIBRETRO_INSTALL_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${TORVEX_LIBRETRO_INFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/libretro/info)
install(FILES README.md LICENSE docs/copyright ${TORVEX_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/playing.md docs/files.md docs/studying.md docs/debugger.md docs/developing.md docs/performance.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
