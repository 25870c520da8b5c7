#!/usr/bin/env bash
# Runs a program on a private D-Bus session bus with a Secret Service of its
# own, in a scratch home, so tests meet the real libsecret stack without
# touching the user's keyrings. There is no display, so nothing can prompt.
#
#   with-secret-service.sh keyring PROGRAM [ARGS...]
#       gnome-keyring with a login keyring created and unlocked for the run
#   with-secret-service.sh silent PROGRAM [ARGS...]
#       a process that owns the Secret Service's name and never answers
#
# The program sees QUILLMERE_SECURE_STORE=secret-service.
set -euo pipefail

mode=$1
shift

if [[ -z ${QUILLMERE_PRIVATE_BUS:-} ]]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/home" "$scratch/run"
  chmod 700 "$scratch/run"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
    HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" \
    XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config" \
    XDG_CACHE_HOME="$scratch/home/.cache" QUILLMERE_PRIVATE_BUS=1 \
    dbus-run-session -- "$0" "$mode" "$@" || status=$?
  exit "$status"
fi

case $mode in
  keyring)
    printf %s test-pass |
      gnome-keyring-daemon --foreground --unlock --components=secrets >"$XDG_RUNTIME_DIR/keyring.log" 2>&1 &
    ;;
  silent)
    /usr/bin/python3 -c '
import dbus, time
dbus.SessionBus().request_name("org.freedesktop.secrets", dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
time.sleep(3600)' >"$XDG_RUNTIME_DIR/silent.log" 2>&1 &
    ;;
  *)
    echo "with-secret-service.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
service=$!
trap 'kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true' EXIT

owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do
  owned && break
  sleep 0.1
done
if ! owned; then
  echo "with-secret-service.sh: the $mode Secret Service did not start" >&2
  cat "$XDG_RUNTIME_DIR"/*.log >&2 || true
  exit 1
fi

QUILLMERE_SECURE_STORE=secret-service "$@"
