# Debian's port powerpc: 32-bit POWER, big-endian, whose 64-bit atomics
# are calls into libatomic; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc)
set(VELMO_TRIPLET powerpc-linux-gnu)
set(VELMO_DEB_ARCH powerpc)
set(VELMO_QEMU qemu-ppc)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
