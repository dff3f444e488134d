# Installation of the user's guide, manual pages, completion and the Debian package.
# The programs, desktop entry and icon are installed from app/CMakeLists.txt.
include(GNUInstallDirs)

# Installing and packaging take the build as it is (build first, as the README does): checking
# the whole tree with its test programs first would take longer than making the package.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The window opens its pages from <bindir>/../share/leddot/pages.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/ui/pages/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/leddot/pages
        FILES_MATCHING PATTERN "*.html" PATTERN "*.css" PATTERN "*.png" PATTERN "*.svg"
                       PATTERN "*.gif")

# Manual pages and the changelog go in compressed, as Debian wants them: gzip -9 without the
# name and time, so that the same sources give the same package.
find_program(LEDDOT_GZIP gzip REQUIRED)
set(LEDDOT_GZ_DIR ${CMAKE_BINARY_DIR}/packaging)
set(LEDDOT_GZ_FILES)
foreach(src man/leddot.1 man/leddot-cli.1 changelog)
  get_filename_component(name ${src} NAME)
  set(gz ${LEDDOT_GZ_DIR}/${name}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LEDDOT_GZ_DIR}
    COMMAND ${LEDDOT_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/${src} > ${gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${src}
    VERBATIM)
  list(APPEND LEDDOT_GZ_FILES ${gz})
endforeach()
add_custom_target(leddot_packaging_files ALL DEPENDS ${LEDDOT_GZ_FILES})

install(FILES ${LEDDOT_GZ_DIR}/leddot.1.gz ${LEDDOT_GZ_DIR}/leddot-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/completion/leddot-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${LEDDOT_GZ_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME leddot)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME leddot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "leddot")
set(CPACK_PACKAGE_CONTACT "leddot maintainers <maintainers@leddot.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "leddot maintainers <maintainers@leddot.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LED dot-matrix pattern editor for 8051 displays")
# Lines of at most 80 characters: dpkg shows them as written. CPack puts the summary first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Draws the dot patterns of small LED dot-matrix displays (waving sticks,
rotating and scrolling strip displays driven by 8051 microcontrollers),
renders text and pictures into dots, and turns them into assembly or C51
tables, .led pattern files, serial downloads and Intel HEX firmware files.
A simulator shows the data as each display would.
.
The window is in Simplified Chinese; leddot-cli does the same work from the
command line, for firmware build scripts.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY leddot)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; what the programs start or load by name is added:
# xdg-open opens the help pages, the CJK font is the one the window is laid out for and renders
# text with when no other is chosen, and Qt's own dialogs take their Chinese words from the
# translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, fonts-wqy-zenhei, qt6-translations-l10n")

include(CPack)
