// A .zip of a folder's files, written by the test itself: each member
// deflated, with its CRC-32, under PREFIX (a folder inside the archive, or
// none), and the central directory after them. The member named DAMAGED
// has a byte of its data changed after its CRC-32 was taken.
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { crc32, deflateRawSync } from 'node:zlib';

const DEFLATE = 8;
const VERSION = 20;  // 2.0: deflate

function header(size, fields) {
    const bytes = Buffer.alloc(size);
    let at = 0;
    for (const [width, value] of fields) {
        if (width === 4) bytes.writeUInt32LE(value >>> 0, at);
        else bytes.writeUInt16LE(value, at);
        at += width;
    }
    return bytes;
}

export async function zipFolder(folder, zipPath, { prefix = '', damaged } = {}) {
    const locals = [];
    const centrals = [];
    let offset = 0;
    for (const name of (await readdir(folder)).sort()) {
        const data = await readFile(join(folder, name));
        const packed = deflateRawSync(data);
        const path = Buffer.from(prefix + name);
        const crc = crc32(data);
        if (name === damaged) packed[packed.length >> 1] ^= 0xff;
        const common = [[2, 0], [2, DEFLATE], [2, 0], [2, 0x21], [4, crc], [4, packed.length], [4, data.length], [2, path.length], [2, 0]];
        locals.push(header(30, [[4, 0x04034b50], [2, VERSION], ...common]), path, packed);
        centrals.push(header(46, [[4, 0x02014b50], [2, VERSION], [2, VERSION], ...common, [2, 0], [2, 0], [2, 0], [4, 0], [4, offset]]), path);
        offset += 30 + path.length + packed.length;
    }
    const directory = Buffer.concat(centrals);
    const end = header(22, [[4, 0x06054b50], [2, 0], [2, 0], [2, centrals.length / 2], [2, centrals.length / 2],
        [4, directory.length], [4, offset], [2, 0]]);
    await writeFile(zipPath, Buffer.concat([...locals, directory, end]));
}
