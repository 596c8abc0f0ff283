# What every toolchain file here shares: Debian's GCC cross compiler for
# CALC_CROSS_TRIPLET (g++-<triplet>), set by the file that includes this
# one with the CPU's CMAKE_SYSTEM_PROCESSOR. No floating-point flag here:
# the engine's target carries its own, as on every machine.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${CALC_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CALC_CROSS_TRIPLET}-g++)

# Libraries and headers for that architecture only; programs are this
# machine's. The cross compiler's C and C++ libraries are in
# /usr/<triplet>; Debian's packages of that architecture (multiarch,
# `apt-get install qt6-base-dev:arm64`) put theirs in /usr/lib/<triplet>,
# which the library architecture makes the place searched under /.
set(CMAKE_LIBRARY_ARCHITECTURE ${CALC_CROSS_TRIPLET})
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${CALC_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (the window's Wayland client) reads that architecture's
# package descriptions, and the architecture-free ones (wayland-protocols).
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${CALC_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig")
