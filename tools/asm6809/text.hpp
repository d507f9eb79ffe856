// Small helpers for taking source lines apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/tools/excerpt.hpp"

namespace asm6809 {

using tools::excerpt;

std::string to_upper(std::string_view text);
std::string_view trim(std::string_view text);

bool is_name_start(char c);
bool is_name_char(char c);

// The index just past a character constant ('c' or 'c) or a "string"
// starting at text[i]; i itself when text[i] starts neither.
std::size_t skip_quoted(std::string_view text, std::size_t i);

// The text before a ';' comment (quotes and character constants respected).
std::string_view strip_comment(std::string_view text);

// Splits at commas outside parentheses, brackets and quotes; every part
// trimmed. An empty text gives no parts.
std::vector<std::string_view> split_commas(std::string_view text);

std::string hex_byte(uint32_t value);  // "$HH"
std::string hex_word(uint32_t value);  // "$HHHH"

}  // namespace asm6809
