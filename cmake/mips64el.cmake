# Debian's mips64el: 64-bit MIPS, little-endian, the n64 ABI; run under
# qemu-user.
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(VELMO_TRIPLET mips64el-linux-gnuabi64)
set(VELMO_DEB_ARCH mips64el)
set(VELMO_QEMU qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
