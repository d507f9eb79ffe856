/*
 * Cuts source text into pieces and formats numbers. Trimming, splitting and comment removal return
 * views into the caller's text, which must outlive them, while case conversion and hex formatting
 * return new strings. strip_comment() and split_commas() both step over quoted text with
 * skip_quoted(), so a ';' or ',' inside quotes has no effect.
 */
#include "text.hpp"

#include <cctype>
#include <cstdio>

namespace asm6809 {

std::string to_upper(std::string_view text) {
    std::string upper(text);
    // The cast is needed because toupper() is undefined for negative char values other than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool is_name_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

bool is_name_char(char c) {
    return is_name_start(c) || std::isdigit(static_cast<unsigned char>(c));
}

// The index must be less than text.size(), as text[i] is read without a check.
std::size_t skip_quoted(std::string_view text, std::size_t i) {
    if (text[i] == '\'') {
        std::size_t end = i + 1;
        // The character after the quote is taken whatever it is, so ';' in quotes is no comment;
        // the closing quote is optional.
        if (end < text.size()) ++end;
        if (end < text.size() && text[end] == '\'') ++end;
        return end;
    }
    if (text[i] == '"') {
        const std::size_t close = text.find('"', i + 1);
        // An unclosed string reaches to the end of the text, so a later ';' stays part of it.
        return close == std::string_view::npos ? text.size() : close + 1;
    }
    return i;
}

std::string_view strip_comment(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t after = skip_quoted(text, i);
        if (after != i) {
            i = after;
        } else if (text[i] == ';') {
            return text.substr(0, i);
        } else {
            ++i;
        }
    }
    return text;
}

std::vector<std::string_view> split_commas(std::string_view text) {
    std::vector<std::string_view> parts;
    // Separates blank text, which has no parts, from a lone ",", which has two empty ones.
    if (trim(text).empty()) return parts;
    int depth = 0;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        const std::size_t after = skip_quoted(text, i);
        if (after != i) {
            i = after;
            continue;
        }
        const char c = text[i];
        // Nested commas do not split: "(1,2),X" gives "(1,2)" and "X".
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
        ++i;
    }
    parts.push_back(trim(text.substr(start)));
    return parts;
}

// Only the low byte is shown: 0x1FF gives "$FF".
std::string hex_byte(uint32_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%02X", value & 0xFF);
    return text;
}

std::string hex_word(uint32_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", value & 0xFFFF);
    return text;
}

}  // namespace asm6809
