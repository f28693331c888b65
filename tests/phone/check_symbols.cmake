# Fails when the phone library exports more than its JNI entry points or needs something a
# phone's process does not have: cmake -DNM=… -DLIBRARY=… -P check_symbols.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE defined
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[TDBRW] [A-Za-z_][A-Za-z0-9_@.]*" exported "${defined}")
list(TRANSFORM exported REPLACE "^[TDBRW] " "")
list(FILTER exported EXCLUDE REGEX "^(_init|_fini|_edata|_end|__bss_start)$")
if(NOT exported STREQUAL "JNI_OnLoad;JNI_OnUnload" AND NOT exported STREQUAL "JNI_OnUnload;JNI_OnLoad")
  message(FATAL_ERROR "the library exports more than its JNI entry points: ${exported}")
endif()
execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE undefined)
string(REGEX MATCHALL "U [^@\n ]+" needed "${undefined}")
list(TRANSFORM needed REPLACE "^U " "")
set(desktop ${needed})
list(FILTER desktop INCLUDE REGEX
  "^(SDL_.*|TTF_.*|Fc[A-Z].*|JNI_CreateJavaVM|fork|vfork|posix_spawnp?|exec[lv]p?e?|getenv|secure_getenv|popen|system)$")
if(desktop)
  message(FATAL_ERROR "the library calls what only a desktop has: ${desktop}")
endif()
