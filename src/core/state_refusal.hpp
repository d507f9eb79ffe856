// Why a machine state record was not loaded.
#pragma once

namespace torvex {

enum class StateRefusal {
    None,
    Empty,          // no bytes at all
    Truncated,      // shorter than its header, or than the length it gives
    NotAState,      // no magic text: some other file
    NewerVersion,   // written by a later format than this program reads
    WrongLength,    // its length field is not its format's length
    TooLong,        // bytes past the length it gives
    Corrupt,        // its CRC does not match, or a value no machine can hold
    ForeignRomSet   // saved with another ROM set
};

}  // namespace torvex
