// Every text the program writes to the console, in one place: the console
// encoding is UTF-8, and another encoding is a change to this file alone.
// The window's and the core's texts are PlayerTexts, in Spanish and in the
// player's language where po/ has a catalogue for it (each has its entry
// in every file of po/); the tools' are English, and the texts that read
// the same in every language (the progress line, the version, the register
// dump) are plain too. The core's options and the names of its pads'
// buttons are in the frontend's language, which the frontend gives (below).
#pragma once

#include "common/translation.hpp"

namespace torvex {

// The banner: an empty line, the name, then the release date and the credit.
inline constexpr PlayerText TEXT_BANNER{"\nEmulador de Torvex 1.0\nDiciembre de 2026, por el equipo de Torvex"};

// The farewell after the return to text mode.
inline constexpr PlayerText TEXT_FAREWELL_AUTHOR{"Has usado KELVOD 1.0 de Torvex (torvex@example.org)"};
inline constexpr PlayerText TEXT_FAREWELL_THANKS{
    "Agradecimientos a: \n"
    "\tquien probó cada versión\n"
    "\tquien dibujó los gráficos de la prueba de placa\n"
    "\tquien revisó el código\n"
    "\tquien escribió la documentación\n"
    "\tquien juega con este emulador"};
inline constexpr PlayerText TEXT_FAREWELL_FREE{
    "Este emulador es gratuito, si te han cobrado por él, has sido timado."};

// The display cannot be used: no graphics server, or no window of the mode.
inline constexpr PlayerText TEXT_NO_DISPLAY{
    "No se pudo abrir la pantalla: no hay ningún servidor gráfico disponible."};
inline constexpr PlayerText TEXT_NO_VIDEO_MODE{"No se pudo abrir la ventana de %d × %d en 256 colores: %s\n"};
// The window was destroyed or the graphics server went away while running.
inline constexpr PlayerText TEXT_DISPLAY_LOST{
    "Se perdió la pantalla: la ventana o el servidor gráfico ya no existen.\n"};

// The command line: a "-scale" without a value, or with a bad one.
inline constexpr PlayerText TEXT_BAD_SCALE{
    "La escala de la ventana (-scale) tiene que ser un número entero del 1 al 4; por ejemplo: -scale 2"};
// The window's own, which also takes "auto".
inline constexpr PlayerText TEXT_BAD_WINDOW_SCALE{
    "La escala de la ventana (-scale) tiene que ser un número entero del 1 al 4, o auto (la mayor que quepa en "
    "la pantalla); por ejemplo: -scale 2"};

// The command line: a "-speed" without a value, or with another than
// refresh, board or max; a "-config" without its file.
inline constexpr PlayerText TEXT_BAD_SPEED{
    "La velocidad (-speed) tiene que ser board (60 pasadas por segundo, como la placa), refresh (al ritmo del "
    "refresco de la pantalla) o max (tan rápido como se pueda); por ejemplo: -speed board"};
inline constexpr PlayerText TEXT_NO_SETTINGS_FILE{
    "Falta el fichero de ajustes tras -config; por ejemplo: -config teclas.conf"};
// The command line: a "--record" or a "--playback" without its file.
inline constexpr PlayerText TEXT_NO_RECORD_FILE{
    "Falta el fichero de la grabación tras --record; por ejemplo: --record partida.keys"};
inline constexpr PlayerText TEXT_NO_PLAYBACK_FILE{
    "Falta el fichero de la grabación tras --playback; por ejemplo: --playback partida.keys"};
inline constexpr PlayerText TEXT_NO_CHEATS_FILE{
    "Falta el fichero de trucos tras -cheats; por ejemplo: -cheats trucos.txt"};
inline constexpr PlayerText TEXT_NO_DEBUG_SCRIPT{
    "Falta el fichero de órdenes tras --debug-script; por ejemplo: --debug-script ordenes.txt"};
inline constexpr PlayerText TEXT_NO_VERIFY_SET{
    "Falta la carpeta o el .zip de los ficheros de la ROM tras -verify; por ejemplo: -verify torvex.zip"};
inline constexpr PlayerText TEXT_NO_VIDEO_FILE{"Falta el fichero del vídeo tras -video; por ejemplo: -video partida.mkv"};
// An argument that is no option, nor an option's value, quoted.
inline constexpr PlayerText TEXT_IGNORED_ARGUMENT{"torvex: se ignora el argumento '%s'\n"};

// -h, --help and --version.
inline constexpr PlayerText TEXT_HELP{
    "Uso: torvex [-dir CARPETA] [-scale N|auto] [-fullscreen] [-config FICHERO] [-speed board|refresh|max]\n"
    "            [--record FICHERO] [--playback FICHERO] [-cheats FICHERO] [-video FICHERO]\n"
    "            [-debug] [--debug-script FICHERO] [-verify JUEGO]\n"
    "Emula en una ventana la placa Torvex con sus dieciocho ficheros de la ROM (T-1.ROM ... T-18.ROM).\n"
    "\n"
    "  -dir CARPETA      la carpeta de los ficheros de la ROM, o su .zip (por omisión, la carpeta actual o,\n"
    "                    sin ficheros de la ROM en ella, $XDG_DATA_HOME/torvex/roms o la prueba de placa instalada)\n"
    "  -scale N          la ventana N veces 320 × 240, N del 1 al 4 (por omisión, 1)\n"
    "  -scale auto       la mayor escala que quepa en la pantalla\n"
    "  -fullscreen       empieza a pantalla completa (F11 cambia entre ella y la ventana)\n"
    "  -config FICHERO   el fichero de ajustes (por omisión, $XDG_CONFIG_HOME/torvex/torvex.conf,\n"
    "                    o ~/.config/torvex/torvex.conf): las teclas, y scale, speed y fullscreen\n"
    "  -speed board      60 pasadas por segundo, la velocidad de la placa, sea cual sea el salto de cuadros\n"
    "                    (por omisión; Tab mantenida, tan rápido como se pueda)\n"
    "  -speed refresh    al ritmo del refresco de la pantalla: N pasadas por refresco con el salto de cuadros N\n"
    "  -speed max        tan rápido como pueda el ordenador\n"
    "  --record FICHERO  graba en FICHERO, como guion de teclas, las teclas de la partida desde el encendido\n"
    "  --playback FICHERO\n"
    "                    reproduce en la ventana una grabación; del teclado solo cuenta Esc, que sale\n"
    "  -cheats FICHERO   escribe en la memoria tras cada pasada los trucos de FICHERO, líneas\n"
    "                    DIRECCIÓN VALOR o DIRECCIÓN VALOR IF DIRECCIÓN OP VALOR, en hexadecimal\n"
    "  -video FICHERO    graba en FICHERO los cuadros de la ventana desde el encendido, .mkv sin pérdidas o\n"
    "                    .webm pequeño (V lo termina, y lo vuelve a empezar)\n"
    "  -debug            el depurador en la consola, con la máquina parada antes de la primera pasada;\n"
    "                    F12 en la ventana la para y le da la consola (help lista sus órdenes)\n"
    "  --debug-script FICHERO\n"
    "                    da al depurador primero las órdenes de FICHERO (y supone -debug)\n"
    "  -verify JUEGO     comprueba los ficheros de la ROM de JUEGO (una carpeta o un .zip): el tamaño y el\n"
    "                    CRC-32 de cada uno, o lo que le pasa, y el CRC-32 de todos; termina con 0 si se pueden\n"
    "                    usar, sin abrir la ventana\n"
    "  -h, --help        muestra esta ayuda y termina\n"
    "  --version         muestra la versión y termina\n"
    "\n"
    "Véase la página de manual torvex(6).\n"};
inline constexpr char TEXT_VERSION[] = "torvex %s\n";
// Help or version that could not be written out.
inline constexpr PlayerText TEXT_CANNOT_WRITE_OUTPUT{"torvex: no se pudo escribir en la salida estándar\n"};

// The settings file of the keys: a line that cannot be used (the file, the
// line number, the word at fault), and a file that cannot be used at all.
inline constexpr PlayerText TEXT_SETTINGS_NO_EQUALS{"torvex: %s:%ld: falta el signo '=' en '%s' (entrada = TECLA)\n"};
inline constexpr PlayerText TEXT_SETTINGS_UNKNOWN_ENTRY{"torvex: %s:%ld: entrada desconocida '%s'\n"};
inline constexpr PlayerText TEXT_SETTINGS_NO_KEY{"torvex: %s:%ld: falta la tecla de '%s'\n"};
inline constexpr PlayerText TEXT_SETTINGS_UNKNOWN_KEY{"torvex: %s:%ld: tecla desconocida '%s'\n"};
// A scale, a speed or a full screen that is none of its values.
inline constexpr PlayerText TEXT_SETTINGS_BAD_VALUE{
    "torvex: %s:%ld: valor no válido de '%s' (scale: 1 a 4 o auto; speed: refresh, board o max; fullscreen: "
    "yes o no)\n"};
inline constexpr PlayerText TEXT_SETTINGS_JOYSTICK_FOR_HOT_KEY{
    "torvex: %s:%ld: un mando solo sirve a las entradas de la placa, no a '%s'\n"};
inline constexpr PlayerText TEXT_SETTINGS_KEY_FOR_SECOND_CONTROLS{
    "torvex: %s:%ld: '%s' es del segundo juego de controles, que solo sirve un mando (JOY1_... o JOY2_...)\n"};
// A key given to an entry that another had: the file, the line that gives
// it, the key, the entry it serves now, the one it no longer serves (and
// the line that had given it that one).
inline constexpr PlayerText TEXT_SETTINGS_DEFAULT_KEY_TAKEN{
    "torvex: %s:%ld: %s es ahora la tecla de '%s' y deja de ser la de '%s', que se queda sin tecla\n"};
inline constexpr PlayerText TEXT_SETTINGS_KEY_TAKEN{
    "torvex: %s:%ld: %s es ahora la tecla de '%s' y deja de ser la de '%s' (línea %ld), que se queda sin tecla\n"};
inline constexpr PlayerText TEXT_SETTINGS_MISSING{
    "torvex: no existe el fichero de ajustes %s; se usan las teclas de siempre\n"};
inline constexpr PlayerText TEXT_SETTINGS_UNREADABLE{
    "torvex: no se puede leer el fichero de ajustes %s; se usan las teclas de siempre\n"};
inline constexpr PlayerText TEXT_SETTINGS_TOO_LARGE{
    "torvex: el fichero de ajustes %s pasa de %zu bytes; se usan las teclas de siempre\n"};

// The cheats file (-cheats): a line that cannot be used (the file, the line
// number, the word at fault), and a file that cannot be used at all.
inline constexpr PlayerText TEXT_CHEATS_NO_VALUE{"torvex: %s:%ld: falta el valor tras '%s' (DIRECCIÓN VALOR)\n"};
inline constexpr PlayerText TEXT_CHEATS_BAD_ADDRESS{"torvex: %s:%ld: '%s' no es una dirección ($0000 a $FFFF)\n"};
inline constexpr PlayerText TEXT_CHEATS_BAD_VALUE{"torvex: %s:%ld: '%s' no es un valor ($00 a $FF)\n"};
inline constexpr PlayerText TEXT_CHEATS_NOT_IF{"torvex: %s:%ld: se esperaba IF, no '%s'\n"};
inline constexpr PlayerText TEXT_CHEATS_NO_COMPARISON{
    "torvex: %s:%ld: falta la comparación tras '%s' (IF DIRECCIÓN OP VALOR)\n"};
inline constexpr PlayerText TEXT_CHEATS_BAD_OPERATOR{
    "torvex: %s:%ld: '%s' no es una comparación (==, !=, <, >, <= o >=)\n"};
inline constexpr PlayerText TEXT_CHEATS_EXTRA_WORD{"torvex: %s:%ld: sobra '%s' tras el truco\n"};
inline constexpr PlayerText TEXT_CHEATS_EMPTY{"torvex: %s:%ld: falta un truco junto a '%s'\n"};
inline constexpr PlayerText TEXT_CHEATS_UNREADABLE{"torvex: no se puede leer el fichero de trucos %s\n"};
inline constexpr PlayerText TEXT_CHEATS_TOO_LARGE{
    "torvex: el fichero de trucos %s pasa de %zu bytes, lo más que puede tener\n"};

// The recordings of the keys: one that cannot be written (at the start, or
// at the end of the run), and one to play back that cannot be used (the
// file, the line number, the word at fault; the keys a last line holds).
inline constexpr PlayerText TEXT_RECORDING_NOT_WRITTEN{"No se pudo escribir la grabación %s\n"};
// The window's video: one that cannot be written (at the start, or at the
// end of the run), or whose name ends in neither of its forms.
inline constexpr PlayerText TEXT_VIDEO_NOT_WRITTEN{"No se pudo escribir el vídeo %s\n"};
inline constexpr PlayerText TEXT_VIDEO_NO_FORM{"El vídeo %s tiene que acabar en .mkv (sin pérdidas) o en .webm (pequeño)\n"};
inline constexpr PlayerText TEXT_PLAYBACK_UNREADABLE{"No se puede leer la grabación %s\n"};
inline constexpr PlayerText TEXT_PLAYBACK_TOO_LARGE{"La grabación %s pasa de %ju bytes, lo más que puede tener\n"};
inline constexpr PlayerText TEXT_PLAYBACK_BAD_POLL{"%s:%ld: '%s' no es un número de sondeo (1 o más)\n"};
inline constexpr PlayerText TEXT_PLAYBACK_POLL_NOT_AFTER{"%s:%ld: el sondeo %s no va después del sondeo %ld\n"};
inline constexpr PlayerText TEXT_PLAYBACK_UNKNOWN_KEY{"%s:%ld: tecla desconocida '%s'\n"};
inline constexpr PlayerText TEXT_PLAYBACK_LAST_LINE_WAITS{
    "%s:%ld: la última línea mantiene pulsada la tecla %s, que actúa al soltarse; suéltela en una línea "
    "posterior\n"};
// A recording of other ROM files: the file, the CRC-32 its header names and
// that of the files loaded.
inline constexpr PlayerText TEXT_PLAYBACK_ANOTHER_ROM_SET{
    "torvex: la grabación %s se hizo con otros ficheros de la ROM (CRC-32 %08X, no %08X); puede que no se "
    "reproduzca igual\n"};

// Start-up: the progress line and its messages.
inline constexpr char TEXT_PROGRESS[] = "Leyendo EPROMs, Reading EPROMs, Legente EPROMa: ";
inline constexpr PlayerText TEXT_ROM_TOO_SHORT{"%s: %zu bytes, se necesitan %zu\n"};
inline constexpr PlayerText TEXT_ROM_NOT_FOUND{"No se encontraron los ficheros de la ROM"};
// A member of a .zip: larger than any ROM (its size, the most), or its data
// failing their CRC.
inline constexpr PlayerText TEXT_ROM_TOO_LARGE{"%s: %zu bytes, el máximo es %zu\n"};
inline constexpr PlayerText TEXT_ROM_DAMAGED{"%s: dañado\n"};
inline constexpr PlayerText TEXT_ROMS_DAMAGED{"El .zip contiene un fichero de la ROM dañado"};
inline constexpr PlayerText TEXT_NOT_A_ZIP{"El fichero no es un .zip legible"};
// On standard error, after that message: the folder that was searched, or
// the .zip.
inline constexpr PlayerText TEXT_ROM_FOLDER_SEARCHED{"Se buscaron en la carpeta %s\n"};
inline constexpr PlayerText TEXT_ROM_ARCHIVE_SEARCHED{"Se buscaron en el archivo %s\n"};
// The check of a set (-verify): a line for each file, its name, its size
// and its CRC-32, or what is wrong with it (the size needed, the most a ROM
// holds), then the set's CRC-32.
inline constexpr char TEXT_CHECK_FILE[] = "%-8s %7zu bytes  CRC-32 %08X\n";
inline constexpr PlayerText TEXT_CHECK_MISSING{"%-8s falta\n"};
inline constexpr PlayerText TEXT_CHECK_TOO_SHORT{"%-8s %7zu bytes  CRC-32 %08X  demasiado corto: se necesitan %zu\n"};
inline constexpr PlayerText TEXT_CHECK_TOO_LARGE{"%-8s %7zu bytes  demasiado grande: el máximo es %zu\n"};
inline constexpr PlayerText TEXT_CHECK_DAMAGED{"%-8s %7zu bytes  dañado\n"};
inline constexpr PlayerText TEXT_CHECK_SET_CRC{"CRC-32 de los ficheros de la ROM: %08X\n"};
// A start without -dir plays a set found elsewhere in the player's data
// folder: the folder, when it cannot be made or entered.
inline constexpr PlayerText TEXT_WORK_FOLDER_UNUSABLE{"No se pudo crear ni usar la carpeta de trabajo %s\n"};
inline constexpr PlayerText TEXT_ROM_RESIZE_FAILED{"No se pudo reasignar la memoria reservada."};
inline constexpr PlayerText TEXT_OUT_OF_MEMORY{"No hay suficiente memoria disponible."};
inline constexpr PlayerText TEXT_OUT_OF_MEMORY_HINT{"Cierre algunos programas y vuelva a intentarlo"};
inline constexpr PlayerText TEXT_VIDEO_UNPROTECT_FAILED{"No se pudo desproteger la memoria de vídeo."};
inline constexpr PlayerText TEXT_ROMS_INCOMPLETE{"Los ficheros de la ROM están incompletos."};
inline constexpr PlayerText TEXT_UNKNOWN_ERROR{"Error desconocido"};

// The video's graphics and bitmaps.
inline constexpr PlayerText TEXT_NO_GRAPHICS_MEMORY{"No hay memoria para los muñecos."};
// TORVEX_VECTORS names no vector path, or one this processor lacks: the
// value quoted, then the path used instead.
inline constexpr PlayerText TEXT_UNKNOWN_VECTOR_PATH{
    "TORVEX_VECTORS='%s' no es sse2, avx2 ni portable; se usa %s.\n"};
inline constexpr PlayerText TEXT_VECTOR_PATH_MISSING{"TORVEX_VECTORS='%s': este procesador no lo tiene; se usa %s.\n"};

// The fatal stop: the report and the register dump.
inline constexpr PlayerText TEXT_ILLEGAL_OP{"Op ilegal = %X"};
inline constexpr char TEXT_DUMP_ACCUMULATORS[] = "\nA=%5X B=%5X DP=%5X\n";
inline constexpr char TEXT_DUMP_INDEX_REGISTERS[] = "X=%5X Y=%5X U =%5X S=%5X\n";
inline constexpr char TEXT_DUMP_PC[] = "PC=%4X CC=";
inline constexpr char TEXT_DUMP_CC_LETTERS[] = "EFHINZVC";
inline constexpr char TEXT_DUMP_IRQ[] = "\tIRQ=%X";

// The whole machine state in the window's slots: the messages shown in the
// strip below the readout, each with its slot's number.
inline constexpr PlayerText TEXT_STATE_SAVED{"Estado %d guardado"};
inline constexpr PlayerText TEXT_STATE_NOT_SAVED{"No se pudo guardar el estado %d"};
inline constexpr PlayerText TEXT_STATE_LOADED{"Estado %d cargado"};
inline constexpr PlayerText TEXT_SLOT_CHOSEN{"Ranura %d"};
inline constexpr PlayerText TEXT_SLOT_EMPTY{"No hay estado en la ranura %d"};
inline constexpr PlayerText TEXT_STATE_UNREADABLE{"No se pudo leer el estado %d"};
inline constexpr PlayerText TEXT_STATE_NOT_PERMITTED{"Sin permiso para leer el estado %d"};
inline constexpr PlayerText TEXT_STATE_EMPTY{"El estado %d está vacío"};
inline constexpr PlayerText TEXT_STATE_TRUNCATED{"El estado %d está incompleto"};
inline constexpr PlayerText TEXT_STATE_TOO_LONG{"El estado %d tiene bytes de más"};
inline constexpr PlayerText TEXT_STATE_NOT_A_STATE{"La ranura %d no guarda un estado"};
inline constexpr PlayerText TEXT_STATE_NEWER{"El estado %d es de una versión más nueva"};
inline constexpr PlayerText TEXT_STATE_CORRUPT{"El estado %d está dañado"};
inline constexpr PlayerText TEXT_STATE_FOREIGN{"El estado %d no es de este juego"};
// The other hot keys' outcomes, shown there too: the quick snapshot, the
// screenshot, the processor's reset.
inline constexpr PlayerText TEXT_SNAPSHOT_SAVED{"Instantánea guardada"};
inline constexpr PlayerText TEXT_SNAPSHOT_NOT_SAVED{"No se pudo guardar la instantánea"};
inline constexpr PlayerText TEXT_SNAPSHOT_LOADED{"Instantánea cargada"};
inline constexpr PlayerText TEXT_SNAPSHOT_NOT_LOADED{"No se pudo cargar la instantánea"};
inline constexpr PlayerText TEXT_SCREENSHOT_SAVED{"Captura guardada"};
inline constexpr PlayerText TEXT_SCREENSHOT_NOT_SAVED{"No se pudo guardar la captura"};
inline constexpr PlayerText TEXT_RESET_DONE{"Reinicio"};
// The video key: the video started, or ended and saved or not.
inline constexpr PlayerText TEXT_VIDEO_STARTED{"Grabando vídeo"};
inline constexpr PlayerText TEXT_VIDEO_SAVED{"Vídeo guardado"};
inline constexpr PlayerText TEXT_VIDEO_NOT_SAVED{"No se pudo guardar el vídeo"};
// What the strip shows for as long as it lasts: the rewind held, the
// fast-forward held, the pause.
inline constexpr PlayerText TEXT_REWINDING{"Rebobinando"};
inline constexpr PlayerText TEXT_FAST_FORWARD{"Avance rápido"};
inline constexpr PlayerText TEXT_PAUSED{"Pausa"};

// The same refusals in the tools' own words, after "TOOL: FILE: ".
inline constexpr char TEXT_TOOL_STATE_MISSING[] = "no such file, or not a regular file";
inline constexpr char TEXT_TOOL_STATE_UNREADABLE[] = "cannot be read";
inline constexpr char TEXT_TOOL_STATE_NOT_PERMITTED[] = "cannot be read: permission denied";
inline constexpr char TEXT_TOOL_STATE_EMPTY[] = "empty: a file of no bytes";
inline constexpr char TEXT_TOOL_STATE_TRUNCATED[] = "truncated: shorter than a saved state";
inline constexpr char TEXT_TOOL_STATE_WRONG_LENGTH[] = "damaged: its length field is not a saved state's length";
inline constexpr char TEXT_TOOL_STATE_TOO_LONG[] = "longer than a saved state";
inline constexpr char TEXT_TOOL_STATE_NOT_A_STATE[] = "not a saved state";
inline constexpr char TEXT_TOOL_STATE_NEWER[] = "saved by a newer version of the state format";
inline constexpr char TEXT_TOOL_STATE_CORRUPT[] = "damaged: its CRC-32 or its values are wrong";
inline constexpr char TEXT_TOOL_STATE_FOREIGN[] = "saved with another ROM set";

// The libretro core: its options as the frontend's menu shows them, a
// label and a line on what the option does, in English and in Spanish (the
// frontend shows the words of its own language, English when the core has
// none in it); the board's inputs the pads hold, as the frontend names
// their buttons; and what it writes in the frontend's log, in the tools'
// words (the program's own messages, the loader's and the fatal stop's, go
// there and on the frontend's screen as they are).
struct CoreOptionText {
    const char* label;
    const char* info;
};
struct CoreOptionTexts {
    CoreOptionText passes;
    CoreOptionText background;
};
inline constexpr CoreOptionTexts TEXT_CORE_OPTIONS_ENGLISH{
    {"Passes a frame",
     "How many passes of the board each frame runs, the last of them drawn: 1 is the board's own speed, 3, 5 "
     "and 9 that many times as fast (the window's F1–F4)."},
    {"Background", "Shows or hides the background tile layer, as Alt+2 does in the window."}};
inline constexpr CoreOptionTexts TEXT_CORE_OPTIONS_SPANISH{
    {"Pasadas por imagen",
     "Cuántas pasadas de la placa da cada imagen, y se dibuja la última: con 1 la placa va a su propia "
     "velocidad; con 3, 5 y 9, tantas veces más rápido (F1–F4 en la ventana)."},
    {"Fondo", "Muestra u oculta la capa de fondo, como Alt+2 en la ventana."}};
inline constexpr char TEXT_CORE_INPUT_KEY_1[] = "Key 1";
inline constexpr char TEXT_CORE_INPUT_KEY_2[] = "Key 2";
inline constexpr char TEXT_CORE_INPUT_KEY_3[] = "Key 3";
inline constexpr char TEXT_CORE_INPUT_KEY_4[] = "Key 4";
inline constexpr char TEXT_CORE_INPUT_SWITCH[] = "Switch";
inline constexpr char TEXT_CORE_INPUT_LEFT[] = "Left";
inline constexpr char TEXT_CORE_INPUT_RIGHT[] = "Right";
inline constexpr char TEXT_CORE_INPUT_UP[] = "Up";
inline constexpr char TEXT_CORE_INPUT_DOWN[] = "Down";
inline constexpr char TEXT_CORE_INPUT_BUTTON_1[] = "Button 1";
inline constexpr char TEXT_CORE_INPUT_BUTTON_2[] = "Button 2";
inline constexpr char TEXT_CORE_INPUT_LEFT_2[] = "Left (second controls)";
inline constexpr char TEXT_CORE_INPUT_RIGHT_2[] = "Right (second controls)";
inline constexpr char TEXT_CORE_INPUT_UP_2[] = "Up (second controls)";
inline constexpr char TEXT_CORE_INPUT_DOWN_2[] = "Down (second controls)";
inline constexpr char TEXT_CORE_INPUT_BUTTON_1_2[] = "Button 1 (second controls)";
inline constexpr char TEXT_CORE_INPUT_BUTTON_2_2[] = "Button 2 (second controls)";
inline constexpr char TEXT_CORE_NO_CONTENT[] = "torvex_libretro: no ROM file was given\n";
inline constexpr char TEXT_CORE_NO_PIXEL_FORMAT[] = "torvex_libretro: the frontend does not take XRGB8888 pictures\n";
inline constexpr char TEXT_CORE_NO_MEMORY[] = "torvex_libretro: no memory for the loader's messages\n";
inline constexpr char TEXT_CORE_STATE_REFUSED[] = "torvex_libretro: the state was refused: %s\n";
// A cheat code of the frontend's that cannot be used: its index and what is wrong.
inline constexpr char TEXT_CORE_CHEAT_REFUSED[] = "torvex_libretro: cheat %u was refused: %s\n";

// The console debugger of the headless runner, in the tools' words: the
// prompt, the stops, the listings' headings and the errors of its commands.
inline constexpr char TEXT_DEBUG_PROMPT[] = "(debug) ";
inline constexpr char TEXT_DEBUG_STOP_START[] = "stopped before the first pass\n";
inline constexpr char TEXT_DEBUG_STOP_BREAKPOINT[] = "breakpoint %d at $%04X\n";
inline constexpr char TEXT_DEBUG_STOP_STEP[] = "step done\n";
inline constexpr char TEXT_DEBUG_STOP_OVER[] = "over done\n";
inline constexpr char TEXT_DEBUG_STOP_OUT[] = "out: the subroutine has returned\n";
inline constexpr char TEXT_DEBUG_STOP_GO[] = "reached $%04X\n";
inline constexpr char TEXT_DEBUG_STOP_FRAME[] = "end of pass\n";
inline constexpr char TEXT_DEBUG_STOP_INTERRUPTED[] = "interrupted: end of pass\n";
inline constexpr char TEXT_DEBUG_SCRIPT_UNREADABLE[] = "torvex: %s: the debugger's script cannot be read\n";
inline constexpr char TEXT_DEBUG_SCRIPT_TOO_LARGE[] =
    "torvex: %s: the debugger's script is larger than %zu MB (%zu bytes), the most it may be\n";
inline constexpr char TEXT_DEBUG_LINE_TOO_LONG[] = "error: a line is at most %zu bytes; this one is not run\n";
inline constexpr char TEXT_DEBUG_TRACE_UNWRITTEN[] = "torvex: the debugger's trace could not be written\n";
inline constexpr char TEXT_DEBUG_STOP_KEY[] = "stopped by the window's debugger key\n";
inline constexpr char TEXT_DEBUG_STOP_FATAL[] = "fatal stop: no routine for byte $%02X at $%04X\n";
// The watchpoint, who made the access, read or wrote, where, the values.
inline constexpr char TEXT_DEBUG_STOP_WATCHPOINT[] = "watchpoint %d: %s %s %s: %s\n";
inline constexpr char TEXT_DEBUG_WATCH_BY_INSTRUCTION[] = "$%04X";
inline constexpr char TEXT_DEBUG_WATCH_BY_BANK_COPY[] = "the bank copy after $%04X";
inline constexpr char TEXT_DEBUG_WATCH_BY_ENTRY[] = "the interrupt entry";
// Why a breakpoint's or watchpoint's condition did not give a value: the
// error, its column, the condition.
inline constexpr char TEXT_DEBUG_CONDITION_FAILED[] =
    "the condition could not be evaluated: %s, column %zu of \"%s\"\n";
inline constexpr char TEXT_DEBUG_WATCH_READ[] = "read";
inline constexpr char TEXT_DEBUG_WATCH_WROTE[] = "wrote";
inline constexpr char TEXT_DEBUG_WATCHPOINT_SET[] = "watchpoint %d at %s, %s\n";
inline constexpr char TEXT_DEBUG_WATCHPOINT_LINE[] = "%3d  %s %s%s\n";
inline constexpr char TEXT_DEBUG_NO_WATCHPOINTS[] = "no watchpoints\n";
inline constexpr char TEXT_DEBUG_NO_SUCH_WATCHPOINT[] = "error: no watchpoint %d\n";
inline constexpr char TEXT_DEBUG_WATCH_KIND[] = "error: the access watched is r, w or rw\n";
inline constexpr char TEXT_DEBUG_REGISTERS[] =
    "A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X PC=%04X DP=%02X CC=%02X (%s)\n";
inline constexpr char TEXT_DEBUG_BREAKPOINT_SET[] = "breakpoint %d at $%04X\n";
inline constexpr char TEXT_DEBUG_BREAKPOINT_EXISTS[] = "error: breakpoint %d is at $%04X already\n";
inline constexpr char TEXT_DEBUG_BREAKPOINT_LINE[] = "%3d  $%04X%s\n";
inline constexpr char TEXT_DEBUG_NO_BREAKPOINTS[] = "no breakpoints\n";
inline constexpr char TEXT_DEBUG_BANK[] = "bank %u\n";
inline constexpr char TEXT_DEBUG_NO_BANK[] = "no bank switched in\n";
inline constexpr char TEXT_DEBUG_NO_HISTORY[] = "no instruction has run yet\n";
inline constexpr char TEXT_DEBUG_STATE_SAVED[] = "state saved in %s\n";
inline constexpr char TEXT_DEBUG_STATE_LOADED[] = "state loaded from %s\n";
inline constexpr char TEXT_DEBUG_SYMBOLS_READ[] = "%zu symbols read from %s\n";
inline constexpr char TEXT_DEBUG_TRACE_STARTED[] = "tracing into %s\n";
inline constexpr char TEXT_DEBUG_TRACE_ENDED[] = "trace ended\n";
inline constexpr char TEXT_DEBUG_NO_TRACE[] = "no trace is running\n";
inline constexpr char TEXT_DEBUG_TRACE_NOT_WRITTEN[] = "error: the trace could not be written\n";
inline constexpr char TEXT_DEBUG_TRACE_OF_THE_RUN[] = "error: --trace writes the trace until the run ends\n";
inline constexpr char TEXT_DEBUG_RESET[] = "machine reset\n";
inline constexpr char TEXT_DEBUG_CDL_USAGE[] = "cdl [on|off|save|load FILE]";
inline constexpr char TEXT_DEBUG_CDL_STATE[] =
    "code/data map %s: %zu opcode bytes, %zu operand bytes, %zu read, %zu written\n";
inline constexpr char TEXT_DEBUG_CDL_ON[] = "on";
inline constexpr char TEXT_DEBUG_CDL_OFF[] = "off";
inline constexpr char TEXT_DEBUG_CDL_SAVED[] = "code/data map written into %s, with what it held\n";
inline constexpr char TEXT_DEBUG_CDL_LOADED[] = "code/data map of %s added\n";
inline constexpr char TEXT_DEBUG_CDL_NOT_A_MAP[] = "error: %s is not a code/data map (65,536 bytes)\n";
inline constexpr char TEXT_DEBUG_EXPRESSION_ERROR[] = "error: %s, column %zu of \"%s\"\n";
// A cheat code that cannot be used, in the words of the debugger and of the
// core's log: the word at fault.
inline constexpr char TEXT_CHEAT_NO_VALUE[] = "no value after '%s' (ADDR VALUE)";
inline constexpr char TEXT_CHEAT_BAD_ADDRESS[] = "'%s' is not an address ($0000 to $FFFF)";
inline constexpr char TEXT_CHEAT_BAD_VALUE[] = "'%s' is not a value ($00 to $FF)";
inline constexpr char TEXT_CHEAT_NOT_IF[] = "expected IF, not '%s'";
inline constexpr char TEXT_CHEAT_NO_COMPARISON[] = "no comparison after '%s' (IF ADDR OP VALUE)";
inline constexpr char TEXT_CHEAT_BAD_OPERATOR[] = "'%s' is not a comparison (==, !=, <, >, <= or >=)";
inline constexpr char TEXT_CHEAT_EXTRA_WORD[] = "'%s' after the cheat is one word too many";
inline constexpr char TEXT_CHEAT_EMPTY[] = "a cheat is missing beside '%s'";
// The cheats: the command's forms, a cheat with its number in the list, and
// a code refused for what is wrong with it.
inline constexpr char TEXT_DEBUG_CHEAT_USAGE[] = "cheat add CODE | cheat list | cheat clear";
inline constexpr char TEXT_DEBUG_CHEAT_LINE[] = "%3zu  %s\n";
inline constexpr char TEXT_DEBUG_NO_CHEATS[] = "no cheats\n";
inline constexpr char TEXT_DEBUG_CHEATS_CLEARED[] = "cheats cleared\n";
inline constexpr char TEXT_DEBUG_CHEAT_REFUSED[] = "error: %s\n";
inline constexpr char TEXT_DEBUG_UNKNOWN_COMMAND[] = "error: unknown command \"%s\" (help lists them)\n";
inline constexpr char TEXT_DEBUG_ARGUMENTS[] = "error: usage: %s\n";
inline constexpr char TEXT_DEBUG_COUNT_TOO_SMALL[] = "error: the count is at least 1\n";
inline constexpr char TEXT_DEBUG_COUNT_TOO_LARGE[] = "error: the count is at most %ld\n";
inline constexpr char TEXT_DEBUG_NO_SUCH_BREAKPOINT[] = "error: no breakpoint %d\n";
inline constexpr char TEXT_DEBUG_NO_REGISTER[] = "error: no register \"%s\"\n";
inline constexpr char TEXT_DEBUG_EXPECTED_EQUALS[] = "error: expected = after %s\n";
// The value, the expression that gave it.
inline constexpr char TEXT_DEBUG_ADDRESS_TOO_LARGE[] = "error: the address $%X (\"%s\") is past $FFFF\n";
// The start, the length, how many bytes there are from the start on.
inline constexpr char TEXT_DEBUG_RANGE_TOO_LONG[] = "error: $%04X,%ld runs past $FFFF (at most %u from there)\n";
inline constexpr char TEXT_DEBUG_AT_THE_TOP[] = "error: the last one ended at $FFFF: give an address\n";
inline constexpr char TEXT_DEBUG_CANNOT_WRITE[] = "error: %s cannot be written\n";
inline constexpr char TEXT_DEBUG_CANNOT_READ[] = "error: %s cannot be read\n";
inline constexpr char TEXT_DEBUG_STATE_REFUSED[] = "error: %s: %s\n";
inline constexpr char TEXT_DEBUG_SYMBOLS_REFUSED[] = "error: %s: %s\n";
inline constexpr char TEXT_DEBUG_SYMBOLS_TOO_LARGE[] =
    "error: %s: larger than %zu MB (%zu bytes), the most a symbols file may be\n";
inline constexpr char TEXT_DEBUG_SYMBOLS_REPEATED[] = "warning: %s: %s\n";
inline constexpr char TEXT_DEBUG_HELP_HEADING[] =
    "commands, in either case (short name in brackets); ADDR, N, BYTE and COND are expressions\n"
    "(help expressions); an empty line repeats a step, over or out and goes on with a dump or dasm:\n";
inline constexpr char TEXT_DEBUG_HELP_EXPRESSIONS[] =
    "expressions: 32-bit values that wrap; an address is at most $FFFF\n"
    "  numbers    hexadecimal bare, after $ or after 0x (8000, $8000, 0x8000); decimal after # (#100)\n"
    "  names      registers A B D X Y U S PC DP CC and flags E F H I N Z V C first, then symbols,\n"
    "             then a bare hexadecimal number: C is the carry, $C twelve; names in any case\n"
    "  memory     b@ADDR the byte, w@ADDR the big-endian word at ADDR, read without side effects\n"
    "  operators  from the tightest binding to the loosest, as in C:\n"
    "               unary - ~ ! + b@ w@\n"
    "               * / %  (a division by zero is an error)\n"
    "               + -\n"
    "               << >>\n"
    "               < <= > >=  (1 when true, 0 when false)\n"
    "               == !=\n"
    "               &\n"
    "               ^\n"
    "               |\n"
    "               &&\n"
    "               ||\n"
    "             parentheses ( ) group; they and the unary operators nest at most 256 levels\n"
    "  example    bp IRQ, w@FRAMES >= #100 && (b@CTL1 & 1) == 0\n";

// The debugger's memory tools.
inline constexpr char TEXT_DEBUG_SEARCH_STARTED[] = "search: %zu candidates of %d bits in %s\n";
inline constexpr char TEXT_DEBUG_SEARCH_LEFT[] = "search: %zu left\n";
inline constexpr char TEXT_DEBUG_SEARCH_UNDONE[] = "search: %zu left, as before the last narrowing\n";
inline constexpr char TEXT_DEBUG_SEARCH_LINE[] = "  $%04X  %s -> %s%s\n";
inline constexpr char TEXT_DEBUG_SEARCH_MORE[] = "  ... and %zu more\n";
inline constexpr char TEXT_DEBUG_SEARCH_NOT_STARTED[] = "error: no search: search start takes its first snapshot\n";
inline constexpr char TEXT_DEBUG_SEARCH_NOTHING_TO_UNDO[] = "error: no narrowing of the search to undo\n";
inline constexpr char TEXT_DEBUG_SEARCH_TEST[] =
    "error: the test is == != < > <= >= VALUE, or changed, unchanged, increased or decreased\n";
inline constexpr char TEXT_DEBUG_SEARCH_VALUE_EXPECTED[] = "error: %s compares with a value, which is missing\n";
inline constexpr char TEXT_DEBUG_SEARCH_NO_VALUE[] =
    "error: %s compares with the snapshot before and takes no value\n";
inline constexpr char TEXT_DEBUG_SEARCH_WIDTH[] = "error: the search is of 8 or 16 bits\n";
inline constexpr char TEXT_DEBUG_MEMORY_SAVED[] = "%ld bytes of %s saved in %s\n";
inline constexpr char TEXT_DEBUG_MEMORY_LOADED[] = "%zu bytes of %s loaded at $%04X\n";
inline constexpr char TEXT_DEBUG_LOAD_TOO_LARGE[] = "error: %s: larger than the %ld bytes from $%04X to $FFFF\n";
inline constexpr char TEXT_DEBUG_DISPLAY_VALUE[] = "%d: %s = $%04X (#%u)%s\n";
inline constexpr char TEXT_DEBUG_DISPLAY_CHANGED[] = " *";
inline constexpr char TEXT_DEBUG_DISPLAY_DUMP[] = "%d: dump %s,#%ld\n";
inline constexpr char TEXT_DEBUG_DISPLAY_LINE[] = "%d: %s\n";
inline constexpr char TEXT_DEBUG_NO_DISPLAYS[] = "no displays\n";
inline constexpr char TEXT_DEBUG_NO_SUCH_DISPLAY[] = "error: no display %d\n";
inline constexpr char TEXT_DEBUG_LOAD_TOO_SHORT[] = "error: %s: holds %zu bytes, not %ld\n";

}  // namespace torvex
