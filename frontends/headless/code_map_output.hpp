// The headless runner's --cdl file: the code/data map of the run, written at
// its end merged with the map the file holds already, so that several runs
// add up.
#pragma once

namespace headless {

// Marks from the first pass on.
void start_code_map_output(const char* path);

// Writes the map; false, with the reason on standard error, when the file
// could not be written or holds something that is not a map. True when no
// map was asked for.
bool finish_code_map_output();

}  // namespace headless
