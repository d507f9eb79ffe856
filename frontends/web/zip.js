// A ROM set's .zip read in the page, as the program reads one with libzip
// (services/session/rom_zip.cpp): its central directory, each member that
// holds a ROM (which ROM a name holds is the core's rule: at the top level
// or inside one folder, any case, never outside the archive) refused
// before it is inflated when it declares more than a ROM holds, its data
// inflated with the browser's DecompressionStream('deflate-raw') into at
// most one byte more than it declares, and then its size and CRC checked.
import { crc32 } from './crc32.js';

const ROM_BYTES_MOST = 65536;
const END_OF_DIRECTORY = 0x06054b50;
const DIRECTORY_ENTRY = 0x02014b50;
const LOCAL_HEADER = 0x04034b50;
const END_RECORD_BYTES = 22;
const COMMENT_MOST = 0xFFFF;
const STORED = 0;
const DEFLATED = 8;
const ENCRYPTED = 1;

// The members of the central directory, or null for what is not a .zip.
function directory(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const lowest = Math.max(0, bytes.length - END_RECORD_BYTES - COMMENT_MOST);
  let end = -1;
  for (let at = bytes.length - END_RECORD_BYTES; at >= lowest; --at) {
    if (view.getUint32(at, true) === END_OF_DIRECTORY) {
      end = at;
      break;
    }
  }
  if (end < 0) return null;
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  const members = [];
  const names = new TextDecoder();
  for (let i = 0; i < count; ++i) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== DIRECTORY_ENTRY) return null;
    const nameLength = view.getUint16(at + 28, true);
    if (at + 46 + nameLength > bytes.length) return null;
    members.push({
      flags: view.getUint16(at + 8, true),
      method: view.getUint16(at + 10, true),
      crc: view.getUint32(at + 16, true),
      packed: view.getUint32(at + 20, true),
      size: view.getUint32(at + 24, true),
      local: view.getUint32(at + 42, true),
      name: names.decode(bytes.subarray(at + 46, at + 46 + nameLength)),
    });
    at += 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
  }
  return members;
}

// The member's packed data, or null when its local header is not there.
function packedData(bytes, member) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const at = member.local;
  if (at + 30 > bytes.length || view.getUint32(at, true) !== LOCAL_HEADER) return null;
  const start = at + 30 + view.getUint16(at + 26, true) + view.getUint16(at + 28, true);
  if (start + member.packed > bytes.length) return null;
  return bytes.subarray(start, start + member.packed);
}

// Inflates at most LIMIT bytes: the bytes, or null when the data are
// damaged or inflate past the limit (the rest never inflated).
async function inflate(packed, limit) {
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  const reader = stream.getReader();
  const out = new Uint8Array(limit);
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (total + value.length > limit) {
        reader.cancel().catch(() => {});
        return null;
      }
      out.set(value, total);
      total += value.length;
    }
  } catch {
    return null;
  }
  return out.subarray(0, total);
}

// The member's bytes, or null when it is damaged.
async function memberBytes(bytes, member) {
  if (member.flags & ENCRYPTED) return null;
  const packed = packedData(bytes, member);
  if (packed === null) return null;
  let data;
  if (member.method === STORED) data = packed;
  else if (member.method === DEFLATED) data = await inflate(packed, member.size + 1);
  else return null;
  if (data === null || data.length !== member.size || crc32(data) !== member.crc) return null;
  return data;
}

// Reads the archive's ROMs into SET (romIndex(name) gives the ROM a name
// holds, or -1; the first member of a ROM is taken, as libzip finds it):
// each as set.bytes(index, data), set.tooLarge(index, size) or
// set.damaged(index). False when the bytes are not a .zip.
export async function readRomZip(bytes, romIndex, set) {
  const members = directory(bytes);
  if (members === null) return false;
  const taken = new Set();
  for (const member of members) {
    const index = romIndex(member.name);
    if (index < 0 || taken.has(index)) continue;
    taken.add(index);
    if (member.size > ROM_BYTES_MOST) {
      set.tooLarge(index, member.size);
      continue;
    }
    const data = await memberBytes(bytes, member);
    if (data === null) set.damaged(index);
    else set.bytes(index, data);
  }
  return true;
}
