# Debian's arm64: 64-bit ARM, little-endian; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VELMO_TRIPLET aarch64-linux-gnu)
set(VELMO_DEB_ARCH arm64)
set(VELMO_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
