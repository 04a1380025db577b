# Sourced by the scripts: the Debian packages they need, installed when missing.
# What building and running the game needs. `file` lets CPack ask dpkg-shlibdeps for the
# package's versioned Depends, so that a package made after scripts/run is right.
UNLIT_PACKAGES="build-essential cmake ninja-build pkg-config file
 libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
 libpugixml-dev libfmt-dev zlib1g-dev libpng-dev libfreetype-dev libfontconfig-dev fonts-wqy-microhei"
# What scripts/test needs beyond the game: the test and benchmark libraries, OpenSSL (the
# cipher's reference), an X server for the window tests and Mesa's OpenGL for those on a GPU,
# the package check's tools and the formatter.
UNLIT_TEST_PACKAGES="libssl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth
 libgl1-mesa-dri dpkg-dev lintian desktop-file-utils appstream clang-format-14"
# What the browser build and its tests need (scripts/web).
UNLIT_WEB_PACKAGES="emscripten chromium python3-fonttools dpkg-dev"

unlit_missing_packages() { # extra packages...
  local missing=""
  for p in $UNLIT_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

# Installs the game's packages and the extra ones given, all in one apt-get call; without
# root, prints that one command and stops.
unlit_install_deps() { # extra packages...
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

# scripts/run and scripts/test build into the same folder with these same compile options, so
# that one after the other rebuilds nothing. (Whether the tests and benchmarks are configured
# changes no compile option.)
UNLIT_BUILD_OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNLIT_WERROR=ON)

unlit_configure() { # build dir, extra cmake args...
  local dir=$1; shift
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$UNLIT_ROOT" -B "$dir" "${gen[@]}" "${UNLIT_BUILD_OPTIONS[@]}" "$@" || exit 1
  else
    cmake -S "$UNLIT_ROOT" -B "$dir" "${UNLIT_BUILD_OPTIONS[@]}" "$@" >/dev/null || exit 1
  fi
}

unlit_build() { # build dir, targets... (none: all)
  local dir=$1; shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}" || exit 1
}
