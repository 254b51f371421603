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

# build PRESET [TARGET]: silent when all is up to date. Builds started together take turns.
build() (
  local preset=$1 target=${2:-all} folder=$root/build
  [ "$preset" = release ] || folder+=/$preset
  mkdir -p "$folder"
  exec 9>"$folder/.lock" >&2
  flock 9
  cd "$root"
  [ -f "$folder/build.ninja" ] || cmake --preset "$preset"
  [[ $(ninja -C "$folder" -n "$target") == *"no work to do"* ]] || ninja -C "$folder" "$target"
)
