# What `cmake --install` lays out for the desktop game, and the Debian package CPack makes of it:
# the executable under games/, its .desktop entry, hicolor icons drawn by the game's own icon code
# at build time, AppStream metainfo, a compressed man page, the copyright file and changelog. The
# version is the project's.
include(GNUInstallDirs)

set(HOOPS_APP_ID io.hoops.Hoops)
# The day this version was released, for the metainfo, the man page and the changelog.
set(HOOPS_RELEASE_DATE 2026-12-25)
set(HOOPS_RELEASE_DATE_RFC2822 "Fri, 25 Dec 2026 12:00:00 +0000")
set(HOOPS_PACKAGE_MAINTAINER "Hoops developers <developers@hoops.io>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")
# Debian keeps games out of bin/; a plain install under /usr/local follows the same layout.
set(HOOPS_INSTALL_GAMESDIR games CACHE STRING "Where the executable is installed, under the prefix")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/hoops)

install(TARGETS hoops RUNTIME DESTINATION ${HOOPS_INSTALL_GAMESDIR})
install(FILES ${packaging}/${HOOPS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${packaging}/${HOOPS_APP_ID}.metainfo.xml
               ${generated}/${HOOPS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${HOOPS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/copyright DESTINATION ${docdir})

# Debian wants manual pages and changelogs compressed, with no time stamp in the gzip header so
# that two builds of one version give the same package.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
function(hoops_gzip_configured input output)
  configure_file(${input} ${generated}/${output} @ONLY)
  add_custom_command(
    OUTPUT ${generated}/${output}.gz
    COMMAND ${GZIP_EXECUTABLE} -9nkf ${generated}/${output}
    DEPENDS ${generated}/${output}
    COMMENT "Compressing ${output}")
  set(compressed ${generated}/${output}.gz PARENT_SCOPE)
endfunction()
hoops_gzip_configured(${packaging}/hoops.6.in hoops.6)
set(man_page ${compressed})
hoops_gzip_configured(${packaging}/changelog.in changelog)
set(changelog ${compressed})
add_custom_target(hoops_compressed_docs ALL DEPENDS ${man_page} ${changelog})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${changelog} DESTINATION ${docdir})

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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade basketball shooting game")
# Lines of the long description as Debian shows them, under 80 columns each.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Swipe from the ball in the shooter's hand to throw: the swipe's speed sets"
  "the power, where you let go sets the aim. Baskets in a row build a combo,"
  "every level has a time limit and a rising target, and a slow-motion bonus"
  "shot closes a passed level. The weekly best resets on Mondays and unlocks"
  "ball skins. The interface is in Chinese.")
set(CPACK_PACKAGE_CONTACT "${HOOPS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The binary ships stripped. CPack's -dbgsym package is left off: the one CMake 3.25 makes lists
# its debug file in md5sums under the build machine's absolute path and has no copyright file,
# which lintian rightly rejects.
set(CPACK_STRIP_FILES ON)
# The libraries come from dpkg-shlibdeps; the font is found at run time, and any OpenGL 3.3
# driver serves, so Mesa's is only recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
include(CPack)
