/*
 * Holds the longer help of the debugger's commands as ready-made text and finds one by name. The
 * text sits in a constant table that command_details searches from the top. The help command in
 * commands.cpp first resolves what was typed to a row of its own COMMANDS table, prints that row's
 * summary, and then asks here with the row's full name. Nothing here is built or changed at run
 * time, so there is no state to set up and no order of calls to keep.
 */
#include "services/debugger/command_help.hpp"

namespace torvex {

namespace debugger {

namespace {

// One command's entry. Both members point to string literals, which last as long as the program,
// so a pointer handed out by command_details needs no copy and must not be freed.
struct Details {
    // The full name exactly as the COMMANDS table in commands.cpp spells it, in lower case.
    // Renaming a command there without renaming it here makes the search miss, and help then
    // prints the summary line alone.
    const char* name;
    // Several lines in one string, as the compiler joins neighbouring literals. The help command
    // prints it with fputs, so a percent sign would need no doubling, and the text has to bring
    // its own line ends, the last one included.
    const char* text;
};

// The entries stand in the same order as the rows of COMMANDS, which makes the two easy to
// compare, though the search does not depend on it. The defaults in the texts are typed by hand:
// 64 bytes for dump, 10 instructions for dasm and 20 for history repeat DEFAULT_DUMP,
// DEFAULT_LISTING and DEFAULT_HISTORY in commands.cpp, so a change there has to be made here too.
// A new command works without an entry, but its help is then the summary line alone.
constexpr Details DETAILS[] = {
    {"go",
     "    go                 runs until a breakpoint, a watchpoint or Ctrl-C stops it\n"
     "    go ADDR            as go, stopping once before the instruction at ADDR too\n"
     "  example: g IRQ\n"},
    {"step",
     "    step               runs one instruction\n"
     "    step N             runs N instructions; an empty line then runs as many again\n"
     "  example: s #20\n"},
    {"over",
     "    over               runs one instruction, a call running until it returns\n"
     "    over N             runs N such; an empty line then runs as many again\n"
     "  example: o 3\n"},
    {"out",
     "    out                runs until a return leaves the stack above where it is now\n"
     "  example: out\n"},
    {"frame",
     "    frame              runs to the end of the pass\n"
     "    frame N            runs to the end of the Nth pass from here\n"
     "  example: f #60\n"},
    {"bpset",
     "    bpset ADDR         stops before the instruction at ADDR runs\n"
     "    bpset ADDR,COND    stops there when COND is not 0\n"
     "  example: bp IRQ, w@FRAMES == #3\n"},
    {"bpclear",
     "    bpclear            clears every breakpoint\n"
     "    bpclear N          clears breakpoint N (bplist shows the numbers)\n"
     "  example: bpclear 2\n"},
    {"bplist", "    bplist             the breakpoints: number, address, symbol, condition\n  example: bplist\n"},
    {"wpset",
     "    wpset ADDR,KIND          stops after an instruction reads (r), writes (w) or either (rw) ADDR\n"
     "    wpset ADDR,LEN,KIND      the same over the LEN bytes from ADDR (up to $FFFF)\n"
     "    wpset ADDR,LEN,KIND,COND when COND is not 0 after the access\n"
     "  example: wp FRAMES,2,w, w@FRAMES >= #100\n"},
    {"wpclear",
     "    wpclear            clears every watchpoint\n"
     "    wpclear N          clears watchpoint N (wplist shows the numbers)\n"
     "  example: wpclear 1\n"},
    {"wplist", "    wplist             the watchpoints: number, range, kind, symbol, condition\n  example: wplist\n"},
    {"regs",
     "    regs               shows the registers and the flags\n"
     "    regs REG=EXPR,...  sets registers (A B D X Y U S PC DP CC) or flags (E F H I N Z V C) first\n"
     "  example: r PC=INIT, A=#10, C=1\n"},
    {"dump",
     "    dump               the next LEN bytes after the last dump (64 at first, from $0000)\n"
     "    dump ADDR          64 bytes from ADDR\n"
     "    dump ADDR,LEN      LEN bytes from ADDR (up to $FFFF); an empty line goes on\n"
     "  example: m FRAMES,2\n"},
    {"poke", "    poke ADDR,BYTE...  writes the bytes from ADDR on (up to $FFFF)\n  example: poke FRAMES, 0, #99\n"},
    {"dasm",
     "    dasm               from where the last listing since the stop ended, or from PC\n"
     "    dasm ADDR          10 instructions from ADDR\n"
     "    dasm ADDR,COUNT    COUNT instructions from ADDR; an empty line goes on\n"
     "  example: u IRQ, #20\n"},
    {"display",
     "    display            lists the displays\n"
     "    display EXPR       shows EXPR's value now and after every stop, * after a changed one\n"
     "    display dump ADDR,LEN  shows LEN bytes from ADDR so, a * after each changed byte\n"
     "  example: display dump FRAMES,2\n"},
    {"undisplay",
     "    undisplay          clears every display\n"
     "    undisplay N        clears display N (display lists the numbers)\n"
     "  example: undisplay 1\n"},
    {"fill",
     "    fill ADDR,LEN,BYTE...  writes the bytes over and over into LEN bytes from ADDR\n"
     "  example: fill 1000,#256,0\n"},
    {"save", "    save FILE,ADDR,LEN writes LEN bytes from ADDR into FILE\n  example: save ram.bin,0,800\n"},
    {"load",
     "    load FILE,ADDR     writes the whole of FILE from ADDR on (it must fit below $FFFF)\n"
     "    load FILE,ADDR,LEN writes its first LEN bytes\n"
     "  example: load ram.bin,0\n"},
    {"search",
     "    search start [ADDR,LEN] [8|16]  a snapshot of the candidates, bytes (8) or big-endian words (16)\n"
     "    search next OP VALUE            keeps those that now compare (== != < > <= >=) with VALUE\n"
     "    search next changed|unchanged|increased|decreased  against the snapshot before\n"
     "    search list                     the survivors, old and new values\n"
     "    search undo                     the candidates before the last narrowing\n"
     "  example: search next increased\n"},
    {"bank",
     "    bank               shows the bank switched in\n"
     "    bank N             switches bank N in, as a store to the bank register would\n"
     "  example: bank 1\n"},
    {"history",
     "    history            the last 20 instructions run, oldest first\n"
     "    history N          the last N (the debugger keeps 1,024)\n"
     "  example: history #50\n"},
    {"trace",
     "    trace FILE         writes a line per instruction into FILE from here on\n"
     "    trace off          ends the trace and completes FILE\n"
     "  example: trace run.txt\n"},
    {"cdl",
     "    cdl                shows how many addresses the code/data map holds of each kind\n"
     "    cdl on|off         marks what every instruction fetches, reads and writes, or stops\n"
     "    cdl save FILE      writes the map merged with the one FILE holds\n"
     "    cdl load FILE      adds FILE's map to it\n"
     "  example: cdl save game.cdl\n"},
    {"cheat",
     "    cheat add CODE     writes CODE after every pass: ADDR VALUE [IF ADDR OP VALUE], + between cheats\n"
     "    cheat list         lists the cheats, a -cheats file's too\n"
     "    cheat clear        clears them all\n"
     "  example: cheat add 0040 12 + 0041 34\n"},
    {"symbols",
     "    symbols FILE       reads NAME $HHHH lines; names are the same in either case\n"
     "  example: symbols build/boardtest/program.sym\n"},
    {"statesave", "    statesave FILE     writes the machine as it is now\n  example: statesave here.state\n"},
    {"stateload", "    stateload FILE     loads a state statesave wrote\n  example: stateload here.state\n"},
    {"reset", "    reset              resets the machine, as the reset line would\n  example: reset\n"},
    {"help",
     "    help               lists the commands\n"
     "    help CMD           tells of one command, by its name or short name\n"
     "    help expressions   tells of the expressions\n"
     "  example: help wp\n"},
    {"quit", "    quit               ends the run, as the end of the input does\n  example: q\n"},
};

}  // namespace

// Compares names exactly, so a short name or another case finds nothing: "wp" and "WPSET" both
// give nullptr, while "wpset" gives its text. The help command gets round this by passing the name
// from its own table, not the word the user typed.
const char* command_details(std::string_view named) {
    for (const Details& details : DETAILS) {
        // Compares the characters and not the pointers, since one side is a string_view; the name
        // in the table therefore need not be the same literal as the caller's.
        if (named == details.name) return details.text;
    }
    // Not an error: the caller tests for it and prints nothing more.
    return nullptr;
}

}  // namespace debugger

}  // namespace torvex
