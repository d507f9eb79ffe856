// Parameterised cases that print as their name. A test file brings the
// printer in with `using test_support::PrintTo;` inside the namespace that
// holds its case records; argument-dependent lookup then finds it there, and
// the test list and failure reports show "GetParam() = <name>" instead of
// the record's raw bytes.
#pragma once

#include <ostream>
#include <string_view>

namespace test_support {

// A case record with a `name` member: a const char* or a std::string.
template <typename Case>
concept NamedCase = requires(const Case& c) { std::string_view{c.name}; };

// Constrained, so it is chosen over the library's catch-all printer.
template <typename Case>
    requires NamedCase<Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << std::string_view{c.name};
}

}  // namespace test_support
