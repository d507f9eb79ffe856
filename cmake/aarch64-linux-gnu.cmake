# Cross-building for 64-bit ARM Linux with Debian's cross compiler and the
# arm64 libraries of multiarch; the build's own programs (the assembler and
# the ROM writer at build time, every test) run under user-mode qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch keeps the arm64 libraries under /usr/lib/aarch64-linux-gnu and
# their headers under /usr/include, next to the host's.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# qemu finds the arm64 loader and C library of multiarch (libc6:arm64, which
# the arm64 libraries above bring) at their own paths. Not -L with the cross
# compiler's /usr/aarch64-linux-gnu: its loader with multiarch's libraries
# leaves every forked child of a test spinning under qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# The C++ library is linked in, into the programs and into the libretro
# core: multiarch need not have libstdc++6:arm64.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
