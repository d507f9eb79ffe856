// make bench-web: the page's speed in headless Chromium beside the native
// build's, in one run, rounds of each taken in turn: the --cpu loop's
// instructions a second (torvex-bench --cpu, the page's benchmarkCpu) and
// the passes a second with every pass drawn (torvex-bench --frames, the
// page's benchmark at frame skip 0), each with the CPU time it took, and the
// page's passes a second at the frame skip it starts with, beside the
// native passes a second with the rewind keeping each (the page keeps
// every pass for its rewind, as the window does: torvex-bench --rewind); then
// the share of one core the page takes at the board's 60 passes a second,
// every pass drawn. CPU time is what decides on a shared machine: the
// native bench's is its process's, the page's that of all of Chromium's
// processes over the same interval (the DevTools protocol's process list).
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { startSession } from './browser_session.mjs';
import { BUILD_DIR } from './headless_runner.mjs';

const run = promisify(execFile);

const ROUNDS = Number(process.env.ROUNDS ?? 5);
const CPU_MILLIONS = 300;
const PASSES = 20_000;
const BOARD_SPEED_SECONDS = 10;
// The page's frame skip at start, as the window's: every fifth pass drawn.
const START_FRAME_SKIP = '4';

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// The native bench's figure (the number of its last line) and the CPU time
// of its process, from the shell's `times` (its children's user and system).
async function nativeBench(args) {
    const { stdout } = await run('sh', ['-c', '"$0" "$@" && times', join(BUILD_DIR, 'torvex-bench'), ...args]);
    const lines = stdout.trim().split('\n');
    const seconds = (text) => text.split(/\s+/).reduce((sum, t) => {
        const [, minutes, secs] = t.match(/(\d+)m([\d.]+)s/);
        return sum + Number(minutes) * 60 + Number(secs);
    }, 0);
    return { rate: Number(lines.at(-3).split(' ')[0]), cpuSeconds: seconds(lines.at(-1)) };
}

// The native passes a second with the rewind keeping each: from the first
// line of torvex-bench --rewind, the microseconds a kept pass costs beside
// those of the pass itself.
async function nativeRewindPasses(passes) {
    const { stdout } = await run(join(BUILD_DIR, 'torvex-bench'), ['--rewind', String(passes)]);
    const [, kept, pass] = stdout.match(/([\d.]+) us a kept pass beside ([\d.]+) us a pass/);
    return { rate: 1e6 / (Number(kept) + Number(pass)) };
}

// The CPU seconds each of Chromium's processes has used so far.
async function chromiumCpuTimes(cdp) {
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    return processInfo;
}

// The CPU seconds between two looks: all of Chromium's processes', and the
// busiest renderer's (the page's).
function cpuSince(before, after) {
    const start = new Map(before.map((p) => [p.id, p.cpuTime]));
    const spent = after.map((p) => ({ type: p.type, seconds: p.cpuTime - (start.get(p.id) ?? 0) }));
    return {
        all: spent.reduce((sum, p) => sum + p.seconds, 0),
        renderer: Math.max(0, ...spent.filter((p) => p.type === 'renderer').map((p) => p.seconds)),
    };
}

// EVALUATE's {count, milliseconds} in the page as a rate a second, with
// the CPU seconds Chromium took for it.
async function pageBench(page, cdp, evaluate, argument) {
    const before = await chromiumCpuTimes(cdp);
    const result = await page.evaluate(evaluate, argument);
    const cpu = cpuSince(before, await chromiumCpuTimes(cdp));
    const count = result.instructions ?? result.passes;
    return { rate: count / (result.milliseconds / 1000), cpuSeconds: cpu.all, rendererSeconds: cpu.renderer };
}

const session = await startSession();
const cdp = await session.browser().newBrowserCDPSession();
const page = await session.open();
await page.selectOption('#frame-skip', '0');

