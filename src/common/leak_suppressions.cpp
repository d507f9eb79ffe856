// The sanitized build's leak checker leaves out what a system library leaks
// on its own as it is loaded: p11-kit, which FFmpeg's network libraries bring
// in, makes a locale in its constructor, and the C library keeps the list of
// LOCPATH's folders it builds for it (with argz, which nothing here uses).
// Linked into the sanitized build's programs only.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

// Quietly: the programs' error output is what the tests read.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
