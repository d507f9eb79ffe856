// The WebAssembly core (torvex-core.js, built from frontends/web/*.cpp and
// the program's layers) behind plain functions: C strings and bytes in
// and out of its memory.
import createTorvexCore from './torvex-core.js';

export const MEMORY_BYTES = 65536;
export const PICTURE_WIDTH = 320;
export const PICTURE_HEIGHT = 240;

// HOOKS: draw(rgbaBytes), message(text), slotsChanged(), screenshot().
export async function startCore(hooks) {
  const m = await createTorvexCore({
    torvexDraw: (at) => hooks.draw(m.HEAPU8.subarray(at, at + PICTURE_WIDTH * PICTURE_HEIGHT * 4)),
    torvexMessage: (text) => hooks.message(text),
    torvexSlotsChanged: () => hooks.slotsChanged(),
    torvexScreenshot: () => hooks.screenshot(),
  });

  function withString(text, call) {
    const size = m.lengthBytesUTF8(text) + 1;
    const at = m._malloc(size);
    m.stringToUTF8(text, at, size);
    try {
      return call(at);
    } finally {
      m._free(at);
    }
  }

  return {
    module: m,
    romNames: () => Array.from({ length: m._torvex_web_rom_files() }, (_, i) => m.UTF8ToString(m._torvex_web_rom_name(i))),
    newSet: () => m._torvex_web_new_set(),
    romIndex: (path) => withString(path, (at) => m._torvex_web_rom_index(at)),
    romBytes(index, data) {
      const at = m._torvex_web_rom_bytes(index, data.length);
      if (at !== 0) m.HEAPU8.set(data.subarray(0, Math.min(data.length, 65536)), at);
    },
    romTooLarge: (index, size) => m._torvex_web_rom_too_large(index, size),
    romDamaged: (index) => m._torvex_web_rom_damaged(index),
    notAZip: () => m._torvex_web_not_a_zip(),
    loadSet: () => m._torvex_web_load_set() === 0,
    runPasses: (n) => m._torvex_web_run_passes(n),
    tick: () => m._torvex_web_tick(),
    fastForwardHeld: () => m._torvex_web_fast_forward_held() !== 0,
    key: (scanCode, down) => m._torvex_web_key(scanCode, down ? 1 : 0),
    modifiers: (alt, ctrl) => m._torvex_web_modifiers(alt ? 1 : 0, ctrl ? 1 : 0),
    joystick: (j, bits) => m._torvex_web_joystick(j, bits),
    releaseAll: () => m._torvex_web_release_all(),
    settings: () => ({
      frameSkip: m._torvex_web_frame_skip(),
      paused: m._torvex_web_paused() !== 0,
      background: m._torvex_web_background() !== 0,
    }),
    changeSettings: (s) => m._torvex_web_change_settings(s.frameSkip, s.paused ? 1 : 0, s.background ? 1 : 0),
    reset: () => m._torvex_web_reset(),
    memory() {
      const at = m._torvex_web_memory();
      return m.HEAPU8.slice(at, at + MEMORY_BYTES);
    },
    startSlots: (folder) => withString(folder, (at) => m._torvex_web_start_slots(at)) !== 0,
    chooseSlot: (slot) => m._torvex_web_choose_slot(slot),
    slot: () => m._torvex_web_slot(),
    saveSlot: () => m._torvex_web_save_slot(),
    loadSlot: () => m._torvex_web_load_slot(),
    slotFile: () => m.UTF8ToString(m._torvex_web_slot_file()),
    benchCpuLoop: (instructions) => m._torvex_bench_cpu_loop(instructions >>> 0),
  };
}