const figures = { nativeCpu: [], webCpu: [], nativeFrames: [], webFrames: [], webStartSkip: [], nativeRewind: [] };
for (let round = 0; round < ROUNDS; ++round) {
    figures.nativeCpu.push(await nativeBench(['--cpu', String(CPU_MILLIONS * 1_000_000)]));
    figures.webCpu.push(await pageBench(page, cdp, (m) => window.torvexPage.benchmarkCpu(m), CPU_MILLIONS));
    figures.nativeFrames.push(await nativeBench(['--frames', String(PASSES * 5)]));
    figures.webFrames.push(await pageBench(page, cdp, (n) => window.torvexPage.benchmark(n), PASSES));
    await page.selectOption('#frame-skip', START_FRAME_SKIP);
    figures.webStartSkip.push(await pageBench(page, cdp, (n) => window.torvexPage.benchmark(n), PASSES));
    figures.nativeRewind.push(await nativeRewindPasses(PASSES));
    await page.selectOption('#frame-skip', '0');
}
await page.close();

// The page as a player has it: the board's speed from requestAnimationFrame,
// every pass drawn, over a stretch of wall time.
const playing = await session.open('');
await playing.selectOption('#frame-skip', '0');
const passesBefore = await playing.evaluate(() => window.torvexPage.runPasses(0));
const cpuBefore = await chromiumCpuTimes(cdp);
const wallBefore = performance.now();
await new Promise((done) => setTimeout(done, BOARD_SPEED_SECONDS * 1000));
const cpuAtSpeed = cpuSince(cpuBefore, await chromiumCpuTimes(cdp));
const wallAtSpeed = (performance.now() - wallBefore) / 1000;
const passesAtSpeed = (await playing.evaluate(() => window.torvexPage.runPasses(0))) - passesBefore;
await session.close();

const rateOf = (list) => median(list.map((f) => f.rate));
const cpuOf = (list) => median(list.map((f) => f.cpuSeconds));
const rendererOf = (list) => median(list.map((f) => f.rendererSeconds));
// The page's CPU time: all of Chromium's, and its renderer's.
const pageCpu = (list) => `${cpuOf(list).toFixed(2)} s (renderer ${rendererOf(list).toFixed(2)} s)`;
const share = (web, native) => `${(100 * web / native).toFixed(1)} %`;
const millions = (rate) => (rate / 1e6).toFixed(0);
const rows = [
    ['`--cpu` loop, million instructions a second', millions(rateOf(figures.nativeCpu)), millions(rateOf(figures.webCpu)),
        share(rateOf(figures.webCpu), rateOf(figures.nativeCpu))],
    [`  CPU time of ${CPU_MILLIONS} million instructions`, `${cpuOf(figures.nativeCpu).toFixed(2)} s`,
        pageCpu(figures.webCpu), ''],
    ['passes a second, every pass drawn', rateOf(figures.nativeFrames).toFixed(0), rateOf(figures.webFrames).toFixed(0),
        share(rateOf(figures.webFrames), rateOf(figures.nativeFrames))],
    [`  CPU time of ${PASSES * 5} native, ${PASSES} page passes`, `${cpuOf(figures.nativeFrames).toFixed(2)} s`,
        pageCpu(figures.webFrames), ''],
    [`passes a second, every fifth drawn (frame skip ${START_FRAME_SKIP}); native: each kept by the rewind`,
        rateOf(figures.nativeRewind).toFixed(0), rateOf(figures.webStartSkip).toFixed(0),
        share(rateOf(figures.webStartSkip), rateOf(figures.nativeRewind))],
    [`  CPU time of ${PASSES} page passes`, '', pageCpu(figures.webStartSkip), ''],
];
console.log(`Medians of ${ROUNDS} rounds, native and page taken in turn:\n`);
console.log('| measure | native | page | page / native |\n|---|---|---|---|');
for (const row of rows) console.log(`| ${row.join(' | ')} |`);
console.log(`\nThe page at the board's speed, every pass drawn, ${wallAtSpeed.toFixed(1)} s:`
    + ` ${(passesAtSpeed / wallAtSpeed).toFixed(1)} passes a second,`
    + ` Chromium's CPU time ${cpuAtSpeed.all.toFixed(2)} s: ${(100 * cpuAtSpeed.all / wallAtSpeed).toFixed(1)} % of one core`
    + ` (its renderer's ${cpuAtSpeed.renderer.toFixed(2)} s: ${(100 * cpuAtSpeed.renderer / wallAtSpeed).toFixed(1)} %)`);
