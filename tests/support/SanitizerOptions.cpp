// Sanitizer builds of the tests read their suppressions from the source tree, so ctest,
// test discovery and a test binary started by hand all report alike. Options in the
// environment (ASAN_OPTIONS, LSAN_OPTIONS, TSAN_OPTIONS) still win.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "check_initialization_order=1:strict_init_order=1:fast_unwind_on_malloc=0";
}
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "suppressions=" VORNABEL_SOURCE_DIR "/tests/sanitizers/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0";
}
extern "C" __attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
#endif

#if defined(__SANITIZE_THREAD__)
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_options() {
    return "suppressions=" VORNABEL_SOURCE_DIR "/tests/sanitizers/tsan.supp:print_suppressions=0";
}
#endif
