# Debian's port ppc64: 64-bit POWER, big-endian; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc64)
set(VELMO_TRIPLET powerpc64-linux-gnu)
set(VELMO_DEB_ARCH ppc64)
set(VELMO_QEMU qemu-ppc64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
