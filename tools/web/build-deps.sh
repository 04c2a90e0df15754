#!/usr/bin/env bash
# Builds the libraries the browser build links, once, into a prefix under the cache folder
# given as $1: SDL2, FreeType, SDL2_ttf, SDL2_mixer (Ogg Vorbis through stb_vorbis), Box2D and
# SQLite, each from Debian's own source package, compiled with emscripten as static libraries.
# The navigation package comes from npm. A library whose stamp file exists is not built again;
# remove the cache folder to start over.
set -euo pipefail

cache="$1"
prefix="$cache/prefix"
src="$cache/src"
stamps="$cache/stamps"
jobs="${CRITTER_WEB_JOBS:-$(nproc)}"
mkdir -p "$prefix" "$src" "$stamps"

# --- Debian source packages, through an apt setup of our own ----------------------------------
# The machine's apt lists stay as they are: a private list folder holds the deb-src entries,
# made from the machine's own deb entries (same mirrors, same keys).
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache=$apt_dir/cache"
          -o "Debug::NoLocking=1" -q)

fetch_sources() {
  [ -f "$stamps/sources" ] && return
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$apt_dir/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  echo "web deps: fetching Debian source packages"
  apt-get "${apt_opts[@]}" update
  (cd "$src" && apt-get "${apt_opts[@]}" source libsdl2 freetype libsdl2-ttf libsdl2-mixer box2d \
    sqlite3)
  touch "$stamps/sources"
}

# The unpacked tree of a source package ("libsdl2" -> $src/libsdl2-2.26.5+dfsg).
tree_of() {
  find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1
}

cmake_build() {  # name source-dir cmake-args...
  local name="$1" dir="$2"
  shift 2
  [ -f "$stamps/$name" ] && return
  echo "web deps: building $name"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build-$name.log"
  cmake --build "$cache/build/$name" --parallel "$jobs" >>"$cache/build-$name.log"
  cmake --install "$cache/build/$name" >>"$cache/build-$name.log"
  touch "$stamps/$name"
}

fetch_sources

cmake_build sdl2 "$(tree_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF

cmake_build freetype "$(tree_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_build sdl2_ttf "$(tree_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF

cmake_build sdl2_mixer "$(tree_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF

cmake_build box2d "$(tree_of box2d)" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF \
  -DBOX2D_BUILD_DOCS=OFF

# SQLite's Debian tree builds with autotools; the amalgamation is one file, compiled directly.
# Without threads in the page the stores' connections never share a thread; the game picks a
# rollback journal there (see StorageSync), so the log's shared memory is never needed.
build_sqlite() {
  [ -f "$stamps/sqlite" ] && return
  echo "web deps: building sqlite"
  local dir amalgamation
  dir="$(tree_of sqlite3)"
  amalgamation="$(find "$dir" -name sqlite3.c -path '*amalgamation*' | head -1)"
  if [ -z "$amalgamation" ]; then
    (cd "$dir" && ./configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
    amalgamation="$dir/sqlite3.c"
  fi
  mkdir -p "$cache/build/sqlite" "$prefix/include" "$prefix/lib"
  emcc -O2 -c "$amalgamation" -o "$cache/build/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o"
  cp "$(dirname "$amalgamation")/sqlite3.h" "$prefix/include/"
  touch "$stamps/sqlite"
}
build_sqlite

# The navigation library: a WebAssembly build of Recast/Detour with a JavaScript interface.
if [ ! -f "$stamps/recast" ]; then
  echo "web deps: installing @recast-navigation/wasm from npm"
  mkdir -p "$cache/npm"
  (cd "$cache/npm" && [ -f package.json ] || echo '{"private": true}' >"$cache/npm/package.json")
  npm install --prefix "$cache/npm" --no-audit --no-fund "@recast-navigation/wasm@0.44.0" \
    playwright-core@1 >/dev/null
  touch "$stamps/recast"
fi
echo "web deps: ready in $prefix"
