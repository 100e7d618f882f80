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
"$@" || exit

source= depfile=
args=("$@")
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

# Make's syntax, read as the shell reads words: a backslash before the line break joins lines, "\ " and
# "\#" stand for themselves; "$$" for "$". The first word names the object.
read -d '' -a deps < "$depfile"
deps=("${deps[@]:1}")
deps=("${deps[@]//\$\$/\$}")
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
