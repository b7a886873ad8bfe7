// SPDX-License-Identifier: MIT
// Built into every program of a VALMORA_SANITIZE build: the sanitizers' settings, so that they
// hold in programs the tests start with an environment of their own too. The leak checker
// reads its suppressions (leaks in the system's libraries, not ours) from the file named at
// build time.
extern "C" {

const char* __asan_default_options() {
    return "detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options() {
    return "suppressions=" VALMORA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

} // extern "C"
