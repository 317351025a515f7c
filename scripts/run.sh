#!/usr/bin/env bash
# Installs what is missing, builds, starts the local development server with demo data on a free
# loopback port and opens the program against it. AVELORA_SUNUCU set beforehand wins; with
# AVELORA_SUNUCU= (empty) the serverless view opens.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo

SUNUCU_PID=""
temizle() { [ -n "$SUNUCU_PID" ] && kill "$SUNUCU_PID" 2>/dev/null || true; }
trap temizle EXIT

if [ -z "${AVELORA_SUNUCU+x}" ] && [ -x build/sunucu/avelora-sunucu ]; then
  VERI="${AVELORA_VERI:-$HOME/.local/share/avelora-sunucu}"
  mkdir -p "$VERI"
  PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  TOHUM=()
  [ -e "$VERI/veri.sqlite" ] || TOHUM=(--tohum)
  build/sunucu/avelora-sunucu --port "$PORT" --veri "$VERI" "${TOHUM[@]}" &
  SUNUCU_PID=$!
  export AVELORA_SUNUCU="http://127.0.0.1:$PORT"
  for _ in $(seq 50); do
    curl -fsS "$AVELORA_SUNUCU/surum" >/dev/null 2>&1 && break
    sleep 0.1
  done
  [ -f "$VERI/demo.txt" ] && cat "$VERI/demo.txt"
fi
build/client/avelora "$@"
