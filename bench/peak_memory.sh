#!/usr/bin/env bash
# Peak resident memory of the window build beside a trivial GL window, under one Xvfb. Each
# round runs bench/gl_triangle_reference (the floor: window system, GL driver, C++ runtime)
# and then the game with the autopilot; with --meta also the game through the meta screens
# (tools/screens/native.json: shop, pets, wheel, chest room, offers). Prints each round, the
# medians, and where the game's memory sat at its largest sample (by mapping).
#   bench/peak_memory.sh [--build DIR] [--game EXE] [--rounds N] [--seconds S] [--meta]
# Defaults: build/, its app/digitrunner, 3 rounds, 30 s. --game measures another build of the
# game (an older commit's, say) beside this build's reference. Each game run gets a fresh
# data folder.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
GAME=""
ROUNDS=3
SECONDS_RUN=30
META=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD="$(realpath "$2")"; shift 2 ;;
    --game) GAME="$(realpath "$2")"; shift 2 ;;
    --rounds) ROUNDS="$2"; shift 2 ;;
    --seconds) SECONDS_RUN="$2"; shift 2 ;;
    --meta) META=1; shift ;;
    *) echo "usage: bench/peak_memory.sh [--build DIR] [--game EXE] [--rounds N] [--seconds S] [--meta]" >&2; exit 2 ;;
  esac
done
GAME="${GAME:-$BUILD/app/digitrunner}"
for exe in "$GAME" "$BUILD/bench/gl_triangle_reference"; do
  [ -x "$exe" ] || { echo "peak_memory: $exe is missing (ninja -C $BUILD digitrunner gl_triangle_reference)" >&2; exit 1; }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Everything below runs inside one X server, so every program meets the same one.
cat > "$WORK/rounds.sh" <<'EOF'
set -euo pipefail
BUILD="$1" ROOT="$2" WORK="$3" ROUNDS="$4" SECONDS_RUN="$5" META="$6" GAME="$7"

# Runs a program under /usr/bin/time, sampling its mappings each half second; prints the
# peak in kB and leaves the largest sample's mappings in $WORK/<label>.map.
measure() {
  local label="$1"; shift
  /usr/bin/time -f "%M" -o "$WORK/$label.peak" "$@" >/dev/null 2>"$WORK/$label.log" &
  local timer=$! pid="" best=0
  for _ in $(seq 50); do pid="$(pgrep -P "$timer" || true)"; [ -n "$pid" ] && break; sleep 0.1; done
  while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do
    local rss
    rss="$(awk '/^VmRSS:/{print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)"
    if [ "${rss:-0}" -gt "$best" ]; then
      best="$rss"
      awk '/^[0-9a-f]+-[0-9a-f]+ /{n=$6; if(n=="")n="[anonymous]"; sub(/.*\//,"",n)} /^Rss:/{r[n]+=$2}
           END{for(k in r) if(r[k]>=512) printf "%d %s\n", r[k], k}' "/proc/$pid/smaps" 2>/dev/null |
        sort -rn > "$WORK/$label.map.new" && mv "$WORK/$label.map.new" "$WORK/$label.map"
    fi
    sleep 0.5
  done
  wait "$timer" || { echo "peak_memory: $label exited with an error:" >&2; tail -5 "$WORK/$label.log" >&2; exit 1; }
  cat "$WORK/$label.peak"
}

for round in $(seq "$ROUNDS"); do
  ref="$(measure reference "$BUILD/bench/gl_triangle_reference" 5)"
  game="$(measure game "$GAME" --data-dir "$WORK/data-$round" --autopilot --max-seconds "$SECONDS_RUN")"
  meta="-"
  if [ "$META" = 1 ]; then
    meta="$(measure meta "$GAME" --seed 1 --data-dir "$WORK/meta-$round" --autopilot \
      --script "$ROOT/tools/screens/native.json")"
  fi
  echo "$round $ref $game $meta"
done
EOF

echo "peak resident memory, kB (reference: a GLFW window drawing one triangle, 5 s)"
printf "%-6s %10s %10s %10s %12s\n" round reference game "game-ref" "meta screens"
xvfb-run -a -s "-screen 0 1280x720x24" bash "$WORK/rounds.sh" "$BUILD" "$ROOT" "$WORK" "$ROUNDS" "$SECONDS_RUN" "$META" "$GAME" |
  tee "$WORK/rounds.txt" | while read -r round ref game meta; do
    printf "%-6s %10s %10s %10s %12s\n" "$round" "$ref" "$game" "$((game - ref))" "$meta"
  done
median() { sort -n | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : int((v[NR/2]+v[NR/2+1])/2)}'; }
ref="$(awk '{print $2}' "$WORK/rounds.txt" | median)"
game="$(awk '{print $3}' "$WORK/rounds.txt" | median)"
printf "%-6s %10s %10s %10s" median "$ref" "$game" "$((game - ref))"
if [ "$META" = 1 ]; then printf " %12s" "$(awk '{print $4}' "$WORK/rounds.txt" | median)"; fi
echo
awk -v g="$game" -v r="$ref" -v s="$SECONDS_RUN" 'BEGIN{printf "game (%s s): %.1f MB, reference: %.1f MB, the game above it: %.1f MB (1 MB = 1,000 kB here)\n", s, g/1000, r/1000, (g-r)/1000}'

echo
# The meta run's mappings when there is one: it is the larger.
shown=game
[ "$META" = 1 ] && shown=meta
echo "largest sample of the last round, kB by mapping ($shown run | reference):"
paste -d'|' <(head -12 "$WORK/$shown.map" | awk '{printf "%8d %-28s\n", $1, $2}') \
  <(head -12 "$WORK/reference.map" | awk '{printf " %8d %s\n", $1, $2}')
