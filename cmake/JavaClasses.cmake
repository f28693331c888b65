# hoops_java_classes(TARGET DIR [CLASSPATH TARGET...] COMMENT text): compiles every .java file
# under DIR into a class directory of its own, as the custom target TARGET, whose CLASS_DIR
# property names that directory. CLASSPATH lists other such targets compiled against.
function(hoops_java_classes target dir)
  cmake_parse_arguments(J "" "COMMENT" "CLASSPATH" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.java)
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/${target}-classes)
  # One argument, joined by hand: a list would split the class path into several.
  set(path "")
  set(stamps "")
  foreach(dep ${J_CLASSPATH})
    string(APPEND path "$<TARGET_PROPERTY:${dep},CLASS_DIR>:")
    list(APPEND stamps "$<TARGET_PROPERTY:${dep},CLASS_DIR>.stamp")
  endforeach()
  set(classpath_args "")
  if(path)
    set(classpath_args -cp "${path}")
  endif()
  add_custom_command(
    OUTPUT ${classes}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -encoding UTF-8 -Xlint:all -Werror
            ${classpath_args} -d ${classes} ${sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${classes}.stamp
    DEPENDS ${sources} ${J_CLASSPATH} ${stamps}
    COMMENT "${J_COMMENT}")
  add_custom_target(${target} ALL DEPENDS ${classes}.stamp)
  set_target_properties(${target} PROPERTIES CLASS_DIR ${classes})
endfunction()
