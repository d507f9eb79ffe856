# Run by CPack on the package's files before it packs them: the programs go
# from /usr/bin to /usr/games, where Debian keeps the programs of its games
# section. An installation of the build itself keeps them in bin.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
file(MAKE_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/usr/games")
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${CPACK_TEMPORARY_DIRECTORY}/usr/games/${name}")
endforeach()
file(REMOVE_RECURSE "${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
