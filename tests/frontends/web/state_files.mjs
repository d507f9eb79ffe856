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

// Each fault: its name, how it is made from a good STATE, the runner's
// reason for refusing it and the window's message for it in a slot (%d the
// slot), as the program words them (src/common/console_texts.hpp).
export const STATE_FAULTS = [
    {
        fault: 'no bytes',
        make: () => Buffer.alloc(0),
        runner: 'empty: a file of no bytes',
        window: 'El estado %d está vacío',
    },
    {
        fault: 'its first 1,000 bytes only',
        make: (state) => Buffer.from(state.subarray(0, 1000)),
        runner: 'truncated: shorter than a saved state',
        window: 'El estado %d está incompleto',
    },
    {
        fault: 'a byte too many',
        make: (state) => Buffer.concat([state, Buffer.from([0])]),
        runner: 'longer than a saved state',
        window: 'El estado %d tiene bytes de más',
    },
    {
        fault: 'another magic text',
        make: (state) => Buffer.concat([Buffer.from('NOTASTAT'), state.subarray(8)]),
        runner: 'not a saved state',
        window: 'La ranura %d no guarda un estado',
    },
    {
        fault: 'a newer version',
        make: (state) => withField(state, VERSION_AT, Buffer.from(state).readUInt32LE(VERSION_AT) + 1),
        runner: 'saved by a newer version of the state format',
        window: 'El estado %d es de una versión más nueva',
    },
    {
        fault: 'a wrong length field',
        make: (state) => withField(state, LENGTH_AT, state.length + 1),
        runner: "damaged: its length field is not a saved state's length",
        window: 'El estado %d está dañado',
    },
    {
        fault: 'the CRC-32 of another ROM set',
        make: (state) => withField(state, ROM_SET_CRC_AT, ~Buffer.from(state).readUInt32LE(ROM_SET_CRC_AT)),
        runner: 'saved with another ROM set',
        window: 'El estado %d no es de este juego',
    },
    {
        fault: 'a memory byte changed',
        make: (state) => {
            const bytes = Buffer.from(state);
            bytes[MEMORY_AT + 0x100] ^= 0xff;
            return bytes;
        },
        runner: 'damaged: its CRC-32 or its values are wrong',
        window: 'El estado %d está dañado',
    },
];
