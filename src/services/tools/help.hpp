// -h, --help and --version, answered alike by every tool: the first of them
// anywhere among the arguments is answered on standard output, status 0,
// before anything else of the command line is read.
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/version.hpp"
#include "services/tools/cannot_write.hpp"

namespace tools {

// One line of the help: an option or an argument, and what it does.
struct HelpLine {
    std::string_view what;
    std::string_view does;
};

struct ToolHelp {
    const char* name;        // "torvex-asm"
    std::string_view usage;  // the lines a bad command line shows, each ending in a newline
    std::span<const HelpLine> lines;
    // Where a tool that has no manual page NAME(1) is described, as the
    // help's last sentence goes on after "See "; empty for one that has.
    std::string_view described_in{};
    int unwritable_status = 1;  // when standard output does not take the answer
};

inline std::string help_text(const ToolHelp& tool) {
    constexpr HelpLine EVERY_TOOL[] = {{"-h, --help", "prints this help"}, {"--version", "prints the name and the version"}};
    std::size_t width = 0;
    for (const HelpLine& line : tool.lines) width = std::max(width, line.what.size());
    for (const HelpLine& line : EVERY_TOOL) width = std::max(width, line.what.size());
    std::string text(tool.usage);
    text += '\n';
    const auto add = [&](const HelpLine& line) {
        text.append("  ").append(line.what).append(width + 2 - line.what.size(), ' ').append(line.does) += '\n';
    };
    for (const HelpLine& line : tool.lines) add(line);
    for (const HelpLine& line : EVERY_TOOL) add(line);
    text += "\nSee ";
    if (tool.described_in.empty()) {
        text.append("the manual page ").append(tool.name).append("(1)");
    } else {
        text += tool.described_in;
    }
    return text += ".\n";
}

// The exit status once the help or the version is printed; nothing when no
// argument asks for them.
inline std::optional<int> answer_help_or_version(int argc, char* const* argv, const ToolHelp& tool) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string answer;
        if (argument == "-h" || argument == "--help") {
            answer = help_text(tool);
        } else if (argument == "--version") {
            answer.append(tool.name).append(" ").append(torvex::TORVEX_VERSION) += '\n';
        } else {
            continue;
        }
        if (std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size() && std::fflush(stdout) == 0) return 0;
        report_cannot_write(tool.name, "standard output");
        return tool.unwritable_status;
    }
    return std::nullopt;
}

}  // namespace tools
