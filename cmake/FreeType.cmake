# FreeType, the engine's font rasteriser, compiled from Debian's source package (scripts/setup unpacks it
# into .sources/freetype) as a static, position-independent library: the same code and options go into
# the desktop game and the Android library, which could not take Debian's static archive (it is not
# position-independent). Without the PNG, bzip2, Brotli and HarfBuzz helpers; zlib, which the engine links
# anyway, stays for compressed font files.
set(VANTREL_FREETYPE_SOURCE ${PROJECT_SOURCE_DIR}/.sources/freetype
    CACHE PATH "FreeType's source tree (scripts/setup unpacks Debian's there)")
if(NOT EXISTS ${VANTREL_FREETYPE_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "FreeType's source is not in ${VANTREL_FREETYPE_SOURCE}: run scripts/setup")
endif()
foreach(helper BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${helper} ON CACHE BOOL "FreeType without ${helper}" FORCE)
endforeach()
set(SKIP_INSTALL_ALL ON)
add_subdirectory(${VANTREL_FREETYPE_SOURCE} ${CMAKE_BINARY_DIR}/freetype EXCLUDE_FROM_ALL SYSTEM)
