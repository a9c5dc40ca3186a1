# Debian's mipsel: 32-bit MIPS, little-endian, whose 64-bit atomics are
# calls into libatomic; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(VELMO_TRIPLET mipsel-linux-gnu)
set(VELMO_DEB_ARCH mipsel)
set(VELMO_QEMU qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
