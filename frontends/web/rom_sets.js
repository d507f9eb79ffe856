// The ROM sets the player brings: a folder (webkitdirectory), several files,
// a dropped folder or files, or a .zip among them; each file's path inside
// what was brought goes to the core, which says which ROM it holds by the
// program's rule (at the top level or inside one folder, any case). A file
// gives at most 64 KB, as the program reads a folder's file.
import { readRomZip } from './zip.js';

const ROM_BYTES_MOST = 65536;

const isZip = (name) => name.toLowerCase().endsWith('.zip');

async function fileBytes(file, most) {
  return new Uint8Array(await file.slice(0, most).arrayBuffer());
}

// Hands a set of {path, file} to the core: a .zip among them is the set
// (the first one); otherwise the files. True when the set loaded; its
// message is shown otherwise.
export async function handSet(core, entries) {
  core.newSet();
  const zip = entries.find((e) => isZip(e.path));
  if (zip !== undefined) {
    const bytes = new Uint8Array(await zip.file.arrayBuffer());
    const set = {
      bytes: (index, data) => core.romBytes(index, data),
      tooLarge: (index, size) => core.romTooLarge(index, size),
      damaged: (index) => core.romDamaged(index),
    };
    if (!(await readRomZip(bytes, (name) => core.romIndex(name), set))) {
      core.notAZip();
      return false;
    }
    return core.loadSet();
  }
  const taken = new Set();
  for (const { path, file } of entries) {
    const index = core.romIndex(path);
    if (index < 0 || taken.has(index)) continue;
    taken.add(index);
    core.romBytes(index, await fileBytes(file, ROM_BYTES_MOST));
  }
  return core.loadSet();
}

// The files of an input element: with webkitdirectory, their paths inside
// the folder chosen (its own name first); otherwise their names.
export function inputEntries(input) {
  return Array.from(input.files, (file) => ({ path: file.webkitRelativePath || file.name, file }));
}

function entryFile(entry) {
  return new Promise((resolve, reject) => entry.file(resolve, reject));
}

function folderEntries(folder) {
  const reader = folder.createReader();
  const all = [];
  return new Promise((resolve, reject) => {
    const more = () => reader.readEntries((batch) => {
      if (batch.length === 0) resolve(all);
      else {
        all.push(...batch);
        more();
      }
    }, reject);
    more();
  });
}

// What a drop brought: a dropped folder's own files (by "FOLDER/NAME", as a
// chosen folder's), or the files dropped.
export async function dropEntries(dataTransfer) {
  const entries = [];
  const items = Array.from(dataTransfer.items ?? [], (item) => item.webkitGetAsEntry?.()).filter(Boolean);
  if (items.length === 0) return Array.from(dataTransfer.files, (file) => ({ path: file.name, file }));
  for (const item of items) {
    if (item.isFile) entries.push({ path: item.name, file: await entryFile(item) });
    else if (item.isDirectory) {
      for (const inner of await folderEntries(item)) {
        if (inner.isFile) entries.push({ path: `${item.name}/${inner.name}`, file: await entryFile(inner) });
      }
    }
  }
  return entries;
}

// The board-test set the build lays beside the page (roms/).
export async function boardTestEntries(names) {
  const entries = [];
  for (const name of names) {
    const response = await fetch(`roms/${name}`);
    if (response.ok) entries.push({ path: name, file: await response.blob() });
  }
  return entries;
}
