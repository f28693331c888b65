# Third-party libraries for the WebAssembly build (Emscripten's toolchain). Emscripten finds
# only what lies in its own sysroot, so the header-only libraries come from Debian's packages
# through a folder that holds just them (never the host's /usr/include), and Bullet is compiled
# from Debian's source package, which scripts/web.sh fetches into HOOPS_BULLET_SOURCE.
set(HOOPS_BULLET_SOURCE "" CACHE PATH "Bullet's unpacked Debian source tree (scripts/web.sh fetches it)")
if(NOT EXISTS "${HOOPS_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "HOOPS_BULLET_SOURCE must name Bullet's unpacked source tree; "
                      "scripts/web.sh fetches it with apt-get source")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${web_headers})
# find_package(CLI11 CONFIG) finds this stand-in package: its target is the one above, its
# version check Debian's own.
set(web_packages ${CMAKE_BINARY_DIR}/web-packages)
file(WRITE ${web_packages}/CLI11Config.cmake "# CLI11::CLI11 comes from cmake/WebDependencies.cmake\n")
file(WRITE ${web_packages}/CLI11ConfigVersion.cmake "include(/usr/share/cmake/CLI11/CLI11ConfigVersion.cmake)\n")
set(CLI11_DIR ${web_packages} CACHE PATH "CLI11's package for the web build" FORCE)
# Single-threaded in the browser: the host message queue's lock needs no library.
add_library(Threads::Threads INTERFACE IMPORTED)

# Bullet's own all-in-one sources, at the optimisation Debian builds it with. Its warnings are its own.
add_library(hoops_web_bullet STATIC
  ${HOOPS_BULLET_SOURCE}/src/btLinearMathAll.cpp
  ${HOOPS_BULLET_SOURCE}/src/btBulletCollisionAll.cpp
  ${HOOPS_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp)
target_include_directories(hoops_web_bullet SYSTEM PUBLIC ${HOOPS_BULLET_SOURCE}/src)
target_compile_options(hoops_web_bullet PRIVATE -O2 -w)
set_target_properties(hoops_web_bullet PROPERTIES CXX_STANDARD 17)
add_library(PkgConfig::BULLET ALIAS hoops_web_bullet)

# libc++ 13 has only the pre-standard coroutine header (engine/routine/coroutine.h), which
# clang 14 marks deprecated.
target_compile_options(hoops_flags INTERFACE -Wno-deprecated-experimental-coroutine)
