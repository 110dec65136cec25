# Cross build for Windows x86_64 with Debian's MinGW-w64 (posix threads) and
# the cross Qt that scripts/windows-qt puts in the cache folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR /usr/bin/x86_64-w64-mingw32-ar)
set(CMAKE_RANLIB /usr/bin/x86_64-w64-mingw32-ranlib)

# The cross Qt: where scripts/windows-qt unpacks or builds it, unless
# WINQT_PREFIX names another copy. Its host tools (moc, rcc, uic) are
# Debian's own.
if(NOT DEFINED WINQT_PREFIX)
    if(DEFINED ENV{WINQT_PREFIX})
        set(WINQT_PREFIX "$ENV{WINQT_PREFIX}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(WINQT_PREFIX "$ENV{XDG_CACHE_HOME}/antennabridge/qt-6.4.2-mingw64")
    else()
        set(WINQT_PREFIX "$ENV{HOME}/.cache/antennabridge/qt-6.4.2-mingw64")
    endif()
endif()
set(WINQT_PREFIX "${WINQT_PREFIX}" CACHE PATH "The cross Qt for MinGW-w64")
set(QT_HOST_PATH /usr CACHE PATH "Debian's Qt host tools")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
list(APPEND CMAKE_PREFIX_PATH "${WINQT_PREFIX}")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${WINQT_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config would hand the build Linux libraries (xcb): it sees
# only the target's folder, which holds no .pc files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/x86_64-w64-mingw32/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} /usr/x86_64-w64-mingw32)

