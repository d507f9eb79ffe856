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

// The window's default hot keys acted on when released (the README's keys
// table; F11 and F12 are not typed): from the poll that sees one held, the
// runner's polls look at the keys without a pass until its last key is let
// go, and each call of the page's runPasses is one such look.
const ACTED_ON_RELEASE = [['KeyP'], ['KeyN'], ['F7'], ['F8'], ['F9'], ['F10'], ['AltLeft', 'Digit2']];

// The key whose release a chord among HELD makes the poll wait for, or null.
function awaitedKey(held) {
    const chord = ACTED_ON_RELEASE.find((keys) => keys.every((code) => held.has(code)));
    return chord ? chord.at(-1) : null;
}

// Plays STEPS into PAGE, whose passes so far are none, for POLLS of the
// runner's polls (its --frames with --keys): the keys of poll P are pressed
// after the pass before it, so that pass P's poll sees them, as the runner's
// poll at the end of each pass does. A hot key acted on when released takes
// the polls of its wait, as in the runner (a wait's release must come at
// least two polls before the next line: the page's look that ends a wait
// runs on into a pass). The keys are released at the end (the gamepads'
// buttons are left as they are). Resolves to the passes run.
export async function playKeyScript(page, steps, polls) {
    let passed = 0;
    let polled = 0;
    let awaited = null;
    let held = new Set();
    const call = async (n) => { passed = await runPasses(page, n); };
    // The polls up to LAST with the keys held now.
    const pollTo = async (last) => {
        if (last <= polled) return;
        if (awaited !== null && held.has(awaited)) {
            for (; polled < last; ++polled) await call(1);
            return;
        }
        if (awaited !== null) {
            if (last - polled < 2) throw new Error(`poll ${polled + 1}: a release ends a wait right before a line`);
            awaited = null;
            await call(last - polled - 1);
            polled = last;
            return;
        }
        awaited = awaitedKey(held);
        if (awaited === null) {
            await call(last - polled);
            polled = last;
            return;
        }
        for (; polled < last; ++polled) await call(1);
    };
    let padsHeld = false;
    for (const { poll, codes, pads } of steps) {
        if (poll > polls) break;
        await pollTo(poll - 1);
        const next = new Set(codes);
        for (const code of held) if (!next.has(code)) await page.keyboard.up(code);
        for (const code of next) if (!held.has(code)) await page.keyboard.down(code);
        held = next;
        const anyPad = pads.some((buttons) => buttons.length > 0);
        if (anyPad || padsHeld) await page.evaluate((buttons) => { window.torvexTestPads = buttons; }, pads);
        padsHeld = anyPad;
    }
    await pollTo(polls);
    for (const code of held) await page.keyboard.up(code);
    return passed;
}
