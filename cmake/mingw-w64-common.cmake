# The MinGW-w64 tools of LUMVEX_MINGW_TRIPLE, and libraries and headers looked for only in its
# own tree.
set(CMAKE_C_COMPILER ${LUMVEX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMVEX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMVEX_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${LUMVEX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The programs link statically and need no DLLs beyond Windows' own: zlib's static library
# rather than the import library of zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)
