# The Debian package of the installed game: everything `cmake --install` puts under /usr, its binary
# stripped, its dependencies read from the shared libraries it links (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vantrel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's game: treat a patient's tongue and mouth")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Vantrel is a children's game in which the player is the doctor of six patients with sore tongues "
       "and mouths: seventeen tools for thirty-two ailments, a lamp, an endoscope and a magnifier, and a "
       "photo of the cured patient to keep.")
set(CPACK_PACKAGE_CONTACT "Vantrel developers <developers@vantrel.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantrel.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Sound without a card goes through SDL's dummy driver; a GL driver is what the window needs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_GENERATOR DEB)
# cpack packs the tree as it is built, without building it first: the package test runs beside other
# tests, which a rebuild of their binaries under them would break (scripts/package builds, then packs).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
