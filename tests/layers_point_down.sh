#!/bin/sh
# layers_point_down.sh SOURCE_DIR: every include of the program's own files
# points down the layers, from the run to the platform:
#
#   driver -> conversion -> pages -> statistics -> state -> platform -> text
#
# A folder may include the folders below it, never one above it: text/
# includes no other folder, platform/ only text/, state/ only platform/ and
# text/, and nothing includes driver/. Only platform/ includes the system's
# headers for files, the console, signals and processes. Tests (a file named *test*, and the
# folders tests/, fuzz/, bench/) may include anything. Prints every include
# that points up and fails when there is one.
set -u
root=${1:?SOURCE_DIR}
cd "$root" || exit 2

layers="driver conversion pages statistics state platform text"

# The folders below $1, in order.
below() {
  found=0
  for layer in $layers; do
    [ "$found" = 1 ] && printf '%s ' "$layer"
    [ "$layer" = "$1" ] && found=1
  done
}


status=0
for layer in $layers; do
  allowed="$layer $(below "$layer")"
  for file in $(find "$layer" -name '*.h' -o -name '*.cpp' | sort); do
    case "$file" in *test*) continue ;; esac
    for include in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
      folder=${include%%/*}
      [ "$folder" = "$include" ] && continue
      case " $layers " in *" $folder "*) ;; *) continue ;; esac
      case " $allowed " in *" $folder "*) continue ;; esac
      echo "$file includes $include: $layer/ may include only $allowed"
      status=1
    done
  done
done
system_headers='unistd\.h|fcntl\.h|sys/.*|termios\.h|poll\.h|dirent\.h|signal\.h|csignal|errno\.h|pty\.h|windows\.h|io\.h|conio\.h'
for layer in $layers; do
  [ "$layer" = platform ] && continue
  for file in $(find "$layer" -name '*.h' -o -name '*.cpp' | sort); do
    case "$file" in *test*) continue ;; esac
    for include in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file"); do
      if printf '%s\n' "$include" | grep -Eqx "$system_headers"; then
        echo "$file includes <$include>: only platform/ speaks to the system"
        status=1
      fi
    done
  done
done

[ "$status" = 0 ] && echo "layers point down"
exit "$status"
