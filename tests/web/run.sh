#!/usr/bin/env bash
# The browser version's tests: the page in headless Chromium, and the
# automation examples under node against the desktop build. Run by
# ./run.sh web-test after tools/web/build.sh; needs chromium, node and npm.
#
#   FF_WEB_PORT   the port the page is served on for the tests (8724)
#   FF_WEB_DIR    the browser build's directory (build-web/)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
web="${FF_WEB_DIR:-$root/build-web}"
port="${FF_WEB_PORT:-8724}"

# playwright-core, at the version and hash package-lock.json pins (npm ci
# checks the hash of what it downloads); its install scripts do not run.
if [ ! -f "$here/node_modules/.package-lock.json" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund >&2)
fi

out="$web/test-output"
rm -rf "$out" && mkdir -p "$out"
/usr/bin/python3 "$root/tools/web/serve.py" --dir "$web/site" --port "$port" >"$out/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  grep -q "serving" "$out/serve.log" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || { cat "$out/serve.log" >&2; exit 1; }
  sleep 0.1
done

export FF_WEB_URL="http://127.0.0.1:$port/"
export FF_WEB_GAME="$web/game/fourfold.js"
export FF_DESKTOP_GAME="$web/host/fourfold"
export FF_WEB_OUT="$out"
export FF_EXAMPLES="$root/examples"
export FF_CHROMIUM="$(command -v chromium)"
# One test at a time: each starts a browser or two games of its own.
node --test --test-concurrency=1 "$here"/*.test.mjs
