# Every library comes from a Debian package (scripts/setup installs them, and unpacks the source package
# of the one compiled here, FreeType); nothing is downloaded at build time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
find_package(pugixml REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(ZLIB REQUIRED)
# The Android host library and the JVM tests build against a JDK 17 (its jni.h; javac and the JVM from
# the same JDK, so that the classes the JVM tests compile are ones that JVM loads). The desktop game needs
# none: without a JDK they are left out, with one line saying so, unless VANTREL_REQUIRE_JDK asks for
# them (scripts/test and CI do, so that they are never skipped unseen).
find_package(Java 17 COMPONENTS Development)
if(Java_FOUND)
  if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac_path)
    cmake_path(GET javac_path PARENT_PATH java_bin)
    cmake_path(GET java_bin PARENT_PATH JAVA_HOME)
  endif()
  find_package(JNI COMPONENTS JVM)
endif()
if(Java_FOUND AND JNI_FOUND)
  set(VANTREL_JDK ON)
elseif(VANTREL_REQUIRE_JDK)
  message(FATAL_ERROR "VANTREL_REQUIRE_JDK is on but no JDK 17 with JNI was found "
                      "(install openjdk-17-jdk-headless or set JAVA_HOME)")
else()
  set(VANTREL_JDK OFF)
  message(STATUS "No JDK 17: the Android host library and the JVM tests are not built")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/FreeType.cmake)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
# libmpg123 is opened at run time (engine/audio/Mp3Decoder.h); only its header is needed to build.
find_path(MPG123_INCLUDE_DIR mpg123.h REQUIRED)
if(VANTREL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VANTREL_BENCH)
  find_package(benchmark REQUIRED)
endif()
