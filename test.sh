#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The browser build's tests (tests/web)
# run too where that build exists (tools/build-web.sh) and Chromium is installed; --web builds
# it first. A plain run never builds it: its libraries take long to build on a small machine.
set -euo pipefail
cd "$(dirname "$0")"
web=0
if [ "${1:-}" = "--web" ]; then web=1; fi
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)"
(cd build && SDL_AUDIODRIVER=dummy ctest --output-on-failure --parallel "$(nproc)")
if [ "$web" = 1 ] || { [ -f build-web/critter-clinic.html ] && command -v chromium >/dev/null; }; then
  tools/build-web.sh
  node --test tests/web/
fi
