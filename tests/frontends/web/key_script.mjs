// The runner's key scripts (`--keys`: lines `POLL KEY KEY ...`, each giving
// the keys held from that poll on, the run's first poll being 1; a line
// without keys releases all; `#` starts a comment) played into the page as
// real key events between its passes. The page reads the window's default
// keys by their KeyboardEvent.code, so a script names only those; Esc, F11
// and F12 stay the browser's.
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

// [{poll, codes}] in increasing order of poll; throws on what the runner
// would refuse, or on a name without a default key.
export function readKeyScript(text) {
    const steps = [];
    text.split('\n').forEach((raw, index) => {
        const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
        if (words.length === 0) return;
        const poll = Number(words[0]);
        const where = `key script line ${index + 1}`;
        if (!Number.isInteger(poll) || poll < 1) throw new Error(`${where}: '${words[0]}' is no poll`);
        if (steps.length > 0 && poll <= steps.at(-1).poll) throw new Error(`${where}: poll ${poll} is not after the one before`);
        const codes = words.slice(1).map((name) => {
            const code = KEY_CODES[name.toUpperCase()];
            if (code === undefined) throw new Error(`${where}: '${name}' is no default key of the window`);
            return code;
        });
        steps.push({ poll, codes });
    });
    return steps;
}

// Plays STEPS into PAGE, whose passes so far are none, for PASSES passes:
// the keys of poll P are pressed after pass P - 1, so that pass P's poll
// sees them, as the runner's poll at the end of each pass does. The keys are
// released at the end. The script must hold no hot key that waits for its
// release (there the runner's polls run ahead of its passes).
export async function playKeyScript(page, steps, passes) {
    let passed = 0;
    let held = new Set();
    const runTo = async (count) => {
        if (count > passed) passed = await runPasses(page, count - passed);
    };
    for (const { poll, codes } of steps) {
        if (poll > passes) break;
        await runTo(poll - 1);
        const next = new Set(codes);
        for (const code of held) if (!next.has(code)) await page.keyboard.up(code);
        for (const code of next) if (!held.has(code)) await page.keyboard.down(code);
        held = next;
    }
    await runTo(passes);
    for (const code of held) await page.keyboard.up(code);
    return passed;
}
