# Checks the includes of the program's layers; run by every build before the layers compile (and by the
# layer tests on trees of their own):
#   cmake -DSOURCE_DIR=<tree> -DFOLDERS=<a|b|...> [-DWINDOWLESS=<folder or file|...>] [-DSTAMP=<file>] -P check_includes.cmake
# - No include climbs out of its folder: a path with ".." or an absolute path reaches headers that the
#   include roots of the layer hide (a quoted include is looked up beside the including file first).
# - The sources without windows (WINDOWLESS) name no Qt header beyond Qt Core, not even by its module
#   folder (<QtWidgets/QWidget>), which the Qt Core include root would find.
# Each refused include is reported as file:line (indented, so that the message is not rewrapped); the
# check fails when there is any.
if(NOT SOURCE_DIR OR NOT FOLDERS)
  message(FATAL_ERROR "check_includes.cmake needs -DSOURCE_DIR=<tree> -DFOLDERS=<folders>")
endif()
string(REPLACE "|" ";" folders "${FOLDERS}")
string(REPLACE "|" ";" windowless "${WINDOWLESS}")

set(problems "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(SORT files)
  foreach(file IN LISTS files)
    set(without_windows FALSE)
    foreach(w IN LISTS windowless)
      if(file STREQUAL w OR file MATCHES "^${w}/")
        set(without_windows TRUE)
      endif()
    endforeach()
    file(READ ${SOURCE_DIR}/${file} content)
    # Only a file with a suspect include is read line by line.
    if(NOT content MATCHES "#[ \t]*include[ \t]*[<\"](/|[^>\"\n]*\\.\\.|Qt[A-Za-z]+/)")
      continue()
    endif()
    # One list entry per line: the characters that would split or group list entries go first.
    string(REGEX REPLACE "[][;\\]" "" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
        continue()
      endif()
      set(path "${CMAKE_MATCH_2}")
      if(path MATCHES "^/" OR path MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND problems "  ${SOURCE_DIR}/${file}:${number}: the include \"${path}\" leaves its folder; "
          "name the header from its layer (folder/file.h)\n")
      elseif(without_windows AND path MATCHES "^Qt([A-Za-z]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "Core")
        string(APPEND problems "  ${SOURCE_DIR}/${file}:${number}: the include <${path}> names a Qt header "
          "beyond Qt Core in a part without windows\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that break the layers:\n${problems}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
