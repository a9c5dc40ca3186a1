# Debian's armhf: 32-bit ARMv7 with hardware floating point; run under
# qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(VELMO_TRIPLET arm-linux-gnueabihf)
set(VELMO_DEB_ARCH armhf)
set(VELMO_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
