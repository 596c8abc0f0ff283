# The Debian package, made by `cpack -G DEB` in a build folder
# (packaging/package.sh). Its library dependencies are found by dpkg-shlibdeps
# from the installed binary; the fonts that stand in for Arial and Consolas
# and Qt's X11 platform plugin are named here, since nothing links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calculadora-financeira)
set(CPACK_PACKAGE_VENDOR "${CALC_DEVELOPER_NAME}")
set(CPACK_PACKAGE_CONTACT "${CALC_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "financial calculator with RPN entry")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop financial calculator with a Portuguese face, worked with the mouse
on a 25-key keypad: reverse-Polish entry on a four-register stack, the
financial registers n, i, PV, PMT and FV with a solver for the payment, the
future value and the present value, and numbers in Brazilian notation with
0 to 9 fraction digits.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CALC_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation | fonts-liberation2, fonts-inconsolata, fonts-dejavu-core")
# Qt's Wayland plugin gives a native window on Wayland desktops (apt installs
# recommended packages by default).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")

# What a plain install puts in place, less the licence files (the package's
# copyright file carries them, as Debian keeps them), and the package's own
# copyright and changelog (packaging/CMakeLists.txt).
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian-package;/")

include(CPack)
