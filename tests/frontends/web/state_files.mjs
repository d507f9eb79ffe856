// Damaged machine states made from a good one, for the refusals: the state
// is 65,589 bytes, little-endian, `TORVEXMS`, the format's version at 8, its
// length at 12, the ROM set's CRC-32 at 16, and the CRC-32 of all that
// comes before it in its last four bytes (docs/files.md).
import { crc32 } from 'node:zlib';

const VERSION_AT = 8, LENGTH_AT = 12, ROM_SET_CRC_AT = 16, MEMORY_AT = 20;

// A copy of STATE with the 32-bit field at AT set to VALUE, and its own
// CRC-32 written again, so that only the field is wrong.
function withField(state, at, value) {
    const bytes = Buffer.from(state);
    bytes.writeUInt32LE(value >>> 0, at);
    bytes.writeUInt32LE(crc32(bytes.subarray(0, bytes.length - 4)), bytes.length - 4);
    return bytes;
}

// Each fault: its name and how it is made from a good STATE.
export const STATE_FAULTS = [
    { fault: 'empty', make: () => Buffer.alloc(0) },
    { fault: 'truncated', make: (state) => Buffer.from(state.subarray(0, 1000)) },
    { fault: 'one byte too many', make: (state) => Buffer.concat([state, Buffer.from([0])]) },
    { fault: 'not a state', make: (state) => Buffer.concat([Buffer.from('NOTASTAT'), state.subarray(8)]) },
    { fault: 'a newer version', make: (state) => withField(state, VERSION_AT, Buffer.from(state).readUInt32LE(VERSION_AT) + 1) },
    { fault: 'a wrong length field', make: (state) => withField(state, LENGTH_AT, state.length + 1) },
    { fault: 'another ROM set', make: (state) => withField(state, ROM_SET_CRC_AT, ~Buffer.from(state).readUInt32LE(ROM_SET_CRC_AT)) },
    {
        fault: 'a damaged memory byte',
        make: (state) => {
            const bytes = Buffer.from(state);
            bytes[MEMORY_AT + 0x100] ^= 0xff;
            return bytes;
        },
    },
];
