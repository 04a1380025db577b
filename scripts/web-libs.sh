# Sourced by scripts/web: builds the libraries the game links, with emscripten, from Debian 12
# source packages, into a prefix outside the clone. The cache folder is named after a hash of
# this file and of the compiler, so a change to either builds afresh and nothing else does.
#
# The sources come through `apt-get source` with a temporary sources list made from the
# machine's own `deb` entries (as `deb-src`); the machine's apt configuration is not touched.

WEB_LIB_PACKAGES="zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer fmtlib pugixml"

web_libs_key() {
  { cat "${BASH_SOURCE[0]}"; emcc --version 2>/dev/null | head -1; } | sha256sum | cut -c1-12
}

web_libs_dir() {
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/unlit/web-$(web_libs_key)"
}

# The machine's deb entries, as deb-src stanzas (both the one-line and the deb822 forms).
web_src_sources() {
  local f line
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" } {
           n = split($0, l, "\n"); out = ""; deb = 0
           for (i = 1; i <= n; i++) {
             if (l[i] ~ /^Types:/) { if ((" " l[i] " ") ~ / deb /) deb = 1; l[i] = "Types: deb-src" }
             out = out l[i] "\n"
           }
           if (deb) print out }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    while read -r line; do
      case "$line" in
        deb\ *) echo "Types: deb-src"
                set -- ${line#deb }
                [ "${1#[}" != "$1" ] && shift  # options in brackets
                echo "URIs: $1"; echo "Suites: $2"; shift 2; echo "Components: $*"
                echo ;;
      esac
    done < "$f"
  done
}

web_fetch_sources() { # dest
  local dest=$1 apt
  apt=$(mktemp -d)
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  # Only the Debian archive's own suites: other vendors publish no source packages we use.
  web_src_sources | awk 'BEGIN { RS = ""; ORS = "\n\n" } /debian/' > "$apt/parts/unlit-src.sources"
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -q >"$apt/update.log" 2>&1 || { cat "$apt/update.log" >&2; return 1; }
  mkdir -p "$dest"
  # The newest version first; where a mirror lacks it (security updates often carry no
  # sources there), the release's own.
  local p
  for p in $WEB_LIB_PACKAGES; do
    (cd "$dest" && { apt-get "${opts[@]}" source -q "$p" || apt-get "${opts[@]}" source -q "$p/bookworm"; }) \
      >>"$apt/source.log" 2>&1 || { cat "$apt/source.log" >&2; return 1; }
  done
  rm -rf "$apt"
}

# $1: a glob of the unpacked source folder under the work folder.
web_src() { local d; for d in "$WORK"/$1; do [ -d "$d" ] && { echo "$d"; return; }; done; return 1; }

web_cmake() { # source dir, build name, cmake args...
  local src=$1 name=$2; shift 2
  emcmake cmake -S "$src" -B "$WORK/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2 -fexceptions" \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
    -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" \
    "$@" >"$WORK/$name.log" 2>&1 &&
  cmake --build "$WORK/build-$name" -j "$(nproc)" >>"$WORK/$name.log" 2>&1 &&
  cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 ||
    { tail -40 "$WORK/$name.log" >&2; echo "web: building $name failed (log: $WORK/$name.log)" >&2; return 1; }
}

web_build_libs() { # cache dir
  local cache=$1
  # emscripten's JS tools need Debian's acorn, which another node does not find alone.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  PREFIX="$cache/prefix"
  WORK="$cache.work"
  rm -rf "$cache" "$WORK"/build-*
  mkdir -p "$WORK" "$PREFIX/lib" "$PREFIX/include"
  # Sources fetched by an interrupted run are used again.
  if [ ! -f "$WORK/.fetched" ]; then
    echo "web: fetching the library sources (Debian source packages)"
    web_fetch_sources "$WORK" && touch "$WORK/.fetched" || return 1
  fi
  local src

  # zlib's CMake always adds a shared library: its sources make the static one directly.
  echo "web: zlib"
  src=$(web_src "zlib-*") || return 1
  (cd "$src" && for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
                          inffast inflate inftrees trees uncompr zutil; do
     emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$c.c" -o "$WORK/zlib-$c.o" || exit 1
   done && emar rcs "$PREFIX/lib/libz.a" "$WORK"/zlib-*.o && cp zlib.h zconf.h "$PREFIX/include/") ||
    return 1

  echo "web: libpng"
  src=$(web_src "libpng1.6-*") || return 1
  web_cmake "$src" png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON || return 1

  echo "web: freetype"
  src=$(web_src "freetype-*") || return 1
  # Only what the game's face needs: a TrueType face with its own hinting code (so the
  # auto-hinter is never asked for), drawn anti-aliased. The other drivers, renderers and
  # table readers would be downloaded and never run.
  printf 'FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )\n%s\n%s\n%s\n' \
    'FT_USE_MODULE( FT_Module_Class, sfnt_module_class )' \
    'FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )' \
    'FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )' > "$src/include/freetype/config/ftmodule.h"
  local option
  for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST \
                FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL \
                FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS \
                TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
    sed -i "s|^#define $option\$|/* #define $option */|" "$src/include/freetype/config/ftoption.h"
  done
  web_cmake "$src" freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON || return 1

  echo "web: SDL2 (a few minutes)"
  src=$(web_src "libsdl2-2*") || return 1
  # SDL's own conversions cover the encodings it is asked for (the mixer's tag reader); the C
  # library's would bring its tables of the legacy CJK encodings, over 100 KB.
  web_cmake "$src" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_SYSTEM_ICONV=OFF || return 1

  echo "web: SDL2_image, SDL2_ttf, SDL2_mixer"
  src=$(web_src "libsdl2-image-*") || return 1
  web_cmake "$src" sdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON || return 1
  src=$(web_src "libsdl2-ttf-*") || return 1
  web_cmake "$src" sdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF || return 1
  src=$(web_src "libsdl2-mixer-*") || return 1
  web_cmake "$src" sdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_WAVE=ON || return 1

  echo "web: fmt, pugixml, GoogleTest"
  src=$(web_src "fmtlib-*") || return 1
  web_cmake "$src" fmt -DFMT_TEST=OFF -DFMT_DOC=OFF || return 1
  src=$(web_src "pugixml-*") || return 1
  web_cmake "$src" pugixml -DPUGIXML_BUILD_TESTS=OFF || return 1
  web_cmake /usr/src/googletest gtest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON || return 1

  rm -rf "$WORK"
  touch "$PREFIX/.complete"
}
