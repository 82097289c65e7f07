#!/usr/bin/env bash
# Starts the game in a real window under Xvfb, takes a screenshot and checks that it is not blank.
set -euo pipefail
game="${1:-build/release/starhaul}"
out="$(mktemp -d)"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene MainLevel --frames 90 --data-dir "$out" \
  --screenshot "$out/shot.png"
python3 - "$out/shot.png" <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
pos, idat, width, height = 8, b'', 0, 0
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR':
        width, height = struct.unpack('>II', body[:8])
    elif kind == b'IDAT':
        idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
distinct = len(set(raw[i:i + 3] for i in range(1, len(raw), 997)))
print(f'window test: {width}x{height}, {distinct} distinct sampled colours')
sys.exit(0 if distinct > 8 else 1)
PY
