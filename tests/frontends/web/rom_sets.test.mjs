// The ROM sets a player opens in the page: the board test's from a folder,
// as several files and in a .zip (at its top level or in one folder of it)
// play as the runner plays the same set; a set without one of its files
// shows the program's message, which names the file.
import assert from 'node:assert/strict';
import { cp, readdir, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { canvasPicture, messageAfter, runPasses, startSession } from './browser_session.mjs';
import { pictureDifference } from './differences.mjs';
import { BOARD_TEST_SET, headlessStartFailure, runHeadless, withTemporaryFolder } from './headless_runner.mjs';
import { zipFolder } from './zip_writer.mjs';

const PASSES = 240;
const MISSING_FILE = 'T-7.ROM';

// Each way of opening a set: what it makes of the set's folder in a
// temporary folder, and what the page is handed (a path or paths).
const OPENINGS = [
    { how: 'a folder', input: '#open-folder', make: async (set) => set },
    {
        how: 'several files',
        input: '#open-files',
        make: async (set) => (await readdir(set)).map((name) => join(set, name)),
    },
    {
        how: 'a .zip with the files at its top level',
        input: '#open-files',
        make: async (set, folder) => { await zipFolder(set, join(folder, 'set.zip')); return join(folder, 'set.zip'); },
    },
    {
        how: 'a .zip with the files in one folder of it',
        input: '#open-files',
        make: async (set, folder) => {
            await zipFolder(set, join(folder, 'nested.zip'), 'board-test/');
            return join(folder, 'nested.zip');
        },
    },
];

// The board test's set copied into FOLDER/NAME, without the file LEFT_OUT.
async function copyOfSet(folder, name, leftOut) {
    const set = join(folder, name);
    await cp(BOARD_TEST_SET, set, { recursive: true });
    if (leftOut) await rm(join(set, leftOut));
    return set;
}

// Whether the page has opened a set since the passes it had run: its count
// of passes starts again.
function passesStartedAgain(page) {
    return page.waitForFunction(async () => (await window.torvexPage.runPasses(0)) === 0);
}

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

for (const opening of OPENINGS) {
    test(`the board test opened as ${opening.how} plays as the runner plays it`, () =>
        withTemporaryFolder(async (folder) => {
            const handed = await opening.make(await copyOfSet(folder, 'board-test'), folder);
            const page = await session.open();
            assert.equal(await runPasses(page, 17), 17);
            await page.setInputFiles(opening.input, handed);
            await passesStartedAgain(page);
            assert.equal(await runPasses(page, PASSES), PASSES);
            const reference = await runHeadless({ frames: PASSES, dir: Array.isArray(handed) ? join(folder, 'board-test') : handed });
            assert.equal(pictureDifference(await canvasPicture(page), reference.picture), null);
            await page.close();
        }));

    test(`a set opened as ${opening.how} without ${MISSING_FILE} shows the program's message, which names it`, () =>
        withTemporaryFolder(async (folder) => {
            const set = await copyOfSet(folder, 'board-test', MISSING_FILE);
            const handed = await opening.make(set, folder);
            const program = await headlessStartFailure(Array.isArray(handed) ? set : handed);
            const page = await session.open();
            const before = await page.evaluate(() => document.getElementById('message').textContent);
            await page.setInputFiles(opening.input, handed);
            const message = await messageAfter(page, before);
            assert.match(message, new RegExp(MISSING_FILE.replace('.', '\\.')));
            assert.ok(message.includes(program), `the page says "${message}", the program "${program}"`);
            await page.close();
        }));
}
