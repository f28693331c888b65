# One place for the project's compile flags, applied to every hoops target.
# -Wnull-dereference is left out: at -O2 GCC 12 reports it from inside the standard library
# and GoogleTest wherever they are inlined, which buries real warnings.
add_library(hoops_flags INTERFACE)
target_compile_options(hoops_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Position-independent code (for the phone library) would otherwise stop GCC inlining and
  # assuming our own global functions across calls.
  target_compile_options(hoops_flags INTERFACE -fno-semantic-interposition)
  # GCC 12 reports impossible std::string copies at -O2/-O3 (its bug 105329); the warning has
  # no true positives left for us to lose.
  target_compile_options(hoops_flags INTERFACE -Wno-restrict)
  # At -O3 its flow analysis also reports out-of-bounds and uninitialised reads inside inlined
  # std::tuple and std::optional code; debug, sanitizer and -O2 builds keep these warnings.
  target_compile_options(hoops_flags INTERFACE
    $<$<CONFIG:Release>:-Wno-array-bounds -Wno-maybe-uninitialized -Wno-stringop-overflow>)
endif()
if(HOOPS_WERROR)
  target_compile_options(hoops_flags INTERFACE -Werror)
endif()
if(HOOPS_SANITIZE)
  target_compile_options(hoops_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(hoops_flags INTERFACE -fsanitize=address,undefined)
endif()
