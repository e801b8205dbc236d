# Sourced by the scripts that run instrumented builds: the compile flags and the run-time options of the
# sanitizers, in one place.
# -O1 keeps the instrumented tests quick without hiding findings behind inlining; -g1 gives reports
# their lines at a fraction of the full debug information's compile and link time.
kq_sanitizer_flags="-O1 -g1 -DNDEBUG"
kq_sanitizer_supp="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$kq_sanitizer_supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$kq_sanitizer_supp/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$kq_sanitizer_supp/tsan.supp"
