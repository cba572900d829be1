#!/usr/bin/env bash
# Include order of the areas: a file in src/<area>/ may include headers of its own
# area and of the areas listed before it, never of one listed after it.
#   check-layering.sh SRC_DIR AREA...   (areas in order, lowest first)
# Prints every include that breaks the order as "file:line: includes "header"" and
# fails when there is one.
set -euo pipefail
src=$1
shift
areas=("$@")
bad=0
for ((i = 0; i < ${#areas[@]}; i++)); do
  area=${areas[i]}
  [ -d "$src/$area" ] || continue
  above=("${areas[@]:i+1}")
  [ ${#above[@]} -gt 0 ] || continue
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($(IFS='|'; echo "${above[*]}"))/"
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    header=$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<<"${rest#*:}")
    echo "${file#"$src"/}:$line: includes \"$header\" of area ${header%%/*}, which comes after $area"
    bad=1
  done < <(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "$src/$area" || true)
done
if [ "$bad" -ne 0 ]; then
  echo "area order: ${areas[*]} (CORVANTA_AREAS in src/CMakeLists.txt)"
  exit 1
fi
