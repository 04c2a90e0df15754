#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target critter-clinic
exec build/app/critter-clinic "$@"
