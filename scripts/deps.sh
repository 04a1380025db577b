# Sourced by scripts/run and scripts/test: installs the Debian packages the build needs.
UNLIT_PACKAGES="build-essential g++ cmake ninja-build pkg-config git
 libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
 libpugixml-dev libfmt-dev libssl-dev zlib1g-dev libpng-dev libfreetype-dev libfontconfig-dev
 libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-wqy-microhei"
# What scripts/test needs beyond the build: the package check's tools and the formatter.
UNLIT_CHECK_PACKAGES="dpkg-dev file lintian desktop-file-utils appstream clang-format-14"

unlit_missing_packages() { # extra packages...
  local missing=""
  for p in $UNLIT_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

unlit_install_deps() { # extra packages, e.g. the clang toolchain...
  local missing
  if ! command -v dpkg-query >/dev/null; then
    echo "Not a Debian system: install the equivalents of$UNLIT_PACKAGES $*" >&2
    return 0
  fi
  missing=$(unlit_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q && apt-get install -y -q --no-install-recommends $missing || {
      echo "apt-get failed" >&2; exit 1; }
  else
    echo "Missing packages. Run this once, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends$missing" >&2
    exit 1
  fi
}

# scripts/run and scripts/test build into the same folder with these same options, so that one
# after the other rebuilds nothing.
UNLIT_BUILD_OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNLIT_WERROR=ON)

unlit_configure_build() { # build dir, extra cmake args...
  local dir=$1; shift
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$UNLIT_ROOT" -B "$dir" "${gen[@]}" "$@" || exit 1
  else
    cmake -S "$UNLIT_ROOT" -B "$dir" "$@" >/dev/null || exit 1
  fi
  cmake --build "$dir" -j "$(nproc)" || exit 1
}
