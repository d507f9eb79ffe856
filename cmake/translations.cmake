# The catalogues of the player's texts, one a language of po/: compiled by
# gettext's msgfmt, which checks each text's conversions against its
# Spanish, into the build's "catalogues" folders beside the program and
# beside the core, where each finds its own; installed where gettext's
# programs keep theirs. The program and the core find them relative to
# their own files, so an installation works from any prefix, and the
# package's programs, in games/ beside bin/, as well.
set(TORVEX_LANGUAGES en)

file(RELATIVE_PATH TORVEX_CATALOGUES_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})
file(RELATIVE_PATH TORVEX_CATALOGUES_FROM_CORE ${CMAKE_INSTALL_PREFIX}/${TORVEX_LIBRETRO_INSTALL_DIR}
  ${CMAKE_INSTALL_FULL_LOCALEDIR})
target_compile_definitions(torvex_window PRIVATE TORVEX_INSTALLED_CATALOGUES="${TORVEX_CATALOGUES_FROM_PROGRAMS}")
target_compile_definitions(torvex_libretro PRIVATE TORVEX_INSTALLED_CATALOGUES="${TORVEX_CATALOGUES_FROM_CORE}")

if(TORVEX_TRANSLATIONS)
  find_program(TORVEX_MSGFMT msgfmt REQUIRED)
  set(TORVEX_CATALOGUES "")
  foreach(language IN LISTS TORVEX_LANGUAGES)
    set(po ${PROJECT_SOURCE_DIR}/po/${language}.po)
    set(program_mo ${PROJECT_BINARY_DIR}/catalogues/${language}/LC_MESSAGES/torvex.mo)
    set(core_mo ${TORVEX_LIBRETRO_DIR}/catalogues/${language}/LC_MESSAGES/torvex.mo)
    get_filename_component(program_folder ${program_mo} DIRECTORY)
    get_filename_component(core_folder ${core_mo} DIRECTORY)
    add_custom_command(
      OUTPUT ${program_mo} ${core_mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${program_folder} ${core_folder}
      COMMAND ${TORVEX_MSGFMT} --check --output-file=${program_mo}.part ${po}
      COMMAND ${CMAKE_COMMAND} -E copy ${program_mo}.part ${core_mo}.part
      COMMAND ${CMAKE_COMMAND} -E rename ${program_mo}.part ${program_mo}
      COMMAND ${CMAKE_COMMAND} -E rename ${core_mo}.part ${core_mo}
      DEPENDS ${po}
      VERBATIM)
    list(APPEND TORVEX_CATALOGUES ${program_mo} ${core_mo})
    install(FILES ${program_mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endforeach()
  add_custom_target(catalogues ALL DEPENDS ${TORVEX_CATALOGUES})
endif()
