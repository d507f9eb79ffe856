# The libretro core, libretro/torvex_libretro.so, and its info file beside
# it. A shared object needs position-independent code, and the program's
# layers are built without it (one instruction less per dispatch), so the
# core has copies of its own of the layers it uses, compiled with -fPIC:
# the same sources and options (the interpreter's tail calls and red zone
# among them), only the code position-independent. Nothing of them is seen
# from outside the core but the retro_* entry points, so a host's own
# symbols can never take their place. -fPIC is given after the build's
# -fno-pie, which would take it back. No symbol is "unique" either (GCC
# makes them, clang does not): the C library never unloads an object that
# has one, and a host that unloads the core must find it gone.
find_path(LIBRETRO_INCLUDE_DIR libretro.h PATH_SUFFIXES libretro-common REQUIRED)
set(TORVEX_LIBRETRO_OPTIONS -fPIC $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

set(TORVEX_LIBRETRO_LAYERS torvex_common torvex_core torvex_video torvex_emulator)
foreach(layer IN LISTS TORVEX_LIBRETRO_LAYERS)
  get_target_property(sources ${layer} SOURCES)
  add_library(${layer}_pic STATIC ${sources})
  set_target_properties(${layer}_pic PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${layer}_pic PRIVATE ${TORVEX_LIBRETRO_OPTIONS})
  get_target_property(options ${layer} INTERFACE_COMPILE_OPTIONS)
  if(options)
    target_compile_options(${layer}_pic PUBLIC ${options})
  endif()
  # The layers below, as their own copies.
  get_target_property(links ${layer} LINK_LIBRARIES)
  if(links)
    foreach(below IN LISTS TORVEX_LIBRETRO_LAYERS)
      list(TRANSFORM links REPLACE "^${below}$" "${below}_pic")
    endforeach()
    target_link_libraries(${layer}_pic PUBLIC ${links})
  endif()
endforeach()

set(TORVEX_LIBRETRO_DIR ${PROJECT_BINARY_DIR}/libretro)
add_library(torvex_libretro MODULE
  tools/libretro/captured_text.cpp
  tools/libretro/core.cpp
  tools/libretro/core_machine.cpp
  tools/libretro/core_options.cpp
  tools/libretro/pad_input.cpp
  tools/libretro/screen_pixels.cpp
)
set_target_properties(torvex_libretro PROPERTIES
  PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${TORVEX_LIBRETRO_DIR} CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_options(torvex_libretro PRIVATE ${TORVEX_LIBRETRO_OPTIONS})
target_include_directories(torvex_libretro PRIVATE ${LIBRETRO_INCLUDE_DIR})
target_link_libraries(torvex_libretro PRIVATE torvex_emulator_pic)
# Every symbol resolved when the core is linked, and none exported but the
# retro_* entry points: neither the static libraries' nor those the C++
# library's headers give default visibility whatever the build's preset.
set(TORVEX_LIBRETRO_EXPORTS ${PROJECT_SOURCE_DIR}/tools/libretro/exported_symbols.map)
target_link_options(torvex_libretro PRIVATE -Wl,--no-undefined -Wl,--version-script=${TORVEX_LIBRETRO_EXPORTS})
set_property(TARGET torvex_libretro APPEND PROPERTY LINK_DEPENDS ${TORVEX_LIBRETRO_EXPORTS})

set(TORVEX_LIBRETRO_INFO ${TORVEX_LIBRETRO_DIR}/torvex_libretro.info)
configure_file(tools/libretro/torvex_libretro.info.in ${TORVEX_LIBRETRO_INFO} @ONLY)
