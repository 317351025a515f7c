# Sourced by run.sh (and its test): starts the local development server with demo data on a free
# loopback port and prints the demo account once.
#
#   demo_sunucusu PROGRAM    sets SUNUCU_PID and exports AVELORA_SUNUCU
#
# The data folder is AVELORA_VERI (default ~/.local/share/avelora-sunucu). On the first start the
# server seeds the demo data and prints the account itself; later starts print the demo.txt it
# wrote then.
demo_sunucusu() {
  local program="$1"
  local veri="${AVELORA_VERI:-$HOME/.local/share/avelora-sunucu}"
  mkdir -p "$veri"
  local port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  local tohum=()
  [ -e "$veri/veri.sqlite" ] || tohum=(--tohum)
  "$program" --port "$port" --veri "$veri" "${tohum[@]}" &
  SUNUCU_PID=$!
  export AVELORA_SUNUCU="http://127.0.0.1:$port"
  for _ in $(seq 50); do
    curl -fsS "$AVELORA_SUNUCU/surum" >/dev/null 2>&1 && break
    sleep 0.1
  done
  if [ ${#tohum[@]} -eq 0 ] && [ -f "$veri/demo.txt" ]; then
    cat "$veri/demo.txt"
  fi
  return 0
}
