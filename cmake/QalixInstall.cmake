# `cmake --install` puts the libraries, the public headers and a package configuration
# under the prefix, so that another project needs only
#   find_package(QalixButtons REQUIRED)
#   target_link_libraries(app PRIVATE Qalix::Buttons)
# The headers go into one folder, as the sources include them by bare name; private
# headers (`*_p.h` and the host widget's) stay behind, as they include Qt.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QALIX_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/QalixButtons)
set(QALIX_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QalixButtons)

file(GLOB QALIX_PUBLIC_HEADERS CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/platform/*/*.h ${PROJECT_SOURCE_DIR}/Common/*.h)
list(FILTER QALIX_PUBLIC_HEADERS EXCLUDE REGEX "(_p|/WindowHost)\\.h$")
# The Qt widgets' headers, beside the rest; their private helpers stay behind.
file(GLOB QALIX_QT_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qt/*.h)
list(FILTER QALIX_QT_HEADERS EXCLUDE REGEX "_p\\.h$")
install(FILES ${QALIX_PUBLIC_HEADERS} ${QALIX_QT_HEADERS} DESTINATION ${QALIX_INCLUDE_DIR})

set(QALIX_LIBRARIES qplatform_core qplatform_host qplatform_graphics qplatform_controls
    qplatform_forms qplatform qalix qalix_qt qalix_buttons)
install(TARGETS ${QALIX_LIBRARIES} EXPORT QalixButtonsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${QALIX_INCLUDE_DIR})
install(EXPORT QalixButtonsTargets NAMESPACE Qalix:: DESTINATION ${QALIX_CONFIG_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QalixButtonsConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/QalixButtonsConfig.cmake
                              INSTALL_DESTINATION ${QALIX_CONFIG_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QalixButtonsConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QalixButtonsConfig.cmake
              ${PROJECT_BINARY_DIR}/QalixButtonsConfigVersion.cmake
        DESTINATION ${QALIX_CONFIG_DIR})
