# Configures a copy of the tree with its build folder inside one of the tree's folders and expects the
# refusal that names a file or folder of the tree the build folder holds.
#   cmake -DTREE=<source tree> -DGENERATOR=<generator> -DWORK=<empty place> -DFOLDER=<folder of the tree> -DHELD=<regex> -P ...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB entries RELATIVE ${TREE} ${TREE}/*)
foreach(entry IN LISTS entries)
  # Build folders of the tree (its own included) are not part of it.
  if(NOT entry MATCHES "^\\." AND NOT EXISTS ${TREE}/${entry}/CMakeCache.txt AND NOT entry STREQUAL "Testing")
    file(COPY ${TREE}/${entry} DESTINATION ${WORK})
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -G ${GENERATOR} -S ${WORK} -B ${WORK}/${FOLDER}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[ \n]+" " " said "${err}")  # CMake breaks the message's lines at blanks
string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" work "${WORK}")
file(REMOVE_RECURSE ${WORK})
if(result EQUAL 0)
  message(FATAL_ERROR "a build folder in ${FOLDER} was configured:\n${out}")
endif()
if(NOT said MATCHES "The build folder ${work}/${FOLDER} holds ${work}/${HELD}, which the project is built from")
  message(FATAL_ERROR "a build folder in ${FOLDER} was refused otherwise:\n${err}")
endif()
message(STATUS "refused: ${WORK}/${FOLDER} holds a file of the tree")
