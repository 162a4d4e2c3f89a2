// Reads the PNG files that the headless snapshots write (8-bit RGB, or
// palette colour at 1 to 8 bits a pixel, without interlacing) and those a
// browser's canvas writes (8-bit RGBA, opaque) into RGB bytes, rows top to
// bottom.
import { readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// The rows of bytes as stored, undoing each row's filter.
function unfilter(filtered, stride, height, bytesPerPixel, path) {
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = filtered[y * (stride + 1)];
    const line = filtered.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= bytesPerPixel ? rows[y * stride + x - bytesPerPixel] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = x >= bytesPerPixel && y > 0 ? rows[(y - 1) * stride + x - bytesPerPixel] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predictor === undefined) throw new Error(`${path}: unknown filter ${filter}`);
      rows[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return rows;
}

export function readPngRgb(path) {
  const file = readFileSync(path);
  let header = null;
  let palette = null;
  const compressed = [];
  for (let offset = 8; offset < file.length;) {
    const length = file.readUInt32BE(offset);
    const type = file.toString("latin1", offset + 4, offset + 8);
    const data = file.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      header = { width: data.readUInt32BE(0), height: data.readUInt32BE(4), depth: data[8], colourType: data[9] };
      if (data[12] !== 0) throw new Error(`${path}: interlaced`);
    } else if (type === "PLTE") {
      palette = data;
    } else if (type === "IDAT") {
      compressed.push(data);
    }
    offset += 12 + length;
  }
  const { width, height, depth, colourType } = header;
  const rgbColour = colourType === 2 && depth === 8;
  const rgbaColour = colourType === 6 && depth === 8;
  if (!rgbColour && !rgbaColour && !(colourType === 3 && palette)) {
    throw new Error(`${path}: neither 8-bit RGB(A) nor palette colour`);
  }
  const bitsPerPixel = rgbColour ? 24 : rgbaColour ? 32 : depth;
  const stride = Math.ceil((width * bitsPerPixel) / 8);
  const rows = unfilter(inflateSync(Buffer.concat(compressed)), stride, height, Math.ceil(bitsPerPixel / 8), path);
  if (rgbColour) return { width, height, rgb: rows };
  if (rgbaColour) {
    const rgb = Buffer.alloc(width * height * 3);
    for (let i = 0; i < width * height; ++i) {
      if (rows[4 * i + 3] !== 255) throw new Error(`${path}: pixel ${i} is not opaque`);
      rows.copy(rgb, 3 * i, 4 * i, 4 * i + 3);
    }
    return { width, height, rgb };
  }

  const rgb = Buffer.alloc(width * height * 3);
  const perByte = 8 / depth;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const byte = rows[y * stride + Math.floor(x / perByte)];
      const index = (byte >> ((perByte - 1 - (x % perByte)) * depth)) & ((1 << depth) - 1);
      palette.copy(rgb, (y * width + x) * 3, index * 3, index * 3 + 3);
    }
  }
  return { width, height, rgb };
}
