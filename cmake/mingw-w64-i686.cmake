# Cross-compiles lumvex.exe for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686-posix):
#   cmake --preset windows
# The -posix compilers, since std::thread and std::mutex need them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(LUMVEX_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
# The compiler's default, pentiumpro, has no SSE2; the replacement scan's vectors want it.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
