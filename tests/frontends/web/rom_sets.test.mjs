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
const DAMAGED_MEMBER = 'T-1.ROM';

// Each way of opening a set: what it makes of the set's folder SET in a
// temporary FOLDER, as {handed: what the page is handed (a path or paths),
// played: the folder or .zip the runner is given for the same set}.
const OPENINGS = [
    { how: 'a folder', input: '#open-folder', make: async (set) => ({ handed: set, played: set }) },
    {
        how: 'several files',
        input: '#open-files',
        make: async (set) => ({ handed: (await readdir(set)).map((name) => join(set, name)), played: set }),
    },
    {
        how: 'a .zip with the files at its top level',
        input: '#open-files',
        make: async (set, folder) => {
            const zip = join(folder, 'set.zip');
            await zipFolder(set, zip);
            return { handed: zip, played: zip };
        },
    },
    {
        how: 'a .zip with the files in one folder of it',
        input: '#open-files',
        make: async (set, folder) => {
            const zip = join(folder, 'nested.zip');
            await zipFolder(set, zip, { prefix: 'board-test/' });
            return { handed: zip, played: zip };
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

// Hands the page HANDED through INPUT and holds its message to the
// program's for the same set (PROGRAM_SET: a folder or a .zip), which names
// the file at fault.
async function assertProgramsMessage(handed, input, programSet, fileAtFault) {
    const program = await headlessStartFailure(programSet);
    const page = await session.open();
    const message = await messageAfter(page, () => page.setInputFiles(input, handed));
    assert.ok(message.includes(fileAtFault), `the page's message "${message}" names ${fileAtFault}`);
    assert.ok(message.includes(program), `the page says "${message}", the program "${program}"`);
    await page.close();
}

// Waits until the page has opened a set since the passes it had run: its
// count of passes starts again.
function passesStartedAgain(page) {
    return page.waitForFunction(() => window.torvexPage.runPasses(0) === 0);
}

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

for (const opening of OPENINGS) {
    test(`the board test opened as ${opening.how} plays as the runner plays it`, () =>
        withTemporaryFolder(async (folder) => {
            const { handed, played } = await opening.make(await copyOfSet(folder, 'board-test'), folder);
            const page = await session.open();
            assert.equal(await runPasses(page, 17), 17);
            await page.setInputFiles(opening.input, handed);
            await passesStartedAgain(page);
            assert.equal(await runPasses(page, PASSES), PASSES);
            const reference = await runHeadless({ frames: PASSES, dir: played });
            assert.equal(pictureDifference(await canvasPicture(page), reference.picture), null);
            await page.close();
        }));

    test(`a set opened as ${opening.how} without ${MISSING_FILE} shows the program's message, which names it`, () =>
        withTemporaryFolder(async (folder) => {
            const { handed, played } = await opening.make(await copyOfSet(folder, 'board-test', MISSING_FILE), folder);
            await assertProgramsMessage(handed, opening.input, played, MISSING_FILE);
        }));
}

test(`a .zip whose ${DAMAGED_MEMBER} is damaged shows the program's message, which names it`, () =>
    withTemporaryFolder(async (folder) => {
        const zip = join(folder, 'damaged.zip');
        await zipFolder(await copyOfSet(folder, 'board-test'), zip, { damaged: DAMAGED_MEMBER });
        await assertProgramsMessage(zip, '#open-files', zip, DAMAGED_MEMBER);
    }));
