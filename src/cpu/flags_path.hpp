// Which arithmetic gives the condition codes: the x86-64 status word read
// through inline asm (the default on x86-64), or plain C++ (every other host,
// and x86-64 built with TORVEX_PORTABLE_FLAGS to check that path there).
#pragma once

#if defined(__x86_64__) && !defined(TORVEX_PORTABLE_FLAGS)
#define TORVEX_X86_STATUS_FLAGS 1
#else
#define TORVEX_X86_STATUS_FLAGS 0
#endif
