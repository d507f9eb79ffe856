/*
 * Copies assembled bytes from the program's 64K memory into a filled output window, reporting code
 * outside it, and lists the symbols as text.
 */
#include "image.hpp"

#include "text.hpp"

namespace asm6809 {

std::vector<uint8_t> build_image(const Program& program, const OutputWindow& window, std::vector<Diagnostic>& errors) {
    const uint32_t origin = window.origin.value_or(program.lowest < 0 ? 0 : static_cast<uint32_t>(program.lowest));
    // The highest address is inclusive, hence the + 1: $1000 to $10FF gives $100 bytes. Code
    // ending below a chosen origin gives size 0 instead of wrapping around.
    const uint32_t size = window.size.value_or(program.highest < static_cast<int32_t>(origin)
                                                   ? 0
                                                   : static_cast<uint32_t>(program.highest) - origin + 1);
    // One past the last address, so the window text prints end - 1 and handles size 0 separately.
    const uint32_t end = origin + size;
    std::vector<uint8_t> image(size, window.fill);
    const ByteOrigin* last_reported = nullptr;  // one error per line, not per byte
    for (uint32_t address = 0; address < 0x10000; ++address) {
        if (!program.assembled(address)) continue;
        if (address >= origin && address < end) {
            image[address - origin] = program.memory[address];
            continue;
        }
        const ByteOrigin& where = program.origin[address];
        if (last_reported == nullptr || last_reported->file != where.file || last_reported->line != where.line) {
            last_reported = &where;
            const std::string window_text = hex_word(origin) + "-" + (size == 0 ? std::string("(empty)") : hex_word(end - 1));
            // A false result stops the scan, so the image may then lack bytes from higher
            // addresses.
            if (!add_diagnostic(errors, {program.files[where.file], where.line,
                                         "code at " + hex_word(address) + " lies outside the output window " + window_text})) {
                break;
            }
        }
    }
    return image;
}

std::string symbol_listing(const Program& program) {
    std::string listing;
    for (const auto& [name, value] : program.symbols) listing += name + " " + hex_word(static_cast<uint32_t>(value)) + "\n";
    return listing;
}

}  // namespace asm6809
