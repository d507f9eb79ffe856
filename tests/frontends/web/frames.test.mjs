// The canvas after N passes is the headless runner's picture of pass N,
// pixel for pixel, at every frame skip of the page's choice, whether chosen
// with its control or typed with the window's hot keys.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { canvasPicture, runPasses, startSession } from './browser_session.mjs';
import { pictureDifference } from './differences.mjs';
import { runHeadless } from './headless_runner.mjs';
import { playKeyScript, readKeyScript } from './key_script.mjs';

// The page offers frame skips 0-9: the passes left undrawn between two
// drawn ones, so the machine's frame skip (passes a drawn one takes) is one
// more.
const PAGE_FRAME_SKIPS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9];
const PASSES = [240, 1000];

// The runner takes the frame skip from the hot keys of its key script, as
// the window does: F1 draws every pass, and each poll with keypad + held
// adds a pass to each drawn one, so that the frame skip is in place from
// poll SKIP on.
function frameSkipScript(skip) {
    return skip === 1 ? '1 F1\n2\n' : `1 F1\n2 PAD_PLUS\n${skip + 1}\n`;
}

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

for (const pageSkip of PAGE_FRAME_SKIPS) {
    test(`the canvas at frame skip ${pageSkip} is the runner's picture after ${PASSES.join(' and ')} passes`, async () => {
        const page = await session.open();
        await page.selectOption('#frame-skip', String(pageSkip));
        for (const passes of PASSES) {
            const done = await runPasses(page, passes - await runPasses(page, 0));
            assert.equal(done, passes);
            const reference = await runHeadless({ frames: passes, keys: frameSkipScript(pageSkip + 1) });
            assert.equal(pictureDifference(await canvasPicture(page), reference.picture), null, `after ${passes} passes`);
        }
        await page.close();
    });
}

for (const pageSkip of PAGE_FRAME_SKIPS) {
    test(`frame skip ${pageSkip} typed with F1 and keypad + shows in the control and draws the runner's picture`, async () => {
        const passes = PASSES.at(-1);
        const keys = frameSkipScript(pageSkip + 1);
        const page = await session.open();
        assert.equal(await playKeyScript(page, readKeyScript(keys), passes), passes);
        assert.equal(await page.inputValue('#frame-skip'), String(pageSkip));
        const reference = await runHeadless({ frames: passes, keys });
        assert.equal(pictureDifference(await canvasPicture(page), reference.picture), null);
        await page.close();
    });
}
