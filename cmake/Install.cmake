# What `cmake --install` lays out for the desktop game, and the Debian package CPack makes of it:
# the executable, its .desktop entry, hicolor icons drawn by the game's own icon code at build
# time, AppStream metainfo and a man page. The version is the project's.
include(GNUInstallDirs)

set(HOOPS_APP_ID io.hoops.Hoops)
# The day this version was released, for the metainfo.
set(HOOPS_RELEASE_DATE 2026-12-25)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS hoops RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging}/${HOOPS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${packaging}/${HOOPS_APP_ID}.metainfo.xml
               ${generated}/${HOOPS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${HOOPS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

configure_file(${packaging}/hoops.6.in ${generated}/hoops.6 @ONLY)
install(FILES ${generated}/hoops.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

add_executable(hoops_make_icons ${packaging}/make_icons.cpp)
target_link_libraries(hoops_make_icons PRIVATE hoops_frontend hoops_flags)
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${generated}/icons/${size}x${size}/apps/${HOOPS_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND hoops_make_icons ${generated}/icons ${HOOPS_APP_ID} ${icon_sizes}
  DEPENDS hoops_make_icons
  COMMENT "Drawing the game's icons")
add_custom_target(hoops_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${generated}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hoops)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade basketball shooting game")
set(CPACK_PACKAGE_CONTACT "Hoops maintainers <hoops@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps; the font and GL driver are found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
