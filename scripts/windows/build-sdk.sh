#!/usr/bin/env bash
# Builds the Windows cross SDK for the project: static Qt 6.4.2 (qtbase from Debian's source package,
# qtsvg at tag v6.4.2), QCustomPlot 2.1.0 (Debian's source), Qt's Russian translation, for mingw-w64
# (posix threads). Host tools (moc, uic, rcc) come from Debian's qt6-base-dev-tools 6.4.2.
# Usage: scripts/windows/build-sdk.sh WORKDIR QTSVG_SRC   ->  WORKDIR/numiva-win-sdk-qt6.4.2-mingw64.tar.xz
# Then either unpack it as build/sdk (tar -xJf WORKDIR/numiva-win-sdk-*.tar.xz -C build/), or name its
# sdk/ folder in NUMIVA_WIN_SDK for scripts/windows/build.sh. Needs root (apt-get) and a deb-src line.
# About 45-60 min on 2 cores.
set -eu
W=${1:?workdir}; SVG=${2:?qtsvg v6.4.2 source tree}
P=$W/sdk        # install prefix inside the tarball
mkdir -p "$W" && cd "$W"
grep -rq "deb-src" /etc/apt/sources.list.d/ 2>/dev/null || { echo "add a deb-src source first"; exit 1; }
apt-get install -y -qq --no-install-recommends g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
  mingw-w64-tools qt6-base-dev qt6-base-dev-tools qt6-translations-l10n cmake ninja-build xz-utils >/dev/null
[ -d qtbase-everywhere-src-6.4.2 ] || { apt-get source --download-only qt6-base qcustomplot; tar xf qt6-base_6.4.2+dfsg.orig.tar.xz; }
# Debian's source leaves out wintab.h: build the Windows platform plugin without Wintab tablets
# (pen input still arrives through Windows pointer messages).
( cd qtbase-everywhere-src-6.4.2/src/plugins/platforms/windows &&
  sed -i 's/QT_CONFIG(tabletevent)/0 \/* no wintab.h in this source *\//' qwindowscontext.cpp qwindowspointerhandler.cpp qwindowspointerhandler.h &&
  sed -i 's/CONDITION QT_FEATURE_tabletevent/CONDITION FALSE/' CMakeLists.txt ../direct2d/CMakeLists.txt &&
  sed -i 's/QT_CONFIG(dynamicgl)/0 \/* no OpenGL in this build *\//' qwindowswindow.cpp )
cat > toolchain-mingw.cmake <<'T'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Self-contained executables: the C++ runtime and winpthread linked in, no DLLs beside the exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
T
common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=$W/toolchain-mingw.cmake -DQT_HOST_PATH=/usr
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release)
cmake -S qtbase-everywhere-src-6.4.2 -B build-qtbase "${common[@]}" -DCMAKE_INSTALL_PREFIX=$P \
  -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_opengl=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_vulkan=OFF -DFEATURE_system_zlib=OFF >/dev/null
cmake --build build-qtbase --parallel 2 && cmake --install build-qtbase >/dev/null
cmake -S "$SVG" -B build-qtsvg "${common[@]}" -DCMAKE_PREFIX_PATH=$P -DCMAKE_INSTALL_PREFIX=$P \
  -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >/dev/null
cmake --build build-qtsvg --parallel 2 && cmake --install build-qtsvg >/dev/null
# QCustomPlot: one source file, built static, found as CMake package QCustomPlotQt6 like Debian's.
mkdir -p qcp qcpdeb && tar xzf qcustomplot_2.1.0+dfsg1.orig.tar.gz -C qcp --strip-components=1
tar xJf qcustomplot_2.1.0+dfsg1-3.1.debian.tar.xz -C qcpdeb
(cd qcp && patch -p1 -N < ../qcpdeb/debian/patches/02_fix_header_build.patch >/dev/null || true)   # Debian's Qt 6 fix
cat > qcp/CMakeLists.txt <<'C'
cmake_minimum_required(VERSION 3.25)
project(qcustomplot LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
add_library(QCustomPlotQt6 STATIC qcustomplot.cpp)
set_target_properties(QCustomPlotQt6 PROPERTIES AUTOMOC ON)
target_link_libraries(QCustomPlotQt6 PUBLIC Qt6::Widgets Qt6::PrintSupport)
target_include_directories(QCustomPlotQt6 PUBLIC $<INSTALL_INTERFACE:include>)
install(TARGETS QCustomPlotQt6 EXPORT QCustomPlotQt6Targets ARCHIVE DESTINATION lib)
install(FILES qcustomplot.h DESTINATION include)
install(EXPORT QCustomPlotQt6Targets NAMESPACE QCustomPlotQt6:: DESTINATION lib/cmake/QCustomPlotQt6)
file(WRITE ${CMAKE_BINARY_DIR}/QCustomPlotQt6Config.cmake
  "include(CMakeFindDependencyMacro)\nfind_dependency(Qt6 COMPONENTS Widgets PrintSupport)\ninclude(\${CMAKE_CURRENT_LIST_DIR}/QCustomPlotQt6Targets.cmake)\n")
install(FILES ${CMAKE_BINARY_DIR}/QCustomPlotQt6Config.cmake DESTINATION lib/cmake/QCustomPlotQt6)
C
cmake -S qcp -B build-qcp "${common[@]}" -DCMAKE_PREFIX_PATH=$P -DCMAKE_INSTALL_PREFIX=$P >/dev/null
cmake --build build-qcp && cmake --install build-qcp >/dev/null
mkdir -p $P/translations && cp /usr/share/qt6/translations/qtbase_ru.qm $P/translations/
cp toolchain-mingw.cmake $P/
x86_64-w64-mingw32-strip --strip-debug $P/lib/*.a $P/plugins/*/*.a 2>/dev/null || true
tar -C "$W" -cJf "$W/numiva-win-sdk-qt6.4.2-mingw64.tar.xz" sdk
ls -la "$W/numiva-win-sdk-qt6.4.2-mingw64.tar.xz"
