# The libretro core, libretro/torvex_libretro.so, and its info file beside
# it. A shared object needs position-independent code, and the program's
# layers are built without it: on x86-64 such code can no longer index the
# memory image and the dispatch tables at their absolute addresses, which
# costs the interpreter half as many instructions again and its mixed loop
# a sixth of its speed, and no visibility option takes that back. So the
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

# Each copy is the layer as described beside it, taken property by
# property (the layers below it among its libraries as their own copies),
# so that a layer's sources, options and libraries are written once.
set(TORVEX_LIBRETRO_LAYERS torvex_common torvex_core torvex_video torvex_api torvex_services)
set(TORVEX_LAYER_PROPERTIES SOURCES COMPILE_OPTIONS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES LINK_LIBRARIES
  INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS INTERFACE_INCLUDE_DIRECTORIES INTERFACE_LINK_OPTIONS
  INTERFACE_LINK_LIBRARIES)
foreach(layer IN LISTS TORVEX_LIBRETRO_LAYERS)
  add_library(${layer}_pic STATIC)
  foreach(property IN LISTS TORVEX_LAYER_PROPERTIES)
    get_target_property(value ${layer} ${property})
    if(value)
      foreach(below IN LISTS TORVEX_LIBRETRO_LAYERS)
        list(TRANSFORM value REPLACE "^${below}$" "${below}_pic")
        list(TRANSFORM value REPLACE "^\\$<LINK_ONLY:${below}>$" "$<LINK_ONLY:${below}_pic>")
      endforeach()
      set_property(TARGET ${layer}_pic PROPERTY ${property} "${value}")
    endif()
  endforeach()
  set_target_properties(${layer}_pic PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${layer}_pic PRIVATE ${TORVEX_LIBRETRO_OPTIONS})
endforeach()

set(TORVEX_LIBRETRO_DIR ${PROJECT_BINARY_DIR}/libretro)
add_library(torvex_libretro MODULE
  frontends/libretro/captured_text.cpp
  frontends/libretro/core_cheats.cpp
  frontends/libretro/core.cpp
  frontends/libretro/core_folder.cpp
  frontends/libretro/core_machine.cpp
  frontends/libretro/core_options.cpp
  frontends/libretro/pad_input.cpp
  frontends/libretro/screen_pixels.cpp
)
set_target_properties(torvex_libretro PROPERTIES
  PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${TORVEX_LIBRETRO_DIR} CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_options(torvex_libretro PRIVATE ${TORVEX_LIBRETRO_OPTIONS})
target_include_directories(torvex_libretro PRIVATE ${LIBRETRO_INCLUDE_DIR})
target_link_libraries(torvex_libretro PRIVATE torvex_services_pic ${CMAKE_DL_LIBS})
# Every symbol resolved when the core is linked, and none exported but the
# retro_* entry points: neither the static libraries' nor those the C++
# library's headers give default visibility whatever the build's preset.
set(TORVEX_LIBRETRO_EXPORTS ${PROJECT_SOURCE_DIR}/frontends/libretro/exported_symbols.map)
target_link_options(torvex_libretro PRIVATE -Wl,--no-undefined -Wl,--version-script=${TORVEX_LIBRETRO_EXPORTS})
set_property(TARGET torvex_libretro APPEND PROPERTY LINK_DEPENDS ${TORVEX_LIBRETRO_EXPORTS})

set(TORVEX_LIBRETRO_INFO ${TORVEX_LIBRETRO_DIR}/torvex_libretro.info)
configure_file(frontends/libretro/torvex_libretro.info.in ${TORVEX_LIBRETRO_INFO} @ONLY)
