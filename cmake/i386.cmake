# Debian's i386: 32-bit x86, which an x86-64 host runs itself, with
# libc6-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VELMO_TRIPLET i686-linux-gnu)
set(VELMO_DEB_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
