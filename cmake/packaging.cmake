# Installation of the user's guide and the Debian package.
# The programs, desktop entry and icon are installed from app/CMakeLists.txt.
include(GNUInstallDirs)

# The window opens its pages from <bindir>/../share/leddot/pages.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/ui/pages/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/leddot/pages
        FILES_MATCHING PATTERN "*.html" PATTERN "*.css" PATTERN "*.png" PATTERN "*.svg")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME leddot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "leddot")
set(CPACK_PACKAGE_CONTACT "leddot developers <leddot@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LED dot-matrix pattern editor for 8051 displays")
set(CPACK_PACKAGE_DESCRIPTION
    "Draws the dot patterns of small LED dot-matrix displays (waving wands, rotating and strip \
displays driven by 8051 microcontrollers), renders text and pictures into dots, and turns them \
into assembly or C51 tables, .led pattern files, serial downloads and Intel HEX firmware files. \
The window speaks Simplified Chinese; leddot-cli does the same work from the command line.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY leddot)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The xcb and offscreen platform plugins ship in libqt6gui6 on Debian 12; the CJK font is the
# one the window is laid out for and renders text with when no other is chosen.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), \
libqt6serialport6 (>= 6.4), libgif7 (>= 5.2), fonts-wqy-zenhei, qt6-translations-l10n, libc6 (>= 2.34), libstdc++6 (>= 12)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins")

include(CPack)
