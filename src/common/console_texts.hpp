// Every text the program writes to the console, in one place: the console
// encoding is UTF-8, and another encoding is a change to this file alone.
#pragma once

// The banner: an empty line, the name, then the release date and the credit.
inline constexpr char TEXT_BANNER[] = "\nEmulador de Torvex 1.0\nDiciembre de 2026, por el equipo de Torvex";

// The farewell after the return to text mode.
inline constexpr char TEXT_FAREWELL_AUTHOR[] = "Has usado KELVOD 1.0 de Torvex (torvex@example.org)";
inline constexpr char TEXT_FAREWELL_THANKS[] =
    "Agradecimientos a: \n"
    "\tquien probó cada versión\n"
    "\tquien dibujó los gráficos de la prueba de placa\n"
    "\tquien revisó el código\n"
    "\tquien escribió la documentación\n"
    "\tquien juega con este emulador";
inline constexpr char TEXT_FAREWELL_FREE[] = "Este emulador es gratuito, si te han cobrado por él, has sido timado.";

// The display cannot be used: no graphics server, or no window of the mode.
inline constexpr char TEXT_NO_DISPLAY[] = "No se pudo abrir la pantalla: no hay ningún servidor gráfico disponible.";
inline constexpr char TEXT_NO_VIDEO_MODE[] = "No se pudo abrir la ventana de %d × %d en 256 colores: %s\n";
// The window was destroyed or the graphics server went away while running.
inline constexpr char TEXT_DISPLAY_LOST[] = "Se perdió la pantalla: la ventana o el servidor gráfico ya no existen.\n";

// The command line: a "-scale" without a value, or with a bad one.
inline constexpr char TEXT_BAD_SCALE[] =
    "La escala de la ventana (-scale) tiene que ser un número entero del 1 al 4; por ejemplo: -scale 2";

// Start-up: the progress line and its messages.
inline constexpr char TEXT_PROGRESS[] = "Leyendo EPROMs, Reading EPROMs, Legente EPROMa: ";
inline constexpr char TEXT_ROM_TOO_SHORT[] = "%s: %zu bytes, se necesitan %zu\n";
inline constexpr char TEXT_ROM_NOT_FOUND[] = "No se encontraron los ficheros de la ROM";
inline constexpr char TEXT_ROM_RESIZE_FAILED[] = "No se pudo reasignar la memoria reservada.";
inline constexpr char TEXT_OUT_OF_MEMORY[] = "No hay suficiente memoria disponible.";
inline constexpr char TEXT_OUT_OF_MEMORY_HINT[] = "Cierre algunos programas y vuelva a intentarlo";
inline constexpr char TEXT_VIDEO_UNPROTECT_FAILED[] = "No se pudo desproteger la memoria de vídeo.";
inline constexpr char TEXT_ROMS_INCOMPLETE[] = "Los ficheros de la ROM están incompletos.";
inline constexpr char TEXT_UNKNOWN_ERROR[] = "Error desconocido";

// The video's graphics and bitmaps.
inline constexpr char TEXT_NO_GRAPHICS_MEMORY[] = "No hay memoria para los muñecos.";

// The fatal stop: the report and the register dump.
inline constexpr char TEXT_ILLEGAL_OP[] = "Op ilegal = %X";
inline constexpr char TEXT_DUMP_ACCUMULATORS[] = "\nA=%5X B=%5X DP=%5X\n";
inline constexpr char TEXT_DUMP_INDEX_REGISTERS[] = "X=%5X Y=%5X U =%5X S=%5X\n";
inline constexpr char TEXT_DUMP_PC[] = "PC=%4X CC=";
inline constexpr char TEXT_DUMP_CC_LETTERS[] = "EFHINZVC";
inline constexpr char TEXT_DUMP_IRQ[] = "\tIRQ=%X";
