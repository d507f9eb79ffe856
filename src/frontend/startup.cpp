/*
 * Loads the ROM images, then sets up the processor, and maps the ROMs only once both have
 * succeeded, so a failed start maps nothing.
 */
#include "frontend/startup.hpp"

#include "cpu/cpu.hpp"
#include "frontend/messages.hpp"
#include "machine/input_bytes.hpp"
#include "machine/rom_set.hpp"

int load_machine() {
    const int code = load_roms(rom_images, rom_dir);
    if (code != 0) {
        print_error(code);
        return -1;
    }
    if (!cpu_init()) {
        print_error(OUT_OF_MEMORY);
        return -1;
    }
    map_roms();
    return 0;
}

void reset_machine() {
    cpu_reset();
    write_start_switches();
}
