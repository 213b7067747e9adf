# libmpg123, the engine's MP3 decoder, compiled from Debian's source package (scripts/setup unpacks it
# into .sources/mpg123) as a static, position-independent library: Debian ships it as a shared library
# only, which a phone does not have. The source list and cmake/mpg123/config.h.in are our own rather than
# the source's CMake port: the port picks the processor's assembly by itself (SSE/AVX on x86-64, NEON on
# ARM), needs an assembler, runs some sixty system checks and builds the player, libout123 and libsyn123
# with install rules. This build is the portable C decoder only (OPT_GENERIC, float samples), so the same
# sources and options serve the desktop, the Android library and a web build; feeding whole files in
# memory, it needs no network, ICY or large-file code.
set(VANTREL_MPG123_SOURCE ${PROJECT_SOURCE_DIR}/.sources/mpg123
    CACHE PATH "mpg123's source tree (scripts/setup unpacks Debian's there)")
if(NOT EXISTS ${VANTREL_MPG123_SOURCE}/src/libmpg123/mpg123.h.in)
  message(FATAL_ERROR "mpg123's source is not in ${VANTREL_MPG123_SOURCE}: run scripts/setup")
endif()
file(READ ${VANTREL_MPG123_SOURCE}/configure.ac mpg123_configure)
string(REGEX MATCH "AC_INIT\\(\\[mpg123\\], \\[([0-9.]+)" mpg123_match "${mpg123_configure}")
set(PACKAGE_VERSION ${CMAKE_MATCH_1})
string(REGEX MATCH "API_VERSION=([0-9]+)" mpg123_match "${mpg123_configure}")
set(API_VERSION ${CMAKE_MATCH_1})
# The public header, without the large-file renaming (the engine calls no function that takes an off_t).
set(INCLUDE_STDLIB_H "#include <stdlib.h>")
set(INCLUDE_SYS_TYPE_H "#include <sys/types.h>")
set(BUILD_NO_LARGENAME 1)
set(mpg123_include ${CMAKE_BINARY_DIR}/mpg123/include)
# The build options, with the sizes of the types the decoder's own checks need.
include(CheckTypeSize)
set(CMAKE_EXTRA_INCLUDE_FILES sys/types.h)
check_type_size(off_t SIZEOF_OFF_T LANGUAGE C)
check_type_size(long SIZEOF_LONG LANGUAGE C)
unset(CMAKE_EXTRA_INCLUDE_FILES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/mpg123/config.h.in ${CMAKE_BINARY_DIR}/mpg123/private/config.h @ONLY)
configure_file(${VANTREL_MPG123_SOURCE}/src/libmpg123/mpg123.h.in ${mpg123_include}/mpg123.h @ONLY)
configure_file(${VANTREL_MPG123_SOURCE}/src/libmpg123/fmt123.h ${mpg123_include}/fmt123.h COPYONLY)

set(mpg123_src ${VANTREL_MPG123_SOURCE}/src)
add_library(mpg123 STATIC
  ${mpg123_src}/compat/compat.c ${mpg123_src}/compat/compat_str.c
  ${mpg123_src}/libmpg123/dct64.c ${mpg123_src}/libmpg123/equalizer.c ${mpg123_src}/libmpg123/feature.c
  ${mpg123_src}/libmpg123/format.c ${mpg123_src}/libmpg123/frame.c ${mpg123_src}/libmpg123/id3.c
  ${mpg123_src}/libmpg123/index.c ${mpg123_src}/libmpg123/layer1.c ${mpg123_src}/libmpg123/layer2.c
  ${mpg123_src}/libmpg123/layer3.c ${mpg123_src}/libmpg123/libmpg123.c ${mpg123_src}/libmpg123/optimize.c
  ${mpg123_src}/libmpg123/parse.c ${mpg123_src}/libmpg123/readers.c ${mpg123_src}/libmpg123/stringbuf.c
  ${mpg123_src}/libmpg123/synth.c ${mpg123_src}/libmpg123/tabinit.c)
set_target_properties(mpg123 PROPERTIES POSITION_INDEPENDENT_CODE ON C_STANDARD 99 C_EXTENSIONS ON)
target_include_directories(mpg123 PRIVATE ${CMAKE_BINARY_DIR}/mpg123/private ${mpg123_include} ${mpg123_src}
                                          ${mpg123_src}/libmpg123 ${mpg123_src}/compat)
target_include_directories(mpg123 SYSTEM INTERFACE ${mpg123_include})
target_compile_definitions(mpg123 PRIVATE OPT_GENERIC REAL_IS_FLOAT)
# Optimised in every build type, as its own build system always compiles it: its portable decoder leaves
# an unused helper that calls the x86 processor probe, which only an optimising compiler drops.
target_compile_options(mpg123 PRIVATE -w -O2)
target_link_libraries(mpg123 PRIVATE m)
