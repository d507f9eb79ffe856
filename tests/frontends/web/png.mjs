// Reads a PNG of 8-bit samples (palette, grey, RGB or RGBA, not interlaced)
// into RGBA pixels, as a canvas's getImageData gives them.
import { inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = { 0: 1, 2: 3, 3: 1, 6: 4 };

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The rows of DATA without their filters, BPP bytes a pixel.
function unfilter(data, width, height, bpp) {
    const stride = width * bpp;
    const out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = data[y * (stride + 1)];
        const line = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = y * stride;
        for (let x = 0; x < stride; ++x) {
            const left = x >= bpp ? out[row + x - bpp] : 0;
            const up = y > 0 ? out[row - stride + x] : 0;
            const upLeft = y > 0 && x >= bpp ? out[row - stride + x - bpp] : 0;
            const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
            if (predicted === undefined) throw new Error(`PNG: unknown row filter ${filter}`);
            out[row + x] = (line[x] + predicted) & 0xff;
        }
    }
    return out;
}

// {width, height, rgba: Uint8Array of width * height * 4}.
export function decodePng(bytes) {
    if (!bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error('PNG: no signature');
    let width = 0, height = 0, colourType = -1, palette = null;
    const idat = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            colourType = body[9];
            if (body[8] !== 8 || body[12] !== 0 || !(colourType in CHANNELS)) {
                throw new Error('PNG: only 8-bit samples, not interlaced');
            }
        } else if (type === 'PLTE') {
            palette = body;
        } else if (type === 'IDAT') {
            idat.push(body);
        }
        at += 12 + length;
    }
    const bpp = CHANNELS[colourType];
    const samples = unfilter(inflateSync(Buffer.concat(idat)), width, height, bpp);
    const rgba = new Uint8Array(width * height * 4);
    for (let i = 0; i < width * height; ++i) {
        const s = samples.subarray(i * bpp, i * bpp + bpp);
        const rgb = colourType === 3 ? palette.subarray(s[0] * 3, s[0] * 3 + 3) : colourType === 0 ? [s[0], s[0], s[0]] : s;
        rgba.set([rgb[0], rgb[1], rgb[2], colourType === 6 ? s[3] : 255], i * 4);
    }
    return { width, height, rgba };
}
