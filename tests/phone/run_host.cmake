# Runs the phone host test in a fresh data directory: cmake -DJAVA=… -DLIBRARY_DIR=…
# -DCLASS_PATH=… -DMODE=… -DDATA_DIR=… -DSANITIZED=true|false -P run_host.cmake
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(
  COMMAND ${JAVA} -Xcheck:jni -Xms64m -Xmx64m -XX:+AlwaysPreTouch -Dhoops.sanitized=${SANITIZED}
          -Djava.library.path=${LIBRARY_DIR} -cp ${CLASS_PATH}
          com.hoops.phonetest.PhoneHostTest ${MODE} ${DATA_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the phone host test (${MODE}) failed: ${result}")
endif()
