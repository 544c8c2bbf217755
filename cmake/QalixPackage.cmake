# `make package`: a .deb of what `cmake --install` puts under the prefix (the library, its
# headers, the CMake package and the Designer plugin), with the licence, for /usr.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/qalixbuttons
        RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qalixbuttons)
set(CPACK_PACKAGE_VENDOR "the Qalix developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Owner-drawn button controls for Qt 6 Widgets, with a Qt Designer plugin")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Qalix developers")
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# The Qt libraries the library and the plugin load, from dpkg-shlibdeps; the headers need
# Qt's development files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-base-dev")
include(CPack)
