# The project's icon, drawn at build time from its text art
# (docs/icon/torvex-icon.txt) by torvex-icon: a PNG file for each size of the
# desktop's icon theme, and the header that gives the program's window the
# same pixels.
add_library(torvex_icon STATIC
  tools/icon/icon_art.cpp
  tools/icon/icon_sizes.cpp
  tools/icon/rgba_png.cpp
  tools/icon/window_icon_header.cpp
)
target_link_libraries(torvex_icon PUBLIC torvex_common ZLIB::ZLIB)

add_executable(torvex-icon tools/icon/main.cpp)
target_link_libraries(torvex-icon PRIVATE torvex_icon)

set(TORVEX_ICON_SOURCE docs/icon/torvex-icon.txt)
set(TORVEX_ICON_SIZES 16 32 48 64 128 256)
# The window's sizes: what a task bar or a window switcher shows.
set(TORVEX_WINDOW_ICON_SIZES 16 32 48 64)
set(TORVEX_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(TORVEX_WINDOW_ICON_HEADER ${PROJECT_BINARY_DIR}/generated/frontends/window/window_icon.hpp)

set(TORVEX_ICON_PNGS "")
set(TORVEX_ICON_ARGUMENTS "")
foreach(size IN LISTS TORVEX_ICON_SIZES)
  list(APPEND TORVEX_ICON_PNGS ${TORVEX_ICON_DIR}/torvex-${size}.png)
  list(APPEND TORVEX_ICON_ARGUMENTS --png ${size} ${TORVEX_ICON_DIR}/torvex-${size}.png)
endforeach()
foreach(size IN LISTS TORVEX_WINDOW_ICON_SIZES)
  list(APPEND TORVEX_ICON_ARGUMENTS --window ${size})
endforeach()
# Run from the top of the sources, so that the header names its source as
# the tree does.
add_custom_command(
  OUTPUT ${TORVEX_ICON_PNGS} ${TORVEX_WINDOW_ICON_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TORVEX_ICON_DIR} ${PROJECT_BINARY_DIR}/generated/frontends/window
  COMMAND torvex-icon ${TORVEX_ICON_ARGUMENTS} --header ${TORVEX_WINDOW_ICON_HEADER} ${TORVEX_ICON_SOURCE}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  DEPENDS torvex-icon ${PROJECT_SOURCE_DIR}/${TORVEX_ICON_SOURCE}
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(icon ALL DEPENDS ${TORVEX_ICON_PNGS} ${TORVEX_WINDOW_ICON_HEADER})

# The window's class, process and icon.
target_sources(torvex_window PRIVATE frontends/window/window_identity.cpp ${TORVEX_WINDOW_ICON_HEADER})
