// Machine states in the page, in the program's own format: a state saved in
// a slot outlives a reload of the page and, loaded, goes on as a straight
// run does; a downloaded state is the runner's --save-state of the same
// pass, and the runner's state uploaded goes on as the runner does; a state
// the program refuses is refused with its reason, the machine untouched.
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { canvasPicture, messageAfter, pageMemory, runPasses, startSession, waitReady } from './browser_session.mjs';
import { bytesDifference, pictureDifference } from './differences.mjs';
import { headlessRefusal, runHeadless, withTemporaryFolder } from './headless_runner.mjs';
import { STATE_FAULTS } from './state_files.mjs';

const SAVED_AT = 200;
const RUN_ON = 100;

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// Hands the page the state file of BYTES and waits for its message.
async function uploadForMessage(page, bytes) {
    return withTemporaryFolder(async (folder) => {
        const file = join(folder, 'uploaded.state');
        await writeFile(file, bytes);
        return messageAfter(page, () => page.setInputFiles('#upload-state', file));
    });
}

// The picture and memory after RUN_ON passes more, the runner's of the
// straight run of SAVED_AT + RUN_ON passes.
async function assertGoesOnAsStraightRun(page) {
    await runPasses(page, RUN_ON);
    const straight = await runHeadless({ frames: SAVED_AT + RUN_ON });
    assert.equal(pictureDifference(await canvasPicture(page), straight.picture), null);
    assert.equal(bytesDifference(await pageMemory(page), straight.memory), null);
}

test('a state saved in a slot, the page reloaded and the state loaded, goes on as a straight run', async () => {
    const page = await session.open();
    await runPasses(page, SAVED_AT);
    await page.selectOption('#slot', '3');
    await messageAfter(page, () => page.click('#save-state'));
    await page.evaluate(() => window.torvexPage.slotsKept());
    await page.reload();
    await waitReady(page);
    await page.selectOption('#slot', '3');
    await messageAfter(page, () => page.click('#load-state'));
    await assertGoesOnAsStraightRun(page);
    await page.close();
});

test('a state saved and downloaded is the runner\'s state of the same pass, byte for byte', async () => {
    const page = await session.open();
    await runPasses(page, SAVED_AT);
    await messageAfter(page, () => page.click('#save-state'));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-state')]);
    const downloaded = new Uint8Array(await readFile(await download.path()));
    const reference = await runHeadless({ frames: SAVED_AT });
    assert.equal(bytesDifference(downloaded, reference.state), null);
    await page.close();
});

test('the runner\'s state uploaded goes on as a straight run', async () => {
    const page = await session.open();
    const saved = await runHeadless({ frames: SAVED_AT });
    await uploadForMessage(page, saved.state);
    await assertGoesOnAsStraightRun(page);
    await page.close();
});

const UPLOAD_SLOT = 4;

for (const { fault, make, runner, window: shown } of STATE_FAULTS) {
    test(`a state file with ${fault} is refused with the program's reason, the machine untouched`, async () => {
        const damaged = make(Buffer.from((await runHeadless({ frames: SAVED_AT })).state));
        assert.equal(await headlessRefusal(damaged), runner);
        const page = await session.open();
        await page.selectOption('#slot', String(UPLOAD_SLOT));
        await runPasses(page, 10);
        const memory = await pageMemory(page);
        const message = await uploadForMessage(page, damaged);
        assert.ok(message.includes(shown.replace('%d', UPLOAD_SLOT)), `the page says "${message}"`);
        assert.equal(bytesDifference(await pageMemory(page), memory), null);
        await page.close();
    });
}
