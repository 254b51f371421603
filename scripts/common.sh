# Shared by ./run, ./test and .ci/run. Everything here reports on standard error, which leaves
# standard output to the program that is run afterwards.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_packages() {
  local wanted installed missing as_root=()
  wanted=$(grep -Ev '^(#|$)' "$root/scripts/packages.txt" | sort)
  # dpkg-query fails for a name it has never seen, which only means that it is missing.
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
    sed -n 's/^installed //p' | sort || true)
  missing=$(comm -23 <(echo "$wanted") <(echo "$installed"))
  [ -n "$missing" ] || return 0

  echo "Installing:" $missing >&2
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends $missing >&2
}

# build PRESET [TARGET [lenient]]: silent when all is up to date. Builds started together take turns.
# Warnings stop a build, except in a lenient one, which a folder stays once it has been configured
# so: ./run makes one for a user, and leaves a developer's build as it is.
build() (
  local preset=$1 target=${2:-all} lenient=${3:-} folder=$root/build
  [ "$preset" = release ] || folder+=/$preset
  mkdir -p "$folder"
  exec 9>"$folder/.lock" >&2
  flock 9
  cd "$root"
  if [ ! -f "$folder/build.ninja" ]; then
    cmake --preset "$preset" -DWENDREL_WARNINGS_AS_ERRORS="$([ -n "$lenient" ] && echo OFF || echo ON)"
  elif [ -z "$lenient" ] && grep -q '^WENDREL_WARNINGS_AS_ERRORS:BOOL=OFF$' "$folder/CMakeCache.txt"; then
    cmake --preset "$preset" -DWENDREL_WARNINGS_AS_ERRORS=ON
  fi
  [[ $(ninja -C "$folder" -n "$target") == *"no work to do"* ]] || ninja -C "$folder" "$target"
)
