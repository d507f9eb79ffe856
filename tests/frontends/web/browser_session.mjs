// Debian's Chromium, headless, driven by playwright-core, on the page of
// build/web/ served from this process. The browser is the system's
// (CHROMIUM, or chromium on the PATH): nothing is downloaded.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { BUILD_DIR } from './headless_runner.mjs';
import { serveFolder } from './static_server.mjs';

export const WEB_DIR = join(BUILD_DIR, 'web');

// The page's longest wait for a condition: generous, for a loaded machine.
export const DEADLINE_MS = 60_000;

function chromiumPath() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Without the background services Chromium would try the network, which
// this machine does not have, at every start.
const CHROMIUM_FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-features=Translate,MediaRouter'];

function base64Bytes(text) {
    return new Uint8Array(Buffer.from(text, 'base64'));
}

// In the page: BYTES as base64, so that they cross to the test whole.
const IN_PAGE_BASE64 = `(bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
}`;

// The server and the browser for a file of tests; close() ends both.
// BEFORE_PAGE (a function, and its argument) runs in each page before the
// page's own script.
export async function startSession(beforePage) {
    const server = await serveFolder(WEB_DIR);
    const browser = await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_FLAGS });
    const context = await browser.newContext({ acceptDownloads: true });
    if (beforePage) await context.addInitScript(beforePage.script, beforePage.argument);
    return {
        browser: () => browser,
        // A new tab on index.html (QUERY: 'manual' for passes run only when
        // asked), once the page's core is up and its first set loaded.
        async open(query = 'manual') {
            const page = await context.newPage();
            page.setDefaultTimeout(DEADLINE_MS);
            page.on('pageerror', (error) => process.stderr.write(`page error: ${error.message}\n`));
            await page.goto(`${server.url}index.html${query ? '?' + query : ''}`);
            await waitReady(page);
            return page;
        },
        async close() {
            await browser.close();
            await server.close();
        },
    };
}

// Waits for window.torvexPage.ready, as after a load or a reload.
export async function waitReady(page) {
    await page.waitForFunction(() => window.torvexPage?.ready !== undefined);
    await page.evaluate(() => window.torvexPage.ready);
}

// Runs N passes; resolves to the passes run since the set loaded.
export function runPasses(page, n) {
    return page.evaluate((count) => window.torvexPage.runPasses(count), n);
}

// The page's memory image, 65,536 bytes.
export async function pageMemory(page) {
    return base64Bytes(await page.evaluate(`(${IN_PAGE_BASE64})(window.torvexPage.memory())`));
}

// The canvas's pixels, RGBA, as {width, height, rgba}.
export async function canvasPicture(page) {
    const { width, height, data } = await page.evaluate(`(() => {
        const canvas = document.getElementById('screen');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        return { width: canvas.width, height: canvas.height, data: (${IN_PAGE_BASE64})(pixels.data) };
    })()`);
    return { width, height, rgba: base64Bytes(data) };
}

const MESSAGE_TEXT = () => document.getElementById('message').textContent;

// Does ACTION and waits for the message it leaves: the message area's text
// once it holds something, and something other than before.
export async function messageAfter(page, action) {
    const before = await page.evaluate(MESSAGE_TEXT);
    await action();
    await page.waitForFunction(`((old) => {
        const text = (${MESSAGE_TEXT})();
        return text.trim() !== '' && text !== old;
    })(${JSON.stringify(before)})`);
    return page.evaluate(MESSAGE_TEXT);
}
