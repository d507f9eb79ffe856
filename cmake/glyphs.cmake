# The letters of the readout and the message strip: the graphics library's
# 8 x 8 font, read from it at build time by torvex-glyphs into the header
# the video is built with, so that the video itself needs no library.
# The Windows build and the web page's have no graphics library: they take
# the header a Linux build wrote (TORVEX_HOST_GLYPHS, that build's
# generated/video/font_glyphs.hpp).
set(TORVEX_GLYPH_HEADER ${PROJECT_BINARY_DIR}/generated/video/font_glyphs.hpp)
if(WIN32 OR EMSCRIPTEN)
  set(TORVEX_HOST_GLYPHS "" CACHE FILEPATH "The letters' header of a Linux build")
  if(NOT EXISTS "${TORVEX_HOST_GLYPHS}")
    message(FATAL_ERROR "This build needs TORVEX_HOST_GLYPHS, a Linux build's generated/video/font_glyphs.hpp")
  endif()
  add_custom_command(
    OUTPUT ${TORVEX_GLYPH_HEADER}
    COMMAND ${CMAKE_COMMAND} -E copy ${TORVEX_HOST_GLYPHS} ${TORVEX_GLYPH_HEADER}
    DEPENDS ${TORVEX_HOST_GLYPHS}
    COMMENT "Taking the font's letters of the Linux build"
    VERBATIM)
else()
  add_executable(torvex-glyphs tools/glyphs/main.cpp)
  target_link_libraries(torvex-glyphs PRIVATE torvex_common PkgConfig::ALLEGRO)
  add_custom_command(
    OUTPUT ${TORVEX_GLYPH_HEADER}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated/video
    COMMAND torvex-glyphs ${TORVEX_GLYPH_HEADER}
    DEPENDS torvex-glyphs
    COMMENT "Reading the font's letters"
    VERBATIM)
endif()
target_sources(torvex_video PRIVATE ${TORVEX_GLYPH_HEADER})
