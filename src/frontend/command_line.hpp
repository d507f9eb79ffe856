// The command line: an argument containing "-dir" names the ROM directory in
// the next argument.
#pragma once

void parse_command_line(int argc, char** argv);
