#!/usr/bin/env bash
# The program on the front end's development server, so front-end edits show
# without a rebuild; the server lives exactly as long as the program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/devserver
port=1420

# The executable still carries the embedded files, which need one front-end build.
[ -f frontend/dist/index.html ] || (cd frontend && npm run --silent build)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNEL_DEV_SERVER=ON \
  -DTARNEL_WITH_TESTS=OFF -DTARNEL_WITH_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"

listening() { (exec 3<>"/dev/tcp/localhost/$port") 2>/dev/null; }
if listening; then
  echo "dev: port $port is already in use; the window would trust whatever serves it" >&2
  exit 1
fi

# Its own process group, so npm and Vite end together.
(cd frontend && exec setsid npm run --silent dev </dev/null) &
server=$!
stop_server() {
  kill -TERM -- "-$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 130' INT TERM

for _ in $(seq 300); do
  listening && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "dev: the development server ended before listening on port $port" >&2
    exit 1
  fi
  sleep 0.1
done
listening || { echo "dev: nothing listens on port $port after 30 s" >&2; exit 1; }
"./$build/tarnel" "$@"
