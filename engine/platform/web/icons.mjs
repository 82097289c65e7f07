// Draws the page's icons: a ship seen from above (a swept arrowhead with an engine glow) on the
// page's night blue, as PNG files at the sizes the web app manifest names, and the favicon. Run by
// the web build: node icons.mjs <folder>. Each pixel is sampled 4 x 4 times, so edges are smooth.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// The picture on a 1 x 1 square, y down: background, then shapes in order, each a polygon or disc.
const background = [5, 6, 13];
const shapes = [
  { color: [111, 134, 201], polygon: [[0.5, 0.12], [0.82, 0.84], [0.5, 0.68], [0.18, 0.84]] },  // hull
  { color: [223, 230, 245], polygon: [[0.5, 0.3], [0.6, 0.56], [0.5, 0.52], [0.4, 0.56]] },     // canopy
  { color: [255, 190, 80], disc: [0.5, 0.76, 0.06] },                                           // engine
];

function inside(shape, x, y) {
  if (shape.disc) {
    const [cx, cy, r] = shape.disc;
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
  }
  let odd = false;
  const p = shape.polygon;
  for (let i = 0, j = p.length - 1; i < p.length; j = i++) {
    if ((p[i][1] > y) !== (p[j][1] > y) && x < ((p[j][0] - p[i][0]) * (y - p[i][1])) / (p[j][1] - p[i][1]) + p[i][0])
      odd = !odd;
  }
  return odd;
}

function crcTable() {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
}
const crcs = crcTable();
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcs[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(kind, body) {
  const out = Buffer.alloc(12 + body.length);
  out.writeUInt32BE(body.length, 0);
  out.write(kind, 4, 'latin1');
  body.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + body.length)), 8 + body.length);
  return out;
}

export function drawIcon(size) {
  const rows = Buffer.alloc(size * (1 + size * 3));
  const samples = 4;
  for (let y = 0; y < size; ++y) {
    rows[y * (1 + size * 3)] = 0;  // no row filter
    for (let x = 0; x < size; ++x) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < samples; ++sy)
        for (let sx = 0; sx < samples; ++sx) {
          const u = (x + (sx + 0.5) / samples) / size, v = (y + (sy + 0.5) / samples) / size;
          let color = background;
          for (const s of shapes) if (inside(s, u, v)) color = s.color;
          for (let c = 0; c < 3; ++c) sum[c] += color[c];
        }
      for (let c = 0; c < 3; ++c) rows[y * (1 + size * 3) + 1 + x * 3 + c] = Math.round(sum[c] / samples ** 2);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const folder = process.argv[2];
if (folder) {
  for (const [name, size] of [['icon-192.png', 192], ['icon-512.png', 512], ['favicon.png', 32]])
    fs.writeFileSync(path.join(folder, name), drawIcon(size));
}
