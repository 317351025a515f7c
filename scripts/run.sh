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
  . scripts/demo_sunucusu.sh
  demo_sunucusu build/sunucu/avelora-sunucu
fi
build/client/avelora "$@"
