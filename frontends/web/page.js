// The game in a web page: the core's passes at the board's speed (a fixed
// 60 Hz step from requestAnimationFrame), its picture on the canvas scaled
// by whole numbers, the keys and gamepads, the controls, the ROM sets the
// player brings, the slots and the messages. With ?manual the page loads
// the same way but runs passes only when asked (window.torvexPage).
import { startCore, PICTURE_WIDTH, PICTURE_HEIGHT } from './core.js';
import { gamepadInputs, isModifier, scanCodeOf } from './keys.js';
import { boardTestEntries, dropEntries, handSet, inputEntries } from './rom_sets.js';
import { keepSlots, loadIntoSlot, slotBytes, slotFileName, slotsKept, startSlots } from './slots.js';
import { TEXTS } from './texts.js';

const STEP_MS = 1000 / 60;
// After a while away (a hidden tab), the board does not race to catch up.
const CATCH_UP_MOST_MS = 250;
// What the fast-forward runs in a frame of the browser's, passes as they come.
const FAST_FORWARD_MS = 12;
const GAMEPADS = 2;
const SLOTS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 0];

const manual = new URLSearchParams(location.search).has('manual');
const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const context = canvas.getContext('2d');
const image = context.createImageData(PICTURE_WIDTH, PICTURE_HEIGHT);
const message = $('message');

let core = null;
let fastForward = false;

function show(text) {
  message.textContent = text;
}

function draw(rgba) {
  image.data.set(rgba);
  context.putImageData(image, 0, 0);
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

function screenshot() {
  canvas.toBlob((blob) => download(blob, 'torvex.png'), 'image/png');
  return true;
}

// The largest whole scale of the picture that fits the window.
function fitCanvas() {
  const box = $('screen-box');
  const room = Math.min((box.clientWidth || window.innerWidth) / PICTURE_WIDTH,
    (window.innerHeight - $('controls').offsetHeight - 24) / PICTURE_HEIGHT);
  const scale = Math.max(1, Math.floor(room));
  canvas.style.width = `${PICTURE_WIDTH * scale}px`;
  canvas.style.height = `${PICTURE_HEIGHT * scale}px`;
}

function pollGamepads() {
  const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()).filter(Boolean) : [];
  for (let j = 0; j < GAMEPADS; ++j) core.joystick(j, pads[j] ? gamepadInputs(pads[j]) : 0);
}

function runPasses(n) {
  pollGamepads();
  return core.runPasses(n);
}

// The controls as the machine's settings hold them (the hot keys change them too).
function showSettings() {
  const s = core.settings();
  $('pause').textContent = s.paused ? TEXTS.resume : TEXTS.pause;
  $('pause').setAttribute('aria-pressed', String(s.paused));
  $('background').setAttribute('aria-pressed', String(s.background));
  $('fast-forward').setAttribute('aria-pressed', String(fastForward));
  $('frame-skip').value = String(s.frameSkip - 1);
  $('slot').value = String(core.slot());
}

let last = null;
let owed = 0;
function frame(now) {
  owed = Math.min(owed + (last === null ? STEP_MS : now - last), CATCH_UP_MOST_MS);
  last = now;
  for (; owed >= STEP_MS; owed -= STEP_MS) {
    core.tick();
    if (!fastForward && !core.fastForwardHeld()) runPasses(1);
  }
  if (fastForward || core.fastForwardHeld()) {
    const until = performance.now() + FAST_FORWARD_MS;
    do runPasses(1); while (performance.now() < until);
  }
  showSettings();
  requestAnimationFrame(frame);
}

function labelControls() {
  document.title = TEXTS.title;
  for (const [id, text] of [['reset', TEXTS.reset], ['fast-forward', TEXTS.fastForward],
    ['background', TEXTS.background], ['frame-skip-label', TEXTS.frameSkip], ['slot-label', TEXTS.slot],
    ['save-state', TEXTS.saveState], ['load-state', TEXTS.loadState], ['download-state', TEXTS.downloadState],
    ['upload-state-label', TEXTS.uploadState], ['screenshot', TEXTS.screenshot],
    ['open-folder-label', TEXTS.openFolder], ['open-files-label', TEXTS.openFiles],
    ['drop-here', TEXTS.dropHere], ['keys', TEXTS.keys]]) {
    $(id).textContent = text;
  }
  $('pause').textContent = TEXTS.pause;
  for (let skipped = 0; skipped <= 9; ++skipped) $('frame-skip').add(new Option(String(skipped), String(skipped)));
  for (const slot of SLOTS) $('slot').add(new Option(String(slot), String(slot)));
}

