# Installing and packaging: the two programs, the launcher entry, the AppStream metadata and the
# launcher icons, which the game's own art draws at build time. Everything else the game needs it
# makes in code, so an installed copy depends on nothing but its prefix and the system libraries.

include(GNUInstallDirs)
set(HALVORINE_APP_ID com.vostik.Halvorine)

add_executable(halvorine-icons ${PROJECT_SOURCE_DIR}/src/app/icons/main.cpp)
target_link_libraries(halvorine-icons PRIVATE halvorine_content)
hv_warnings(halvorine-icons)
set(HALVORINE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(icon_stamp ${HALVORINE_ICON_DIR}/hicolor/scalable/apps/${HALVORINE_APP_ID}.svg)
add_custom_command(OUTPUT ${icon_stamp}
                   COMMAND halvorine-icons ${HALVORINE_ICON_DIR}
                   DEPENDS halvorine-icons
                   COMMENT "Drawing the launcher icons")
add_custom_target(icons ALL DEPENDS ${icon_stamp})

install(TARGETS halvorine-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET halvorine)
    install(TARGETS halvorine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/${HALVORINE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${HALVORINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${HALVORINE_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME halvorine)
set(CPACK_PACKAGE_VENDOR "The Halvorine team")
set(CPACK_PACKAGE_CONTACT "The Halvorine team <halvorine@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Police patrol driving game in an open rural world")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The shared libraries the programs link (SDL2, SDL2_ttf, Bullet, OpenAL, epoxy, ...) become
# dependencies through dpkg-shlibdeps; the CJK font is loaded at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
include(CPack)
