// The ROM sets a player opens in the page: the board test's from a folder,
// as several files and in a .zip (at its top level or in one folder of it),
// chosen or dropped, play as the runner plays the same set; a set without one of its files
// shows the program's message, which names the file.
import assert from 'node:assert/strict';
import { cp, readFile, readdir, rm } from 'node:fs/promises';
import { basename, join } from 'node:path';
import { after, before, test } from 'node:test';
import { canvasPicture, messageAfter, runPasses, startSession } from './browser_session.mjs';
import { pictureDifference } from './differences.mjs';
import { BOARD_TEST_SET, headlessStartFailure, runHeadless, withTemporaryFolder } from './headless_runner.mjs';
import { zipFolder } from './zip_writer.mjs';

const PASSES = 240;
const MISSING_FILE = 'T-7.ROM';
const DAMAGED_MEMBER = 'T-1.ROM';

// Drops the files of PATHS on the page's picture, as a player drags them
// from a file manager.
async function dropFiles(page, paths) {
    const files = await Promise.all([paths].flat().map(async (path) => ({
        name: basename(path), base64: (await readFile(path)).toString('base64'),
    })));
    const dataTransfer = await page.evaluateHandle((dropped) => {
        const transfer = new DataTransfer();
        for (const { name, base64 } of dropped) {
            transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
        }
        return transfer;
    }, files);
    await page.dispatchEvent('#screen', 'drop', { dataTransfer });
}

const chosenIn = (input) => (page, handed) => page.setInputFiles(input, handed);

// The set's files one by one, and the set in a .zip, FOLDER/NAME.
const eachFile = async (set) => ({ handed: (await readdir(set)).map((name) => join(set, name)), played: set });
const zipped = (name, options) => async (set, folder) => {
    const zip = join(folder, name);
    await zipFolder(set, zip, options);
    return { handed: zip, played: zip };
};

// Each way of opening a set: how the page is handed it, and what it makes
// of the set's folder SET in a temporary FOLDER, as {handed: what the page
// is handed (a path or paths), played: the folder or .zip the runner is
// given for the same set}.
const OPENINGS = [
    { how: 'a folder', hand: chosenIn('#open-folder'), make: async (set) => ({ handed: set, played: set }) },
    { how: 'several files', hand: chosenIn('#open-files'), make: eachFile },
    { how: 'a .zip with the files at its top level', hand: chosenIn('#open-files'), make: zipped('set.zip') },
    {
        how: 'a .zip with the files in one folder of it',
        hand: chosenIn('#open-files'),
        make: zipped('nested.zip', { prefix: 'board-test/' }),
    },
    { how: 'files dropped on the page', hand: dropFiles, make: eachFile },
    { how: 'a .zip dropped on the page', hand: dropFiles, make: zipped('dropped.zip') },
];

// The board test's set copied into FOLDER/NAME, without the file LEFT_OUT.
async function copyOfSet(folder, name, leftOut) {
    const set = join(folder, name);
    await cp(BOARD_TEST_SET, set, { recursive: true });
    if (leftOut) await rm(join(set, leftOut));
    return set;
}

// Hands the page HANDED as HAND does and holds its message to the
// program's for the same set (PROGRAM_SET: a folder or a .zip), which names
// the file at fault.
async function assertProgramsMessage(handed, hand, programSet, fileAtFault) {
    const program = await headlessStartFailure(programSet);
    const page = await session.open();
    const message = await messageAfter(page, () => hand(page, handed));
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
            await opening.hand(page, handed);
            await passesStartedAgain(page);
            assert.equal(await runPasses(page, PASSES), PASSES);
            const reference = await runHeadless({ frames: PASSES, dir: played });
            assert.equal(pictureDifference(await canvasPicture(page), reference.picture), null);
            await page.close();
        }));

    test(`a set opened as ${opening.how} without ${MISSING_FILE} shows the program's message, which names it`, () =>
        withTemporaryFolder(async (folder) => {
            const { handed, played } = await opening.make(await copyOfSet(folder, 'board-test', MISSING_FILE), folder);
            await assertProgramsMessage(handed, opening.hand, played, MISSING_FILE);
        }));
}

test(`a .zip whose ${DAMAGED_MEMBER} is damaged shows the program's message, which names it`, () =>
    withTemporaryFolder(async (folder) => {
        const zip = join(folder, 'damaged.zip');
        await zipFolder(await copyOfSet(folder, 'board-test'), zip, { damaged: DAMAGED_MEMBER });
        await assertProgramsMessage(zip, chosenIn('#open-files'), zip, DAMAGED_MEMBER);
    }));