function changeSettings(change) {
  core.changeSettings({ ...core.settings(), ...change });
  showSettings();
  canvas.focus();
}

// A set brought by the player: the last message goes once it loads; a
// failure shows the program's.
async function openSet(entries) {
  if (await handSet(core, entries)) show('');
  canvas.focus();
}

function wireControls() {
  $('pause').addEventListener('click', () => changeSettings({ paused: !core.settings().paused }));
  $('background').addEventListener('click', () => changeSettings({ background: !core.settings().background }));
  $('frame-skip').addEventListener('change', (e) => changeSettings({ frameSkip: Number(e.target.value) + 1 }));
  $('reset').addEventListener('click', () => {
    core.reset();
    canvas.focus();
  });
  $('fast-forward').addEventListener('click', () => {
    fastForward = !fastForward;
    showSettings();
    canvas.focus();
  });
  $('slot').addEventListener('change', (e) => core.chooseSlot(Number(e.target.value)));
  $('save-state').addEventListener('click', () => core.saveSlot());
  $('load-state').addEventListener('click', () => core.loadSlot());
  $('download-state').addEventListener('click', () => {
    const bytes = slotBytes(core);
    if (bytes === null) show(TEXTS.slotEmpty(core.slot()));
    else download(new Blob([bytes], { type: 'application/octet-stream' }), slotFileName(core));
  });
  $('upload-state').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    if (file) loadIntoSlot(core, new Uint8Array(await file.arrayBuffer()));
    e.target.value = '';
  });
  $('screenshot').addEventListener('click', screenshot);
  for (const id of ['open-folder', 'open-files']) {
    $(id).addEventListener('change', async (e) => {
      await openSet(inputEntries(e.target));
      e.target.value = '';
    });
  }
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    await openSet(await dropEntries(e.dataTransfer));
  });
}

function onKey(event, down) {
  if (event.target instanceof HTMLSelectElement || event.target instanceof HTMLInputElement) return;
  core.modifiers(event.altKey, event.ctrlKey);
  const code = scanCodeOf(event);
  if (code === 0 && !isModifier(event)) return;
  if (code !== 0) core.key(code, down);
  event.preventDefault();
}

function wireKeys() {
  window.addEventListener('keydown', (e) => onKey(e, true));
  window.addEventListener('keyup', (e) => onKey(e, false));
  window.addEventListener('blur', () => core.releaseAll());
}

async function start() {
  labelControls();
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  show(TEXTS.loadingBoardTest);
  try {
    core = await startCore({ draw, message: show, slotsChanged: () => keepSlots(core), screenshot });
  } catch (error) {
    show(TEXTS.cannotStart);
    throw error;
  }
  const kept = await startSlots(core).catch(() => false);
  wireControls();
  wireKeys();
  if (await handSet(core, await boardTestEntries(core.romNames()))) show(kept ? '' : TEXTS.cannotKeepSlots);
  showSettings();
  canvas.focus();
  if (!manual) requestAnimationFrame(frame);
}

const ready = start();

// How the browser tests and the benchmark drive the page.
window.torvexPage = {
  ready,
  runPasses(n) {
    const run = runPasses(n);
    showSettings();
    return run;
  },
  memory: () => core.memory(),
  // Resolved once the slots saved so far are in IndexedDB (a reload keeps them).
  slotsKept,
  benchmark(passes) {
    const begun = performance.now();
    runPasses(passes);
    return { passes, milliseconds: performance.now() - begun };
  },
  // The loop of torvex-bench --cpu; the set is loaded again afterwards, as
  // the loop took the machine's memory.
  async benchmarkCpu(millions) {
    const instructions = millions * 1e6;
    const begun = performance.now();
    core.benchCpuLoop(instructions);
    const milliseconds = performance.now() - begun;
    core.loadSet();
    return { instructions, milliseconds };
  },
};
