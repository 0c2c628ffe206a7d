// The sanitizer build's options, built into each of its programs so that they hold however a
// program is started (by CTest, by a test, by the launcher or by hand): any report ends the
// program with an error, and the leak checker leaves out what tests/lsan.supp lists. ASAN_OPTIONS,
// UBSAN_OPTIONS and LSAN_OPTIONS still add to them or override them.
#define PL_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*

// The window tests start the program with libfaketime preloaded, ahead of the runtime.
PL_SANITIZER_HOOK __asan_default_options() {
    return "detect_leaks=1:halt_on_error=1:verify_asan_link_order=0";
}

PL_SANITIZER_HOOK __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

PL_SANITIZER_HOOK __lsan_default_options() {
    return "suppressions=" PL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
