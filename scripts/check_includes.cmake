# Checks the includes of the program's layers; run by every build before the layers compile (and by the
# layer tests on trees of their own):
#   cmake -DSOURCE_DIR=<tree> -DFOLDERS=<a|b|...> [-DWINDOWLESS=<folder or file|...>] [-DSTAMP=<file>] -P check_includes.cmake
# - No include climbs out of its folder: a path with ".." or an absolute path reaches headers that the
#   include roots of the layer hide (a quoted include is looked up beside the including file first).
# - The sources without windows (WINDOWLESS) name no Qt header beyond Qt Core, not even by a Qt module
#   folder anywhere in the path (<QtWidgets/QWidget>, <qt6/QtWidgets/QWidget>), which the Qt Core include
#   root or the compiler's own folders would find.
# - An include is read as the compiler reads it: lines joined at a backslash before the line break,
#   comments taken out, the directive spelled #include, #include_next or #import, # also as %:. A line
#   whose path the check still can't read (a macro, a comment running over the line) is refused.
# Each refused include is reported as file:line (indented, so that the message is not rewrapped); the
# check fails when there is any.
if(NOT SOURCE_DIR OR NOT FOLDERS)
  message(FATAL_ERROR "check_includes.cmake needs -DSOURCE_DIR=<tree> -DFOLDERS=<folders>")
endif()
string(REPLACE "|" ";" folders "${FOLDERS}")
string(REPLACE "|" ";" windowless "${WINDOWLESS}")

# Only a file with an include of some other shape than #include <a/b.h> or "a/b.h", or with a suspect
# path, is read line by line.
set(directive "(#|%:)[ \t]*")
set(suspect "${directive}([A-Za-z_]*\\\\|/\\*|(include|import)([^\n]*(\\.\\.|Qt[A-Za-z0-9]+/|/\\*|//|\\\\)|[ \t]*([^<\" \t]|[<\"]/)))|\\*/[ \t]*(#|%:)|%:")
string(ASCII 1 joined)  # stands for a backslash and the line break after it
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
    if(NOT content MATCHES "${suspect}")
      continue()
    endif()
    # One list entry per line, its continuations joined: the characters that would split or group list
    # entries go first.
    string(REGEX REPLACE "\\\\\r?\n" "${joined}" content "${content}")
    string(REGEX REPLACE "[][;\\]" "" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(next 1)
    foreach(line IN LISTS lines)
      set(number ${next})
      string(REGEX MATCHALL "${joined}" continued "${line}")
      list(LENGTH continued more)
      math(EXPR next "${next} + 1 + ${more}")
      string(REPLACE "${joined}" "" line "${line}")
      # Comments out: whole ones, the end of one begun on an earlier line, and one that runs on.
      string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " line "${line}")
      string(REGEX REPLACE "^.*\\*/" " " line "${line}")
      string(REGEX REPLACE "(//|/\\*).*$" "" line "${line}")
      if(NOT line MATCHES "^[ \t]*${directive}(include_next|include|import)([^A-Za-z0-9_]|$)")
        continue()
      endif()
      if(NOT line MATCHES "^[ \t]*${directive}(include_next|include|import)[ \t]*([<\"])([^>\"]*)[>\"][ \t\r]*$")
        string(APPEND problems "  ${SOURCE_DIR}/${file}:${number}: the include line can't be read; "
          "write it as #include \"folder/file.h\" or #include <Header>\n")
        continue()
      endif()
      set(path "${CMAKE_MATCH_4}")
      string(REGEX MATCHALL "(^|/)Qt[A-Za-z0-9]+/" modules "${path}")
      list(FILTER modules EXCLUDE REGEX "^/?QtCore/$")
      if(path MATCHES "^/" OR path MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND problems "  ${SOURCE_DIR}/${file}:${number}: the include \"${path}\" leaves its folder; "
          "name the header from its layer (folder/file.h)\n")
      elseif(without_windows AND modules)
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
