# Debian's armel: 32-bit ARMv5 with software floating point, whose 64-bit
# atomics are calls into libatomic; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(VELMO_TRIPLET arm-linux-gnueabi)
set(VELMO_DEB_ARCH armel)
set(VELMO_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
