# Sourced by the timing scripts. A desktop session has a message bus; without one
# Qt's bus client tries to autolaunch one on every start, which no user's start-up
# pays: so the script runs again inside a session of its own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi

# start_xvfb WIDTHxHEIGHTxDEPTH: one X server for all runs, so its own start-up is
# not counted (-noreset: else a client that connects while the previous one leaves
# is now and then refused). Exports DISPLAY and a private XDG_RUNTIME_DIR, removed
# with the server at exit.
start_xvfb() {
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR
  XDG_RUNTIME_DIR=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset \
    3>"$XDG_RUNTIME_DIR/display" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
  for _ in $(seq 100); do [ -s "$XDG_RUNTIME_DIR/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$XDG_RUNTIME_DIR/display")
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
