// The save-state slots of the page: the program's own slot files
// (torvex-N.state, in the program's state format), in a folder the page
// keeps in IndexedDB, with the program's messages for each outcome. A file
// the player brings is put in the chosen slot and loaded from there.
#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "frontends/web/web_messages.hpp"
#include "services/state/state_slots.hpp"

namespace web {
namespace {

// The page writes the folder back to IndexedDB once a slot changed (page.js).
EM_JS(void, keep_slots, (), { Module.torvexSlotsChanged(); });

void tell_slot(const char* text) {
    show_message(text);
    keep_slots();
}

std::string slot_file;

}  // namespace
}  // namespace web

// The slots in FOLDER (the page's IndexedDB folder), their messages shown on
// the page; false when the folder cannot be entered.
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_web_start_slots(const char* folder) {
    // Emscripten's processes start with a mask of every permission, which
    // would make the files written unreadable; the usual one instead.
    umask(S_IWGRP | S_IWOTH);
    torvex::state_slots_reset();
    torvex::state_message_routine = web::tell_slot;
    return chdir(folder) == 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_choose_slot(int slot) { torvex::choose_state_slot(slot); }
extern "C" EMSCRIPTEN_KEEPALIVE int torvex_web_slot() { return torvex::current_state_slot(); }
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_save_slot() { torvex::save_state_to_slot(); }
extern "C" EMSCRIPTEN_KEEPALIVE void torvex_web_load_slot() { torvex::load_state_from_slot(); }

// The chosen slot's file, in the slots' folder.
extern "C" EMSCRIPTEN_KEEPALIVE const char* torvex_web_slot_file() {
    web::slot_file = torvex::state_slot_file(torvex::current_state_slot());
    return web::slot_file.c_str();
}
