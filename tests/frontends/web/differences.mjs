// Where two results part, said so that a failure shows it at once.

// The first pixel where two pictures ({width, height, rgba}) differ, or null.
export function pictureDifference(a, b) {
    if (a.width !== b.width || a.height !== b.height) return `${a.width} x ${a.height} against ${b.width} x ${b.height}`;
    for (let i = 0; i < a.rgba.length; ++i) {
        if (a.rgba[i] !== b.rgba[i]) {
            const pixel = i >> 2;
            const at = (p) => Array.from(p.rgba.subarray(pixel * 4, pixel * 4 + 4)).join(',');
            return `pixel (${pixel % a.width}, ${Math.floor(pixel / a.width)}): ${at(a)} against ${at(b)}`;
        }
    }
    return null;
}

// The first byte where two byte arrays differ, or null.
export function bytesDifference(a, b) {
    if (a.length !== b.length) return `${a.length} bytes against ${b.length}`;
    const at = a.findIndex((byte, i) => byte !== b[i]);
    return at < 0 ? null : `byte 0x${at.toString(16)}: 0x${a[at].toString(16)} against 0x${b[at].toString(16)}`;
}
