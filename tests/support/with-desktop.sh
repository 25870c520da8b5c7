#!/usr/bin/env bash
# Runs a command on a private headless desktop: an Xvfb display of its own
# managed by openbox, a private system bus and a private session bus, with
# HOME and the XDG folders in a scratch folder that goes away afterwards.
# Everything started here ends when the command does.
#
# Where a piece is not installed the command still runs, and
# QUILLMERE_DESKTOP_MISSING names what is missing so that tests can skip
# with the reason. QUILLMERE_DBUSMOCK_PYTHON is a python3 that has dbusmock,
# or empty. QUILLMERE_PRIVATE_DESKTOP is set once the desktop is up.
set -uo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-desktop-XXXXXX")
pids=()
xvfb=""
openbox=""
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/tmp"
mkdir -m 700 "$scratch/run"
# TMPDIR too: what a crashed test leaves behind goes with the scratch folder.
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/config \
  XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache TMPDIR=$scratch/tmp
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_ID DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS

missing=()
for tool in Xvfb openbox xprop xdotool dbus-daemon dbus-run-session; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
export QUILLMERE_DBUSMOCK_PYTHON=""
# The distribution's interpreter first: that is where python3-dbusmock installs.
for python in /usr/bin/python3 python3; do
  if "$python" -c 'import dbusmock' 2>/dev/null; then
    QUILLMERE_DBUSMOCK_PYTHON=$python
    break
  fi
done
if ((${#missing[@]})); then
  export QUILLMERE_DESKTOP_MISSING="not installed: ${missing[*]}"
  "$@"
  exit $?
fi

# Reads the first line a background process writes to a pipe, with a time-out.
first_line() {
  local line
  read -r -t 10 line <"$1" && echo "$line"
}

# Starts Xvfb on a display it picks itself and openbox on it. An Xvfb can
# name a display and then find another server's lock there and quit (two
# starting at once, or one dying next door), so a failed start is retried.
start_desktop() {
  rm -f "$scratch/display"
  mkfifo "$scratch/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb=$!
  pids+=($xvfb)
  local number
  number=$(first_line "$scratch/display") || return 1
  export DISPLAY=:$number
  openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  openbox=$!
  pids+=($openbox)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$xvfb" "$openbox" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

for attempt in 1 2 3; do
  start_desktop && break
  kill "$xvfb" "$openbox" 2>/dev/null
  if ((attempt == 3)); then
    echo "the private desktop did not start:" >&2
    cat "$scratch/xvfb.log" "$scratch/openbox.log" >&2
    exit 1
  fi
done

mkfifo "$scratch/system-bus"
dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork --print-address=3 3>"$scratch/system-bus" \
  2>"$scratch/system-bus.log" &
pids+=($!)
DBUS_SYSTEM_BUS_ADDRESS=$(first_line "$scratch/system-bus") || exit 1
export DBUS_SYSTEM_BUS_ADDRESS

export QUILLMERE_PRIVATE_DESKTOP=1
dbus-run-session -- "$@"
