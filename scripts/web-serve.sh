#!/usr/bin/env bash
# Builds the browser version and serves build/web/ on this machine only (127.0.0.1), printing the
# page's address. Port: first argument, else 8080. The files are static: any web server does
# (README: playing on a phone).
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
bash scripts/web-build.sh
echo "Starhaul: http://127.0.0.1:$port/starhaul.html  (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
