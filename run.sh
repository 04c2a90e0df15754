#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the game. Extra arguments go to the game.
# ./run.sh --web [PORT] builds the browser version instead and serves it on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  # The browser build, served on this machine: open the address it prints.
  shift
  tools/build-web.sh
  exec node tools/web/serve.mjs build-web "$@"
fi
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target critter-clinic
exec build/app/critter-clinic "$@"
