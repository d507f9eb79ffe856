// The page's buttons do what the window's hot keys do in the runner: the
// background and the pause as Alt+2 and P (the runner's poll waits for
// their release, one poll without a pass), the reset as R; the screenshot
// downloads the picture the runner writes.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { canvasPicture, pageMemory, runPasses, startSession } from './browser_session.mjs';
import { bytesDifference, pictureDifference } from './differences.mjs';
import { runHeadless } from './headless_runner.mjs';
import { decodePng } from './png.mjs';

// Each control: what the page does (its passes and its clicks), and the
// runner's key script and polls that do the same.
const CONTROLS = [
    {
        name: 'the background button, clicked before the first pass, leaves the background out as Alt+2 does',
        onPage: async (page) => {
            await page.click('#background');
            await runPasses(page, 239);
        },
        keys: '1 ALT 2\n2\n',
        polls: 240,
    },
    {
        name: 'the pause button, clicked after the first pass, stops the machine as P does',
        onPage: async (page) => {
            await runPasses(page, 1);
            await page.click('#pause');
            await runPasses(page, 99);
        },
        keys: '1 P\n2\n',
        polls: 101,
    },
    {
        name: 'the reset button, clicked after pass 100, resets the processor as R held at poll 100 does',
        onPage: async (page) => {
            await runPasses(page, 100);
            await page.click('#reset');
            await runPasses(page, 100);
        },
        keys: '100 R\n101\n',
        polls: 200,
    },
];

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

for (const control of CONTROLS) {
    test(control.name, async () => {
        const reference = await runHeadless({ frames: control.polls, keys: control.keys });
        const plain = await runHeadless({ frames: control.polls });
        const changed = [pictureDifference(reference.picture, plain.picture), bytesDifference(reference.memory, plain.memory)];
        assert.notDeepEqual(changed, [null, null], 'the hot key changes the run');
        const page = await session.open();
        await control.onPage(page);
        assert.equal(pictureDifference(await canvasPicture(page), reference.picture), null);
        assert.equal(bytesDifference(await pageMemory(page), reference.memory), null);
        await page.close();
    });
}

test('the screenshot button downloads the picture the runner writes', async () => {
    const passes = 240;
    const page = await session.open();
    await runPasses(page, passes);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screenshot')]);
    const shot = decodePng(await readFile(await download.path()));
    assert.equal(pictureDifference(shot, (await runHeadless({ frames: passes })).picture), null);
    await page.close();
});
