// The runner's key scripts (`--keys`: lines `POLL KEY KEY ...`, each giving
// the keys held from that poll on, the run's first poll being 1; a line
// without keys releases all; `#` starts a comment) played into the page as
// real key events between its passes. The page reads the window's default
// keys by their KeyboardEvent.code, so a script names only those; Esc, F11
// and F12 stay the browser's. The joysticks' names (JOY1_LEFT ... JOY2_B8)
// press the buttons of the Gamepad API's standard mapping on the stand-in
// gamepads of STAND_IN_GAMEPADS.
import { runPasses } from './browser_session.mjs';

// The script's names of the window's default keys, and the code of the
// browser's key event for each (the left one of a pair).
export const KEY_CODES = {
    '1': 'Digit1', '2': 'Digit2', '3': 'Digit3', '4': 'Digit4',
    LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', UP: 'ArrowUp', DOWN: 'ArrowDown',
    ALT: 'AltLeft', CTRL: 'ControlLeft', T: 'KeyT',
    TAB: 'Tab', P: 'KeyP', N: 'KeyN', R: 'KeyR', S: 'KeyS', BACKSPACE: 'Backspace',
    PAD_PLUS: 'NumpadAdd', PAD_MINUS: 'NumpadSubtract',
    F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6',
    F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10',
};

// The standard mapping's buttons of a joystick's inputs: the D-pad, then
// buttons 0 to 7 as buttons 1 to 8.
const PAD_BUTTONS = { LEFT: 14, RIGHT: 15, UP: 12, DOWN: 13, B1: 0, B2: 1, B3: 2, B4: 3, B5: 4, B6: 5, B7: 6, B8: 7 };
const PADS = 2;
const STANDARD_BUTTONS = 17;

// Run in the page before its own script: gamepads of the standard mapping
// whose buttons pressed are window.torvexTestPads' (a list of button
// numbers for each), for a browser without gamepads of its own.
function standInGamepads({ pads, buttons }) {
    window.torvexTestPads = Array.from({ length: pads }, () => []);
    navigator.getGamepads = () => window.torvexTestPads.map((pressed, index) => ({
        index, id: `test pad ${index}`, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
        buttons: Array.from({ length: buttons }, (_, b) => ({ pressed: pressed.includes(b), value: pressed.includes(b) ? 1 : 0 })),
    }));
}
export const STAND_IN_GAMEPADS = { script: standInGamepads, argument: { pads: PADS, buttons: STANDARD_BUTTONS } };

// The joystick's name as a pad and its button, or undefined.
function padButton(name) {
    const match = /^JOY([12])_(\w+)$/.exec(name);
    if (!match || !(match[2] in PAD_BUTTONS)) return undefined;
    return { pad: Number(match[1]) - 1, button: PAD_BUTTONS[match[2]] };
}

// [{poll, codes, pads}] in increasing order of poll (pads: the buttons held
// of each gamepad); throws on what the runner would refuse, or on a name
// without a default key.
export function readKeyScript(text) {
    const steps = [];
    text.split('\n').forEach((raw, index) => {
        const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
        if (words.length === 0) return;
        const poll = Number(words[0]);
        const where = `key script line ${index + 1}`;
        if (!Number.isInteger(poll) || poll < 1) throw new Error(`${where}: '${words[0]}' is no poll`);
        if (steps.length > 0 && poll <= steps.at(-1).poll) throw new Error(`${where}: poll ${poll} is not after the one before`);
        const codes = [];
        const pads = Array.from({ length: PADS }, () => []);
        for (const name of words.slice(1).map((word) => word.toUpperCase())) {
            const pad = padButton(name);
            if (pad !== undefined) pads[pad.pad].push(pad.button);
            else if (KEY_CODES[name] !== undefined) codes.push(KEY_CODES[name]);
            else throw new Error(`${where}: '${name}' is no default key of the window`);
        }
        steps.push({ poll, codes, pads });
    });
    return steps;
}

// Plays STEPS into PAGE, whose passes so far are none, for PASSES passes:
// the keys of poll P are pressed after pass P - 1, so that pass P's poll
// sees them, as the runner's poll at the end of each pass does. The keys are
// released at the end (the gamepads' buttons are left as they are). The
// script must hold no hot key that waits for its
// release (there the runner's polls run ahead of its passes).
export async function playKeyScript(page, steps, passes) {
    let passed = 0;
    let held = new Set();
    const runTo = async (count) => {
        if (count > passed) passed = await runPasses(page, count - passed);
    };
    let padsHeld = false;
    for (const { poll, codes, pads } of steps) {
        if (poll > passes) break;
        await runTo(poll - 1);
        const next = new Set(codes);
        for (const code of held) if (!next.has(code)) await page.keyboard.up(code);
        for (const code of next) if (!held.has(code)) await page.keyboard.down(code);
        held = next;
        const anyPad = pads.some((buttons) => buttons.length > 0);
        if (anyPad || padsHeld) await page.evaluate((buttons) => { window.torvexTestPads = buttons; }, pads);
        padsHeld = anyPad;
    }
    await runTo(passes);
    for (const code of held) await page.keyboard.up(code);
    return passed;
}
