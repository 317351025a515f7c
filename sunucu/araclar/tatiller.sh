#!/usr/bin/env bash
# Renews sunucu/veri/tatiller.json from the date-holidays dataset at a pinned version.
# Usage: sunucu/araclar/tatiller.sh [first year] [last year]
set -euo pipefail
cd "$(dirname "$0")/../.."
SURUM=3.39.2
GECICI=$(mktemp -d)
trap 'rm -rf "$GECICI"' EXIT
cp sunucu/araclar/tatiller.mjs "$GECICI/"
(cd "$GECICI" && npm init -y >/dev/null && npm install --no-audit --no-fund --silent "date-holidays@$SURUM")
node "$GECICI/tatiller.mjs" "${1:-2020}" "${2:-2036}" "$PWD/sunucu/veri/tatiller.json" "$SURUM"
