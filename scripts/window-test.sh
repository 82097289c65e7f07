#!/usr/bin/env bash
# Starts the game in a real window under Xvfb, takes a screenshot and checks that it is not blank:
# more than 8 distinct colours among pixels sampled across the whole picture.
set -euo pipefail
game="${1:-build/release/starhaul}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene MainLevel --frames 90 --data-dir "$out" \
  --screenshot "$out/shot.png"
python3 - "$out/shot.png" <<'PY'
import struct, sys, zlib

data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
pos, idat = 8, b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR':
        width, height, depth, colour = struct.unpack('>IIBB', body[:10])
    elif kind == b'IDAT':
        idat += body
    pos += 12 + length
assert depth == 8 and colour in (2, 6), f'unexpected PNG format {depth}/{colour}'
channels = 3 if colour == 2 else 4
stride = width * channels
raw = zlib.decompress(idat)

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)

# Undo the per-row filters to get the real pixels back.
rows, previous = [], bytearray(stride)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, corner = previous[i], previous[i - channels] if i >= channels else 0
        line[i] = (line[i] + (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]) & 0xff
    rows.append(line)
    previous = line

samples = {bytes(rows[y][x * channels:x * channels + 3]) for y in range(0, height, 7) for x in range(0, width, 7)}
print(f'window test: {width}x{height}, {len(samples)} distinct sampled colours')
sys.exit(0 if len(samples) > 8 else 1)
PY

# One input script played in a window and headless takes the ship to the same place: the desktop
# steps the game at the same fixed 1/60 s as the headless run.
printf '0 key d down\n20 key d up\n30 key w down\n60 key w up\n70 key a down\n80 key a up\n' > "$out/fly.txt"
windowed="$(xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene MainLevel --frames 120 --data-dir "$out" \
  --script "$out/fly.txt" --screenshot "$out/fly.png" | grep '^ship position')"
headless="$("$game" --headless --scene MainLevel --frames 120 --data-dir "$out" --script "$out/fly.txt" |
  grep '^ship position')"
echo "window test: windowed $windowed, headless $headless"
[ "$windowed" = "$headless" ]

# The gamepad page's check: in a window the script's pad is an SDL virtual controller read through
# the game controller path; the captured rows and the written file match the headless run's.
checks="$(dirname "$0")/checks"
rm -rf "$out/pad-window" "$out/pad-headless"
padWindowed="$(xvfb-run -a -s "-screen 0 1280x720x24" "$game" --frames 90 --data-dir "$out/pad-window" \
  --script "$checks/gamepad-page.txt" --screenshot "$out/pad.png" | grep '^gamepad')"
padHeadless="$("$game" --headless --frames 90 --data-dir "$out/pad-headless" --script "$checks/gamepad-page.txt" |
  grep '^gamepad')"
echo "window test: gamepad page $(echo "$padWindowed" | tr '\n' ';')"
[ "$padWindowed" = "$padHeadless" ] && cmp -s "$out/pad-window/GamePad2.ini" "$out/pad-headless/GamePad2.ini"
