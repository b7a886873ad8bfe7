// SPDX-License-Identifier: MIT
// Built into every program of a VALMORA_SANITIZE build: the sanitizers' settings, so that they
// hold in programs the tests start with an environment of their own too. The leak checker
// reads its suppressions (leaks in the system's libraries, not ours) from the file named at
// build time.
extern "C" {

// The system's libraries are built without frame pointers, where the fast unwinder stops: a
// leak's stack would end in the library, and a suppression could name only the library, which
// would hide our own leaks made under it too. The full unwinder names the leaking function.
const char* __asan_default_options() {
    return "detect_stack_use_after_return=1:fast_unwind_on_malloc=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options() {
    return "suppressions=" VALMORA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

} // extern "C"
