# Debian's port sparc64: 64-bit SPARC, big-endian, which traps on an
# unaligned load; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(VELMO_TRIPLET sparc64-linux-gnu)
set(VELMO_DEB_ARCH sparc64)
set(VELMO_QEMU qemu-sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
