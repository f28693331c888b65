# Writes the site's service worker: the template with the build's name and file list in front.
# The name is a hash of every file the site serves, so a build that changes any of them makes a
# new worker (and cache), and one that changes none keeps the old.
#   cmake -DSITE=DIR -DTEMPLATE=sw.js -P stamp_worker.cmake
if(NOT IS_DIRECTORY "${SITE}" OR NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "usage: cmake -DSITE=DIR -DTEMPLATE=sw.js -P stamp_worker.cmake")
endif()
file(GLOB names LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM names sw.js)
list(SORT names)
file(READ "${TEMPLATE}" worker)
set(digests "${worker}")
set(files "\"./\"")
foreach(name ${names})
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "\n${name} ${digest}")
  string(APPEND files ", \"${name}\"")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 build)
set(out "${SITE}/sw.js")
file(WRITE "${out}.new" "// Written by the build (web/tools/stamp_worker.cmake).\nconst BUILD = \"${build}\";\nconst FILES = [${files}];\n\n${worker}")
file(RENAME "${out}.new" "${out}")
