# Cross-compiling for 64-bit Windows with Debian's MinGW-w64. The posix thread variant of the
# compilers is needed: GoogleTest uses std::mutex, which the win32 variant lacks. Everything is
# linked statically, so that the program needs only the DLLs every Windows has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PRISM_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PRISM_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PRISM_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PRISM_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot and from the cross-built dependencies
# (tools/windows-deps.sh); programs run at build time are the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${PRISM_MINGW_TRIPLET} ${PRISM_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PRISM_WINDOWS_DEPS)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# A release carries no symbols: the zip a teacher downloads stays small.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# The sysroot holds zlib both as an import library and as a static one; take the static one.
set(ZLIB_LIBRARY /usr/${PRISM_MINGW_TRIPLET}/lib/libz.a CACHE FILEPATH "Static MinGW zlib")
set(ZLIB_INCLUDE_DIR /usr/${PRISM_MINGW_TRIPLET}/include CACHE PATH "MinGW zlib headers")
