# `cmake --install` puts the library, its public headers, the Designer plugin and a package
# configuration under the prefix, so that another project needs only
#   find_package(QalixButtons REQUIRED)
#   target_link_libraries(app PRIVATE Qalix::Buttons)
# Public are the Qt widgets and the engine's controls; the platform headers those include
# go to private/, which is on the include path but not for programs to include.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QALIX_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/QalixButtons)
set(QALIX_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QalixButtons)

set(QALIX_PUBLIC_HEADERS
    qt/QalixWidget.h qt/QalixItem.h qt/QalixButtonGroup.h qt/QalixCategoryButtons.h
    qt/QalixWindowBar.h
    Common/Qalix_ButtonGroup.h Common/Qalix_MDIButtonGroup.h Common/Qalix_CategoryButtons.h
    Common/Qalix_CategoryInteraction.h)
set(QALIX_PRIVATE_HEADERS
    platform/core/Classes.h platform/core/Collections.h platform/core/Events.h
    platform/core/ObjectGuard.h platform/core/QalixExport.h platform/core/SysUtils.h
    platform/core/TypInfo.h platform/core/Types.h
    platform/host/Accessible.h platform/host/TextSearch.h platform/host/VirtualKeys.h
    platform/host/WindowClient.h
    platform/graphics/Cursors.h platform/graphics/GraphUtil.h platform/graphics/Graphics.h
    platform/graphics/ImgList.h
    platform/controls/ActnList.h platform/controls/ButtonGroup.h
    platform/controls/ButtonGroupAccessible.h platform/controls/ButtonGroupInteraction.h
    platform/controls/ButtonStates.h platform/controls/Controls.h
    platform/controls/StdCtrls.h)
list(TRANSFORM QALIX_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM QALIX_PRIVATE_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/)
install(FILES ${QALIX_PUBLIC_HEADERS} DESTINATION ${QALIX_INCLUDE_DIR})
install(FILES ${QALIX_PRIVATE_HEADERS} DESTINATION ${QALIX_INCLUDE_DIR}/private)

# An installed header that includes one left behind breaks every program that uses it:
# the build stops first.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/installed-headers.ok
    COMMAND ${PROJECT_SOURCE_DIR}/tools/check-installed-headers.sh
            ${PROJECT_BINARY_DIR}/installed-headers.ok
            ${QALIX_PUBLIC_HEADERS} -- ${QALIX_PRIVATE_HEADERS}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/check-installed-headers.sh
            ${QALIX_PUBLIC_HEADERS} ${QALIX_PRIVATE_HEADERS}
    COMMENT "Checking that the installed headers include only installed headers")
add_custom_target(installed_headers_check ALL DEPENDS ${PROJECT_BINARY_DIR}/installed-headers.ok)

install(TARGETS qalix_buttons EXPORT QalixButtonsTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${QALIX_INCLUDE_DIR} ${QALIX_INCLUDE_DIR}/private)
install(EXPORT QalixButtonsTargets NAMESPACE Qalix:: DESTINATION ${QALIX_CONFIG_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QalixButtonsConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/QalixButtonsConfig.cmake
                              INSTALL_DESTINATION ${QALIX_CONFIG_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QalixButtonsConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QalixButtonsConfig.cmake
              ${PROJECT_BINARY_DIR}/QalixButtonsConfigVersion.cmake
        DESTINATION ${QALIX_CONFIG_DIR})

# `make docs`: the reference of the public headers, the Qt widgets' and the engine's. A
# ctest runs it, so that a public member left undescribed fails the suite.
find_package(Doxygen REQUIRED)
list(JOIN QALIX_PUBLIC_HEADERS " " QALIX_DOC_INPUT)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile ${PROJECT_BINARY_DIR}/docs/Doxyfile @ONLY)
add_custom_target(docs COMMAND Doxygen::doxygen ${PROJECT_BINARY_DIR}/docs/Doxyfile
                  COMMENT "API reference in ${PROJECT_BINARY_DIR}/docs/html" VERBATIM)
