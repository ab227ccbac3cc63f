# The Debian package: `cpack -G DEB` in the build folder (or `cpack -G DEB --config
# build/CPackConfig.cmake`) makes glimmox-starvel_VERSION_ARCH.deb of everything the
# installation holds, under /usr. dpkg-shlibdeps finds the libraries the programs link; what
# Qt loads as a plugin it cannot see, so the package names the SQLite driver of the deal
# library itself (the platform plugins come with libqt6gui6, the SVG one with libqt6svg6), and
# libxlsxwriter, which the programs load on their first workbook.

# The licence and the guide in the package's documentation folder, as Debian keeps them.
set(glimmox_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/glimmox-starvel)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${glimmox_doc_dir} RENAME copyright)
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md DESTINATION ${glimmox_doc_dir})

set(CPACK_PACKAGE_NAME glimmox-starvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real estate deal analyzer with syndication waterfalls")
set(CPACK_PACKAGE_DESCRIPTION
    "Glimmox Starvel analyses real estate investment deals: cash-on-cash return, cap rate, IRR,
NPV, debt coverage and the 0 to 100 Glimmox Score, the investor's cash year by year, and the
split between investors and sponsor by a syndication waterfall. The package holds the full
application GlimmoxStarvelApp, the compact GlimmoxStarvel and the command-line analyzer
glimmox, with its manual page and bash completion.")
set(CPACK_PACKAGE_VENDOR "The Glimmox Starvel developers")
set(CPACK_PACKAGE_CONTACT "The Glimmox Starvel developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libxlsxwriter4")
# Qt's own dialogs and buttons in the user's language, the fonts the PDF exports embed, and
# the desktop's own file dialogs and theme.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core, qt6-qpa-plugins")
# Installing the package merges the deal type into the MIME database and makes the desktop
# see the new entries and icons (dpkg's triggers of shared-mime-info, desktop-file-utils and
# the icon cache do that without maintainer scripts).

include(CPack)
