#!/usr/bin/env bash
# Builds the browser version of the game into build-web/: WebAssembly and WebGL 2, from the same
# sources as the desktop game. The libraries it links are built once (tools/web/build-deps.sh)
# into build-web-deps/ (or $CRITTER_WEB_DEPS) and reused by every later build.
#   tools/build-web.sh          # then: ./run.sh --web
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
deps="${CRITTER_WEB_DEPS:-$root/build-web-deps}"
out="$root/build-web"
stage="$out/stage"
export NODE_PATH=/usr/share/nodejs  # emscripten's optimiser runs on Debian's node modules

tools/install-deps.sh --web
tools/web/build-deps.sh "$deps"

# Header-only libraries and stb's headers, from the build machine's packages.
mkdir -p "$deps/prefix/include"
for dir in nlohmann tweeny stb; do ln -sfn "/usr/include/$dir" "$deps/prefix/include/$dir"; done

# What the page loads into its file system: the assets as the desktop has them, with each SVG
# picture rasterised to PNG here (the browser has no librsvg), and the CJK faces cut down to the
# characters the game shows.
rm -rf "$stage"
mkdir -p "$stage/assets/pictures" "$stage/fonts"
cp -r assets/layout assets/Music assets/Sound "$stage/assets/"
find assets -maxdepth 1 -name '*.json' -exec cp {} "$stage/assets/" \;
for dir in assets/*/; do
  case "$(basename "$dir")" in layout | Music | Sound | pictures) ;; *) cp -r "$dir" "$stage/assets/" ;; esac
done
tools/web/rasterise-pictures.sh assets/pictures "$stage/assets/pictures"
tools/web/subset-fonts.sh "$root" "$stage/fonts"

emcmake cmake -S app/web -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$deps/prefix" -DCMAKE_FIND_ROOT_PATH="$deps/prefix" \
  -DCRITTER_WEB_PREFIX="$deps/prefix" -DCRITTER_WEB_STAGE="$stage" \
  -DCRITTER_WEB_RECAST="$deps/npm/node_modules/@recast-navigation/wasm/dist" >/dev/null
cmake --build "$out" --parallel "${CRITTER_WEB_JOBS:-$(nproc)}"
echo "The browser build is in build-web/ (critter-clinic.html); ./run.sh --web serves it."
