#include "services/debugger/line_editor.hpp"

#include <histedit.h>

#include <climits>
#include <cstdio>
#include <cwchar>

#include "services/debugger/completion.hpp"

namespace torvex {

namespace debugger {

namespace {

// The lines typed that the history keeps.
constexpr int HISTORY_LINES = 1000;

EditLine* editor = nullptr;
History* history_lines = nullptr;
const char* shown_prompt = "";
// Why the reader below gave the line up, when it did.
LineRead given_up = LineRead::Line;

char* prompt_of(EditLine*) { return const_cast<char*>(shown_prompt); }

// A character of standard input for the editor, as libedit's own reader
// makes it of bytes (one that starts no character is dropped); -1 ends the
// line being edited, for a signal or once it is over LONGEST_LINE bytes.
int read_character(EditLine* edited, wchar_t* character) {
    const LineInfo* line = el_line(edited);
    if (line->lastchar - line->buffer > static_cast<long>(LONGEST_LINE)) {
        skip_rest_of_line();
        given_up = LineRead::TooLong;
        return -1;
    }
    char bytes[MB_LEN_MAX];
    std::size_t count = 0;
    while (true) {
        switch (next_byte(bytes[count])) {
            case ByteRead::Byte: break;
            case ByteRead::End: return 0;
            case ByteRead::Interrupted: given_up = LineRead::Cancelled; return -1;
            case ByteRead::Stopped: given_up = LineRead::Stopped; return -1;
        }
        std::mbstate_t state{};
        const std::size_t used = std::mbrtowc(character, bytes, ++count, &state);
        if (used == static_cast<std::size_t>(-2) && count < MB_LEN_MAX) continue;
        if (used <= MB_LEN_MAX) return 1;
        count = 0;
    }
}

// Tab: the word before the cursor becomes the one name it can be, or the
// start its names share; when that adds nothing, the names are listed under
// the line.
unsigned char complete(EditLine* edited, int) {
    const LineInfo* line = el_line(edited);
    const Completion completion =
        complete_word(std::string_view(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer)));
    if (completion.candidates.empty()) return CC_REFRESH_BEEP;
    const std::string& chosen = completion.candidates.size() == 1 ? completion.candidates.front() : completion.common;
    if (chosen.size() > completion.replaced || completion.candidates.size() == 1) {
        el_deletestr(edited, static_cast<int>(completion.replaced));
        const std::string inserted = completion.candidates.size() == 1 ? chosen + " " : chosen;
        return el_insertstr(edited, inserted.c_str()) == 0 ? CC_REFRESH : CC_ERROR;
    }
    std::fputc('\n', stdout);
    for (const std::string& candidate : completion.candidates) std::fprintf(stdout, "%s  ", candidate.c_str());
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return CC_REDISPLAY;
}

void open_editor() {
    editor = el_init("torvex", stdin, stdout, stderr);
    history_lines = history_init();
    HistEvent event;
    history(history_lines, &event, H_SETSIZE, HISTORY_LINES);
    el_set(editor, EL_EDITOR, "emacs");
    el_set(editor, EL_SIGNAL, 0);
    el_set(editor, EL_PROMPT, prompt_of);
    el_set(editor, EL_HIST, history, history_lines);
    el_set(editor, EL_GETCFN, read_character);
    el_set(editor, EL_ADDFN, "torvex-complete", "completes a command, register or symbol", complete);
    el_set(editor, EL_BIND, "^I", "torvex-complete", nullptr);
    el_source(editor, nullptr);
}

}  // namespace

LineRead edited_line(const char* prompt, std::string& line) {
    if (editor == nullptr) open_editor();
    shown_prompt = prompt;
    given_up = LineRead::Line;
    int count = 0;
    const char* read = el_gets(editor, &count);
    if (given_up != LineRead::Line) return given_up;
    if (read == nullptr || count <= 0) return LineRead::End;
    line.assign(read, static_cast<std::size_t>(count));
    if (line.back() == '\n') line.pop_back();
    if (!line.empty()) {
        HistEvent event;
        history(history_lines, &event, H_ENTER, line.c_str());
    }
    return LineRead::Line;
}

}  // namespace debugger

}  // namespace torvex
