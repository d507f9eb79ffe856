// The reference the page is held to: the build's headless runner, run in a
// temporary folder of its own, its picture, memory image and state read
// back. Nothing of it is kept once read.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { decodePng } from './png.mjs';

const run = promisify(execFile);

// The native build: BUILD_DIR of the Makefile, the worktree's build/ by default.
export const BUILD_DIR = resolve(process.env.TORVEX_BUILD_DIR ?? new URL('../../../build', import.meta.url).pathname);
export const BOARD_TEST_SET = join(BUILD_DIR, 'roms');

// Makes a temporary folder, hands it to WORK, and removes it afterwards.
export async function withTemporaryFolder(work) {
    const folder = await mkdtemp(join(tmpdir(), 'torvex-web-'));
    try {
        return await work(folder);
    } finally {
        await rm(folder, { recursive: true, force: true });
    }
}

// Runs FRAMES passes of the set in DIR (the board test by default), the
// key script KEYS (its text) played when given. Resolves to {picture: {width, height, rgba},
// memory, state}: the last drawn frame, the 65,536 bytes of memory and the
// machine state after the last pass.
export async function runHeadless({ frames, keys, dir = BOARD_TEST_SET }) {
    return withTemporaryFolder(async (folder) => {
        const args = ['-dir', dir, '--frames', String(frames), '--screenshot', 'frame.png', '--dump-ram', 'memory.ram',
            '--save-state', 'after.state'];
        if (keys !== undefined) {
            await writeFile(join(folder, 'keys.txt'), keys);
            args.push('--keys', 'keys.txt');
        }
        await run(join(BUILD_DIR, 'torvex-headless'), args, { cwd: folder });
        return {
            picture: decodePng(await readFile(join(folder, 'frame.png'))),
            memory: new Uint8Array(await readFile(join(folder, 'memory.ram'))),
            state: new Uint8Array(await readFile(join(folder, 'after.state'))),
        };
    });
}

// The runner's refusal of a state file: its reason, as it writes it after
// the file's name, for a state it refuses (and an error for one it takes).
export async function headlessRefusal(stateBytes) {
    return withTemporaryFolder(async (folder) => {
        await writeFile(join(folder, 'refused.state'), stateBytes);
        try {
            await run(join(BUILD_DIR, 'torvex-headless'), ['-dir', BOARD_TEST_SET, '--frames', '1', '--load-state', 'refused.state'],
                { cwd: folder });
        } catch (failure) {
            const line = failure.stderr.split('\n').find((l) => l.includes('refused.state: '));
            if (line) return line.slice(line.indexOf('refused.state: ') + 'refused.state: '.length);
            throw failure;
        }
        throw new Error('the runner took the state');
    });
}

// The program's message when the set in DIR does not start (the runner's
// status is not 0): the line of its output after the reading's progress
// (which names the file it stopped at).
export async function headlessStartFailure(dir) {
    try {
        await run(join(BUILD_DIR, 'torvex-headless'), ['-dir', dir, '--frames', '1']);
    } catch (failure) {
        return failure.stdout.split('\n')[1];
    }
    throw new Error(`the runner started the set in ${dir}`);
}
