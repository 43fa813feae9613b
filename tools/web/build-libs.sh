#!/usr/bin/env bash
# Builds the libraries of the web build with emscripten from Debian's own source packages, into a
# cache outside the clone, and prints the cache's prefix (the folder CMake's toolchain is given).
#
#   tools/web/build-libs.sh [--print-prefix]
#
# The prefix is ${SNACK_WEB_CACHE:-~/.cache/snackstand/web}/<recipe hash>: the hash covers this
# script and emcc's version, so a changed recipe builds a fresh prefix and a machine builds each
# recipe once. Older prefixes are left for `rm -rf` (about 12 MB each). --print-prefix prints where it would be and builds nothing.
#
# Sources come from `apt-get source` with a private apt state under the cache: its source lines
# are the machine's own apt sources (same archives, suites and keys) with the type deb-src, so no
# host name is written here and the system's apt configuration is left alone. Each library is
# built static, without the parts the game does not use (see the flags of each step).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache_root="${SNACK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/snackstand/web}"
jobs="${JOBS:-3}"

# Emscripten 3.1.6's tools run on the machine's node: they need Debian's acorn, and node 20's
# fetch breaks its output and the autotools checks.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch

recipe_hash() {
  { cat "$0"; emcc --version 2>/dev/null | head -1; } | sha256sum | cut -c1-16
}

prefix="$cache_root/$(recipe_hash)"
if [ "${1:-}" = "--print-prefix" ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

command -v emcc >/dev/null || { echo "build-libs: emcc not found (Debian's emscripten package)" >&2; exit 1; }
work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d" "$work/src"
log="$work/build.log"
echo "build-libs: building the web libraries into $prefix (log: $log)" >&2

# --- Sources -------------------------------------------------------------------------------
# deb lines of the machine's sources, as deb-src: one-line files and deb822 stanzas (an
# "Enabled: no" stanza stays off).
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$f"
  done
} > "$work/apt/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS = ""; ORS = "" }
       /(^|\n)Enabled:[ \t]*no/ { next }
       {
         out = ""; ok = 0; n = split($0, lines, "\n")
         for (i = 1; i <= n; i++) {
           line = lines[i]
           if (line ~ /^#/) continue
           if (line ~ /^Types:/) { if (line !~ /[ \t]deb([ \t]|$)/) { ok = 0; break }; line = "Types: deb-src"; ok = 1 }
           out = out line "\n"
         }
         if (ok) print out "\n"
       }' "$f" > "$work/apt/sources.list.d/$(basename "$f")"
done
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
          -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o Debug::NoLocking=1)
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)  # the cache may be in root's home

packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d sqlite3 nlohmann-json3 googletest)
# A source that has no deb-src index (a third-party archive) only warns; a missing package fails below.
apt-get "${apt_opts[@]}" update >>"$log" 2>&1 || echo "build-libs: some source indexes did not update (see $log)" >&2
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only "${packages[@]}" >>"$log" 2>&1) ||
  { echo "build-libs: apt-get source failed; the machine's apt sources must carry these packages: ${packages[*]} (see $log)" >&2; exit 1; }
for dsc in "$work/src"/*.dsc; do
  (cd "$work/src" && dpkg-source -x "$dsc" >>"$log" 2>&1)
done
src() { ls -d "$work/src/$1"-[0-9]*/ | head -1; }

# --- Builds --------------------------------------------------------------------------------
flags="-O2"
cmake_lib() {  # name source-dir cmake-options...
  local name="$1" dir="$2"
  shift 2
  echo "build-libs: $name" >&2
  emcmake cmake -S "$dir" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" "$@" >>"$log" 2>&1
  cmake --build "$work/build/$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$work/build/$name" >>"$log" 2>&1
}

cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# The art is SVG (SDL2_image's own rasterizer); PNG through stb_image, screenshots through miniz.
cmake_lib sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# Every sound is Ogg Vorbis or WAV: stb_vorbis, which needs no libogg (whose CMake build fails
# under emscripten).
cmake_lib sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
cmake_lib box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib nlohmann_json "$(src nlohmann-json3)" -DJSON_BuildTests=OFF
# The engine tests throw and catch: the test framework is built with exceptions too.
cmake_lib googletest "$(src googletest)" -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions

# SQLite: the amalgamation is generated on the host (its generators are C and Tcl programs), then
# compiled for the browser: one thread, no extension loading. The rest of the options are SQLite's
# defaults, so the store behaves as it does natively.
echo "build-libs: sqlite3" >&2
sqlite_src="$(src sqlite3)"
mkdir -p "$work/build/sqlite3"
(cd "$work/build/sqlite3" && "$sqlite_src/configure" --disable-tcl >>"$log" 2>&1 && make sqlite3.c >>"$log" 2>&1)
mkdir -p "$prefix/include" "$prefix/lib"
emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$work/build/sqlite3/sqlite3.c" \
  -o "$work/build/sqlite3/sqlite3.o" >>"$log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite3/sqlite3.o"
cp "$work/build/sqlite3/sqlite3.h" "$work/build/sqlite3/sqlite3ext.h" "$prefix/include/"

cp "$log" "$prefix/build.log"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
