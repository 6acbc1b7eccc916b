// Reads the 8-bit RGB and RGBA PNG files Chromium's screenshots are, into RGBA pixels, and
// tells whether a frame shows a picture rather than one flat colour.
import zlib from 'node:zlib';

const kSignature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// {width, height, rgba: Uint8Array}; throws on anything but 8-bit RGB / RGBA, non-interlaced.
export function decodePng(file) {
  if (!file.subarray(0, 8).equals(kSignature))
    throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      channels = colour === 6 ? 4 : colour === 2 ? 3 : 0;
      if (depth !== 8 || channels === 0 || interlace !== 0)
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${colour}, interlace ${interlace})`);
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[out + x - channels] : 0;
      const b = y > 0 ? pixels[out - stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[out - stride + x - channels] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      if (predictor === undefined)
        throw new Error(`bad PNG filter ${filter} on line ${y}`);
      pixels[out + x] = (line[x] + predictor) & 255;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    for (let k = 0; k < 3; ++k)
      rgba[i * 4 + k] = pixels[i * channels + k];
    rgba[i * 4 + 3] = channels === 4 ? pixels[i * channels + 3] : 255;
  }
  return {width, height, rgba};
}

// What a frame holds: how many colours (to 5 bits a channel) and the share of the commonest.
export function frameVariety(image) {
  const counts = new Map();
  const pixels = image.width * image.height;
  for (let i = 0; i < pixels; ++i) {
    const r = image.rgba[i * 4] >> 3, g = image.rgba[i * 4 + 1] >> 3, b = image.rgba[i * 4 + 2] >> 3;
    const key = (r << 10) | (g << 5) | b;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let top = 0;
  for (const n of counts.values())
    top = Math.max(top, n);
  return {colours: counts.size, commonestShare: top / pixels};
}

// The share of pixels whose colour moved by more than `threshold` on any channel.
export function changedShare(a, b, threshold = 24) {
  if (a.width !== b.width || a.height !== b.height)
    return 1;
  let changed = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    for (let k = 0; k < 3; ++k) {
      if (Math.abs(a.rgba[i * 4 + k] - b.rgba[i * 4 + k]) > threshold) {
        ++changed;
        break;
      }
    }
  }
  return changed / (a.width * a.height);
}
