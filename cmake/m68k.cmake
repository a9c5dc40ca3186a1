# Debian's port m68k: 32-bit Motorola 68k, big-endian, int aligned to 2
# bytes, 64-bit atomics as calls into libatomic; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(VELMO_TRIPLET m68k-linux-gnu)
set(VELMO_DEB_ARCH m68k)
set(VELMO_QEMU qemu-m68k)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
