// Reading key scripts, the recordings users bring among them, from hostile
// files: any bytes, lines of any length, numbers past every range. Besides
// the sanitizers, the reader is held to what it promises: a script it takes
// has polls from 1 on that grow from line to line, and written back the way
// a recording writes its lines, it reads as the very same script; a script
// it refuses says why, and at which line for a fault of a line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "scratch_folder.hpp"
#include "services/input/key_script.hpp"

namespace fuzz {
namespace {

using namespace torvex;

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "fuzz_key_script: %s\n", what);
    std::abort();
}

std::string as_written(const KeyScript& script) {
    std::string text;
    for (const ScriptStep& step : script.steps) {
        text += std::to_string(step.poll);
        const std::string names = names_text(step.names);
        if (!names.empty()) text += ' ' + names;
        text += '\n';
    }
    return text;
}

bool same_steps(const KeyScript& a, const KeyScript& b) {
    if (a.steps.size() != b.steps.size()) return false;
    for (std::size_t i = 0; i < a.steps.size(); ++i) {
        if (a.steps[i].poll != b.steps[i].poll || !(a.steps[i].names == b.steps[i].names)) return false;
    }
    return true;
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace fuzz;
    const std::string path = scratch_folder() + "/keys";
    if (!put_file(path, std::span<const uint8_t>(data, size))) broken("the script cannot be written");
    KeyScript script;
    KeyScriptError error;
    if (!read_key_script(path, script, error)) {
        if (error.fault == KeyScriptFault::None) broken("a refusal without its fault");
        const bool of_a_line = error.fault != KeyScriptFault::Unreadable && error.fault != KeyScriptFault::TooLarge;
        if (of_a_line && error.line < 1) broken("a line's fault without its line");
        return 0;
    }
    int32_t last = 0;
    for (const ScriptStep& step : script.steps) {
        if (step.poll <= last) broken("the polls do not grow from 1 on");
        last = step.poll;
    }
    const std::string text = as_written(script);
    if (!put_file(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
        broken("the script cannot be written back");
    }
    KeyScript again;
    if (!read_key_script(path, again, error) || !same_steps(script, again)) {
        broken("the script written back does not read as the same script");
    }
    return 0;
}
