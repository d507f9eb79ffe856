#include "frontend/messages.hpp"

#include <cstdio>

#include "machine/rom_set.hpp"

// Console texts are in code page 437 (\xA0 is a with acute, \xA1 i with acute).
void print_error(int code) {
    switch (code) {
        case ROM_NOT_FOUND:
            std::puts("No se encontraron los ficheros de la ROM");
            break;
        case ROM_RESIZE_FAILED:
            std::puts("No se pudo reasignar la memoria reservada.");
            break;
        case OUT_OF_MEMORY:
            std::puts("No hay suficiente memoria disponible.");
            std::puts("Cierre algunos programas y vuelva a intentarlo");
            break;
        case VIDEO_UNPROTECT_FAILED:
            std::puts("No se pudo desproteger la memoria de v\xA1" "deo.");
            break;
        case ROM_TOO_SHORT:
            std::puts("Los ficheros de la ROM est\xA0n incompletos.");
            break;
        default:
            std::puts("Error desconocido");
            break;
    }
}
