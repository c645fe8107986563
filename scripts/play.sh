#!/usr/bin/env bash
# The main job: installs what is needed and builds (scripts/setup.sh), then
# plays these roads with the desktop host on the sample pack, each against a
# fresh local test server on free loopback ports:
#   - the stored account: logo -> resource loading -> tap -> login -> home screen;
#   - a new player on a fresh writable folder: navigation -> channel login ->
#     session check -> server list -> nickname -> game login -> the whole
#     first-run tutorial -> the home screen with the tutorial over;
#   - the tutorial broken off at step 15 (the host closed) and started
#     again on the same device, from step 1 (no step is kept on the device);
#   - the returning player in the campaign (scripts/roads/campaign.txt),
#     among the behemoths (scripts/roads/bosses.txt), in the tower
#     (scripts/roads/tower-stages.txt), in the PvP arena
#     (scripts/roads/arena.txt), with the troop editor and the card
#     manager (scripts/roads/cards.txt) and in the card workshop: annex,
#     sale, compose, the catalogue and the shard exchange
#     (scripts/roads/annex-compose.txt), with the equipment bag
#     (scripts/roads/equipment.txt), with the item list and the mall
#     (scripts/roads/shop.txt), in an equipment store
#     (scripts/roads/store.txt), at the raffle pot
#     (scripts/roads/raffle.txt) and among friends, mail and the rankings
#     (scripts/roads/social.txt).
# Each road has a fresh local test server of its own.
# Exits 0 when every road was taken; otherwise says where each one stopped.
#   scripts/play.sh [build-dir]     SETUP=0 skips the set-up and build.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
if [ "${SETUP:-1}" != "0" ]; then
  "$here/scripts/setup.sh" "$build"
fi

host="$build/grailwick"
server="$build/tools/testserver/gw_testserver"
for program in "$host" "$server"; do
  [ -x "$program" ] || { echo "play: $program is missing; build first (scripts/setup.sh)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/grailwick-play.XXXXXX")
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
trap stop_server EXIT

# A fresh local test server for each road, so that no road depends on what
# another one did to the world. The server writes its ports file whole
# (renamed into place) before it answers anything.
start_server() {
  local name=$1
  rm -f "$work/ports.json"
  "$server" --gateway-port 0 --game-port 0 --login-port 0 --verify-port 0 \
    --ports-file "$work/ports.json" --profile returning --time-limit 600 >"$work/server-$name.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 300); do
    [ -s "$work/ports.json" ] && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
      echo "play: the local test server did not start:" >&2
      cat "$work/server-$name.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  [ -s "$work/ports.json" ] || { echo "play: the local test server wrote no ports file" >&2; exit 1; }
  echo "play: local test server on $(cat "$work/ports.json")"
}

# One road on its own server: the host's screen lines, then taken or where
# it stopped.
road() {
  local name=$1
  shift
  start_server "$name"
  echo "== $name"
  local taken=0
  "$host" --ports-file "$work/ports.json" --log "$work/$name.log" --screenshots "$work/$name-screens" "$@" || taken=$?
  stop_server
  if [ "$taken" -eq 0 ]; then
    echo "== $name: taken"
    return 0
  fi
  echo "== $name: stopped (the game's log: $work/$name.log; its last lines:)"
  tail -n 15 "$work/$name.log" | sed 's/^/   /'
  return 1
}

# A road in two host runs on one server and one device (the host closed
# between them): the second run's arguments follow "--".
road_twice() {
  local name=$1
  shift
  local first=()
  while [ "$1" != "--" ]; do first+=("$1"); shift; done
  shift
  start_server "$name"
  echo "== $name"
  local taken=0
  "$host" --ports-file "$work/ports.json" --log "$work/$name-1.log" --screenshots "$work/$name-1-screens" \
    "${first[@]}" || taken=$?
  if [ "$taken" -eq 0 ]; then
    "$host" --ports-file "$work/ports.json" --log "$work/$name-2.log" --screenshots "$work/$name-2-screens" "$@" \
      || taken=$?
  fi
  stop_server
  if [ "$taken" -eq 0 ]; then
    echo "== $name: taken"
    return 0
  fi
  echo "== $name: stopped (the game's logs: $work/$name-1.log, $work/$name-2.log)"
  return 1
}

status=0

# The stored account as an older build left it on the device: a named
# account with its password in clear (the login stores it protected).
mkdir -p "$work/stored-account"
cat >"$work/stored-account/settings.json" <<'SETTINGS'
{ "accoutForGrailwick": "veteran", "passwordForGrailwick": "veteran-pass", "macForGrailwick": false }
SETTINGS
road stored-account --writable "$work/stored-account" --script "$here/scripts/roads/stored-account.txt" || status=1

# A new player: a fresh writable folder and a channel account the server
# has never seen.
road new-player --writable "$work/new-player" --channel-uid "qv-new-$$" --channel-session "play-$$-$RANDOM" \
  --script "$here/scripts/roads/new-player.txt" || status=1

# The tutorial broken off at step 15 and started again on the same device.
road_twice tutorial-restart --writable "$work/tutorial-restart" --channel-uid "qv-restart-$$" \
  --channel-session "play-$$-$RANDOM" --script "$here/scripts/roads/tutorial-restart-1.txt" -- \
  --writable "$work/tutorial-restart" --channel-uid "qv-restart-$$" --channel-session "play-$$-$RANDOM" \
  --script "$here/scripts/roads/tutorial-restart-2.txt" || status=1

# The returning player on a device that has shown the home screen's
# one-time tips: in the campaign (a stage explored to its clear, through
# every bonus kind, and on to the next one), among the behemoths (fights, an
# awakening, a fight log, the rewards), in the tower (a floor boss with its
# stories before and after) and in the arena (duels, a skipped replay, the
# fight record).
for name in campaign bosses tower-stages arena cards annex-compose equipment shop store raffle social; do
  mkdir -p "$work/$name"
  cat >"$work/$name/settings.json" <<'SETTINGS'
{ "accoutForGrailwick": "veteran", "passwordForGrailwick": "veteran-pass", "macForGrailwick": false,
  "tutorialKeyFrist": true, "tutorialKeyEquip": true, "tutorialKeyStore1": true, "tutorialKeyStore2": true,
  "tutorialKeyStage": true }
SETTINGS
done
road campaign --writable "$work/campaign" --script "$here/scripts/roads/campaign.txt" || status=1
road bosses --writable "$work/bosses" --script "$here/scripts/roads/bosses.txt" || status=1
road tower-stages --writable "$work/tower-stages" --script "$here/scripts/roads/tower-stages.txt" || status=1
road arena --writable "$work/arena" --script "$here/scripts/roads/arena.txt" || status=1
road cards --writable "$work/cards" --script "$here/scripts/roads/cards.txt" || status=1
road annex-compose --writable "$work/annex-compose" --script "$here/scripts/roads/annex-compose.txt" || status=1
road equipment --writable "$work/equipment" --script "$here/scripts/roads/equipment.txt" || status=1
road shop --writable "$work/shop" --script "$here/scripts/roads/shop.txt" || status=1
road store --writable "$work/store" --script "$here/scripts/roads/store.txt" || status=1
road raffle --writable "$work/raffle" --script "$here/scripts/roads/raffle.txt" || status=1
road social --writable "$work/social" --script "$here/scripts/roads/social.txt" || status=1

stop_server
echo "play: logs, screenshots and the servers' logs in $work"
if [ "$status" -eq 0 ]; then
  echo "play: every road taken"
else
  echo "play: a road stopped short (see above)"
fi
exit "$status"
