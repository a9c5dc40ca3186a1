# Debian's riscv64: 64-bit RISC-V; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(VELMO_TRIPLET riscv64-linux-gnu)
set(VELMO_DEB_ARCH riscv64)
set(VELMO_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
