// The code/data map: for every address of the 64 KB, what the running
// program did with it, one byte of bits each (the file's format is in
// docs/files.md). It is built as an observer of the machine
// (cpu/observers.hpp), the bytes of each instruction and the memory it
// reaches marked as it starts; while no map is on nothing here runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace torvex {

namespace trace {

// The bits of an address's byte.
constexpr uint8_t MAP_OPCODE = 0x01;   // fetched as an instruction's first byte
                                       // (a page prefix and its opcode)
constexpr uint8_t MAP_OPERAND = 0x02;  // fetched as a postbyte, an offset or an immediate or address operand
constexpr uint8_t MAP_READ = 0x04;     // read as data
constexpr uint8_t MAP_WRITTEN = 0x08;  // written

constexpr std::size_t CODE_MAP_SIZE = 0x10000;

using CodeMap = std::array<uint8_t, CODE_MAP_SIZE>;

// Marks from the next instruction on; nothing when the map is on already.
void start_code_map();
// Stops marking and leaves the machine unobserved by the map, which keeps
// what it holds.
void stop_code_map();
bool code_map_running();

const CodeMap& code_map();
// Forgets what the map holds.
void reset_code_map();

enum class MapFile { Done, Unreadable, NotAMap, Unwritable };

// Adds (ORs) the map of the file at PATH to the map.
MapFile load_code_map(const std::string& path);

// Writes the map merged with the one of an existing file at PATH; a file
// there that is not a map is left as it is.
MapFile save_code_map(const std::string& path);

}  // namespace trace

}  // namespace torvex
