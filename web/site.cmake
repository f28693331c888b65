# A site as the server hands it out: the program, the page, its manifest, icons and a
# screenshot drawn by the desktop build of the same source, and last the service worker, named
# by a hash of all of them. hoops_web_site(TARGET SITE PROGRAM [ALL]) makes TARGET (built by
# default with ALL) build it into the folder SITE, where PROGRAM (an executable target) is
# linked.
set(HOOPS_NATIVE_BUILD "" CACHE PATH
    "A desktop build of this source: its hoops draws the manifest's screenshot, hoops_make_icons the icons")
set(native_hoops ${HOOPS_NATIVE_BUILD}/app/hoops)
set(native_icons ${HOOPS_NATIVE_BUILD}/hoops_make_icons)
if(NOT EXISTS "${native_hoops}" OR NOT EXISTS "${native_icons}")
  message(FATAL_ERROR "HOOPS_NATIVE_BUILD must name a desktop build with app/hoops and "
                      "hoops_make_icons built; scripts/web.sh builds them")
endif()

function(hoops_web_site target site program)
  set(all ${ARGN})
  file(MAKE_DIRECTORY ${site})
  set(site_files)
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/page/*)
  list(FILTER page_files EXCLUDE REGEX "/sw\\.js$")
  foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${site}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${site}/${name}
      DEPENDS ${file})
    list(APPEND site_files ${site}/${name})
  endforeach()

  # Home screens: a clear one for the tab and launchers that keep its shape, a filled one they
  # may cut to their own shape (maskable), and iOS's, which it rounds itself and would otherwise
  # put on black.
  foreach(icon "icon-192.png;192;" "icon-512.png;512;" "icon-maskable-512.png;512;--filled"
               "apple-touch-icon.png;180;--filled")
    list(GET icon 0 name)
    list(GET icon 1 size)
    list(GET icon 2 ground)
    add_custom_command(OUTPUT ${site}/${name}
      COMMAND ${native_icons} --file ${site}/${name} ${size} ${ground}
      DEPENDS ${native_icons})
    list(APPEND site_files ${site}/${name})
  endforeach()

  # What the install prompt shows: a level being played, as the desktop draws it (the browser's
  # pictures are checked against the desktop's by tests/web/pictures_test.mjs).
  set(screenshot_scenario ${CMAKE_CURRENT_SOURCE_DIR}/screenshot.txt)
  add_custom_command(OUTPUT ${site}/screenshot.png
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            ${native_hoops} --screenshot ${site}/screenshot.png --size 540x960
            --scenario ${screenshot_scenario} --after 6
    DEPENDS ${native_hoops} ${screenshot_scenario}
    COMMENT "Drawing the page's screenshot")
  list(APPEND site_files ${site}/screenshot.png)

  add_custom_command(OUTPUT ${site}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/page/sw.js
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/stamp_worker.cmake
    DEPENDS ${program} ${site_files} ${CMAKE_CURRENT_SOURCE_DIR}/page/sw.js
            ${CMAKE_CURRENT_SOURCE_DIR}/tools/stamp_worker.cmake
    COMMENT "Naming the service worker after the site's files")
  add_custom_target(${target} ${all} DEPENDS ${site}/sw.js)
endfunction()
