# The letters of the readout and the message strip: the graphics library's
# 8 x 8 font, read from it at build time by torvex-glyphs into the header
# the video is built with, so that the video itself needs no library.
add_executable(torvex-glyphs tools/glyphs/main.cpp)
target_link_libraries(torvex-glyphs PRIVATE torvex_common PkgConfig::ALLEGRO)

set(TORVEX_GLYPH_HEADER ${PROJECT_BINARY_DIR}/generated/video/font_glyphs.hpp)
add_custom_command(
  OUTPUT ${TORVEX_GLYPH_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated/video
  COMMAND torvex-glyphs ${TORVEX_GLYPH_HEADER}
  DEPENDS torvex-glyphs
  COMMENT "Reading the font's letters"
  VERBATIM)
target_sources(torvex_video PRIVATE ${TORVEX_GLYPH_HEADER})
