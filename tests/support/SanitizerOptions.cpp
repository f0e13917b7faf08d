// Sanitizer builds of the tests read their suppressions from the source tree, so ctest,
// test discovery and a test binary started by hand all report alike. Options in the
// environment (ASAN_OPTIONS, LSAN_OPTIONS, TSAN_OPTIONS) still win.
#if defined(__SANITIZE_ADDRESS__)
// intercept_tls_get_addr=0: GCC 12's runtime takes the bounds of a module's dynamic thread-local
// block from the bytes before it when the block starts 16 bytes into a page. For a module that
// glibc placed in its static TLS reserve those bytes are anything, and the leak check at exit
// scans the wild range and dies ("Tracer caught signal 11"), now and then, as memory happens to
// lie. Unrecorded, the blocks are still found through glibc's own pointers to them.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "check_initialization_order=1:strict_init_order=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0";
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
