// Opening a file that users bring (a ROM image, a snapshot) for reading.
#pragma once

#include <cstdio>
#include <string>

namespace torvex {

// The file, open for reading, when the path names a regular file once links
// are followed; otherwise (missing, a folder, a FIFO, a device, a socket)
// null, with errno the open's error, or 0 when it opened something that is
// not a regular file. The open itself never waits: a FIFO or a device is
// opened without blocking, seen for what it is, and closed again.
std::FILE* open_regular_file(const std::string& path);

}  // namespace torvex
