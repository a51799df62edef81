# Sourced by the other scripts. All that it prints goes to standard error.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What it takes to build and run the program.
base_packages=(
  ca-certificates cmake curl g++ libexpected-dev libfmt-dev libgmock-dev libgtest-dev libicu-dev
  libsimdjson-dev libzip-dev ninja-build nlohmann-json3-dev pkg-config
)
test_packages=(unzip zip)
clang_packages=(clang clang-format clang-tidy libclang-rt-14-dev)

# install_packages PACKAGE...: calls apt only when one of them is missing.
install_packages() {
  local states sudo=()
  if states=$(dpkg-query --show --showformat='${db:Status-Status}\n' "$@" 2>/dev/null) &&
    ! grep -qvx installed <<<"$states"; then
    return
  fi
  [[ $EUID == 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
} </dev/null >&2

# build PRESET [TARGET...]: silent when there is nothing to do. Callers may run at the same time.
build() (
  preset=$1
  shift
  cd "$root"
  mkdir -p "build/$preset"
  exec 9<"build/$preset"
  flock 9
  [[ -e build/$preset/build.ninja ]] || cmake --preset "$preset"
  [[ $(ninja -C "build/$preset" -n "$@") == *"no work to do"* ]] || ninja -C "build/$preset" "$@"
) </dev/null >&2
