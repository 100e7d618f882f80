#!/usr/bin/env bash
# The include check of the layers. The build runs every compile of a layer through it:
#   check_includes.sh <tree> <build folder> <Qt's include folder> <any|core> <place>... -- <compile command>
# It compiles, then judges each file the compiler opened, as the compile's dependency file (-MF) lists it,
# by its real path (a layer's include roots are links into the tree), so no spelling of an include matters:
# - a file of the tree (outside the build folder) must lie in one of the places the layer may include,
#   folders or files given relative to the tree: its own and those of the layers below it;
# - with "core" (a part without windows) a Qt header must be Qt Core's.
# On a breach the compile fails, naming the file and the header.
set -uo pipefail
tree=$(realpath "$1") build=$(realpath "$2") qt=$(realpath "$3") modules=$4
shift 4
places=()
while [[ $# -gt 0 && $1 != -- ]]; do
  places+=("$1")
  shift
done
shift

# A precompiled header stands in for a header, and the dependency file names neither it nor what it
# was made from. The compiler takes one only for the first file a compile includes: an empty file
# included before any other keeps every compile judged here reading the headers themselves.
compile=() empty_first=
for arg in "$@"; do
  if [[ -z $empty_first && ($arg == -include* || $arg == --include*) ]]; then
    compile+=(-include /dev/null)
    empty_first=1
  fi
  compile+=("$arg")
done
[[ -n $empty_first ]] || compile+=(-include /dev/null)
"${compile[@]}" || exit

source= depfile=
args=("${compile[@]}")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  case ${args[i]} in
    -c) source=${args[i + 1]} ;;
    -MF) depfile=${args[i + 1]} ;;
  esac
done
if [[ ! -f $depfile ]]; then
  echo "check_includes.sh: the compile of $source wrote no dependency file (-MF)" >&2
  exit 1
fi

# Make's syntax, as the compiler writes it: words apart by blanks, and a backslash before the line
# break joins lines. Before a blank, 2N+1 backslashes stand for N and the blank, 2N for N that end the
# word; "\#" stands for "#", "$$" for "$", and any other backslash for itself. The first word names the
# object. One name a line (a name with a line break can't be written in this syntax).
words=$(LC_ALL=C awk '
  function add(s) { word = word s }
  function backslashes(k, s) { for (s = ""; k > 0; k--) s = s "\\"; return s }
  function end_word() { if (word != "") print word; word = "" }
  { text = text $0 "\n" }
  END {
    for (i = 1; i <= length(text); i++) {
      c = substr(text, i, 1)
      if (c == "\\") {
        for (k = 1; substr(text, i + k, 1) == "\\"; k++) {}
        after = substr(text, i + k, 1)
        if (after == " " || after == "\t") {
          add(backslashes(int(k / 2)))
          if (k % 2) add(after); else k--
        } else if (after == "\n") {
          add(backslashes(k - 1))
          end_word()
        } else if (after == "#") {
          add(backslashes(k - 1) "#")
        } else {
          add(backslashes(k))
          k--
        }
        i += k
      } else if (c == " " || c == "\t" || c == "\n") {
        end_word()
      } else if (c == "$" && substr(text, i + 1, 1) == "$") {
        add("$")
        i++
      } else {
        add(c)
      }
    }
    end_word()
  }' "$depfile") || exit
mapfile -t deps <<< "$words"
deps=("${deps[@]:1}")
mapfile -d '' -t real < <(realpath -z -m -- "${deps[@]}")

# The first breach of each kind: what follows it is mostly what that header includes in turn.
outside= beyond_core=
for i in "${!deps[@]}"; do
  path=${real[i]}
  if [[ ! -e $path ]]; then
    outside+="  $source: opens ${deps[i]}, which the check can't find"$'\n'
  elif [[ -z $outside && $path == "$tree"/* && $path != "$build"/* ]]; then
    file=${path#"$tree"/}
    allowed=
    for place in "${places[@]}"; do
      if [[ $file == "$place" || $file == "$place"/* ]]; then
        allowed=1
        break
      fi
    done
    if [[ -z $allowed ]]; then
      outside="  $source: opens $path, outside the folders of its layer and those below it"$'\n'
    fi
  elif [[ -z $beyond_core && $modules == core && $path == "$qt"/* && $path != "$qt"/QtCore/* ]]; then
    beyond_core="  $source: opens $path, a Qt header beyond Qt Core in a part without windows"$'\n'
  fi
done
if [[ -n $outside$beyond_core ]]; then
  printf 'Includes that break the layers:\n%s' "$outside$beyond_core" >&2
  exit 1
fi
