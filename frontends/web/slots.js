// The save-state slots: the core's slot files (the program's torvex-N.state,
// in its state format) in a folder kept in IndexedDB (Emscripten's IDBFS),
// written back after every slot's outcome; a slot downloaded as its file,
// a file brought put in the chosen slot and loaded from there.
const FOLDER = '/slots';

export async function startSlots(core) {
  const { FS, IDBFS } = core.module;
  FS.mkdir(FOLDER);
  FS.mount(IDBFS, {}, FOLDER);
  const kept = await new Promise((resolve) => FS.syncfs(true, (error) => resolve(!error)));
  core.startSlots(FOLDER);
  return kept;
}

// Writes the folder back to IndexedDB, one write at a time.
let writing = Promise.resolve();
export function keepSlots(core) {
  const { FS } = core.module;
  writing = writing.then(() => new Promise((resolve) => FS.syncfs(false, () => resolve())));
  return writing;
}

// Resolved once every slot changed so far is in IndexedDB.
export function slotsKept() {
  return writing;
}

function slotPath(core) {
  return `${FOLDER}/${core.slotFile()}`;
}

// The chosen slot's bytes, or null when it holds nothing.
export function slotBytes(core) {
  const { FS } = core.module;
  try {
    return FS.readFile(slotPath(core));
  } catch {
    return null;
  }
}

export function loadIntoSlot(core, bytes) {
  core.module.FS.writeFile(slotPath(core), bytes);
  core.loadSlot();
}

export function slotFileName(core) {
  return core.slotFile();
}
