# 32-bit ARM Linux with hardware floating point (Debian's armhf, Raspberry
# Pi OS's 32-bit edition), with Debian's g++-arm-linux-gnueabihf.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CALC_CROSS_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
