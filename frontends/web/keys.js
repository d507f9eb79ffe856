// The browser's keys and gamepads as the program's poll reads them: each
// KeyboardEvent.code by its scan code of PC set 1 (the window's key table,
// services/input/keys.hpp and keyboard_keys.hpp), Alt and Ctrl as the
// modifiers; a gamepad of the standard mapping as a joystick: the D-pad
// or the left stick for the directions, buttons 0 to 7 as buttons 1 to 8.
// Esc (the window's quit), F11 and F12 stay the browser's.
const SCAN_CODES = {
  Digit1: 0x02, Digit2: 0x03, Digit3: 0x04, Digit4: 0x05, Digit5: 0x06, Digit6: 0x07,
  Digit7: 0x08, Digit8: 0x09, Digit9: 0x0A, Digit0: 0x0B, Minus: 0x0C, Equal: 0x0D,
  Backspace: 0x0E, Tab: 0x0F,
  KeyQ: 0x10, KeyW: 0x11, KeyE: 0x12, KeyR: 0x13, KeyT: 0x14, KeyY: 0x15, KeyU: 0x16,
  KeyI: 0x17, KeyO: 0x18, KeyP: 0x19, BracketLeft: 0x1A, BracketRight: 0x1B, Enter: 0x1C,
  KeyA: 0x1E, KeyS: 0x1F, KeyD: 0x20, KeyF: 0x21, KeyG: 0x22, KeyH: 0x23, KeyJ: 0x24,
  KeyK: 0x25, KeyL: 0x26, Semicolon: 0x27, Quote: 0x28, Backquote: 0x29, ShiftLeft: 0x2A,
  Backslash: 0x2B, KeyZ: 0x2C, KeyX: 0x2D, KeyC: 0x2E, KeyV: 0x2F, KeyB: 0x30, KeyN: 0x31,
  KeyM: 0x32, Comma: 0x33, Period: 0x34, Slash: 0x35, ShiftRight: 0x36,
  NumpadMultiply: 0x37, Space: 0x39,
  F1: 0x3B, F2: 0x3C, F3: 0x3D, F4: 0x3E, F5: 0x3F, F6: 0x40, F7: 0x41, F8: 0x42,
  F9: 0x43, F10: 0x44,
  Numpad7: 0x47, ArrowUp: 0x48, Numpad9: 0x49, NumpadSubtract: 0x4A, ArrowLeft: 0x4B,
  Numpad5: 0x4C, ArrowRight: 0x4D, NumpadAdd: 0x4E, Numpad1: 0x4F, ArrowDown: 0x50,
  Numpad3: 0x51, Numpad0: 0x52, NumpadDecimal: 0x53,
  // The keypad's 8, 4, 6 and 2 (PAD_8 ... of the settings file), apart from the cursor keys.
  Numpad8: 0xC8, Numpad4: 0xCB, Numpad6: 0xCD, Numpad2: 0xD0,
  NumpadEnter: 0x9C, NumpadDivide: 0xB5, Home: 0xC7, PageUp: 0xC9, End: 0xCF,
  PageDown: 0xD1, Insert: 0xD2, Delete: 0xD3,
};

// The scan code of a key event's key, or 0 for a key the poll does not read.
export function scanCodeOf(event) {
  return SCAN_CODES[event.code] ?? 0;
}

export function isModifier(event) {
  return event.code.startsWith('Alt') || event.code.startsWith('Control');
}

const STICK = 0.5;
const DIRECTIONS = [[14, 0, -1], [15, 0, 1], [12, 1, -1], [13, 1, 1]];  // left, right, up, down
const BUTTONS = 8;

// The inputs of a gamepad, a bit each as the program's joystick holds them.
export function gamepadInputs(pad) {
  let bits = 0;
  DIRECTIONS.forEach(([button, axis, sign], i) => {
    const pressed = pad.buttons[button]?.pressed || (pad.axes[axis] ?? 0) * sign > STICK;
    if (pressed) bits |= 1 << i;
  });
  for (let b = 0; b < BUTTONS; ++b) {
    if (pad.buttons[b]?.pressed) bits |= 1 << (DIRECTIONS.length + b);
  }
  return bits;
}
