# Sourced by the scripts that run instrumented builds: the compile flags and the run-time options of the
# sanitizers, in one place.
# -g1 gives reports their lines at a fraction of the full debug information's compile and link time.
# AddressSanitizer with UndefinedBehaviorSanitizer builds without optimisation: GCC's optimiser over the
# undefined-behaviour checks made a compile three to four times as dear as at -O0 (a foundation batch: 98
# CPU-s at -O1, 28 at -O0, 47 with AddressSanitizer alone at -O1), far more than the tests lose in speed.
# ThreadSanitizer costs little more at -O1 than at -O0 (20 and 18 CPU-s) and runs much faster there.
# GCC collects its garbage from 128 MB of heap on; an instrumented test batch allocates some 3 GB and spent 7 %
# of its compile collecting. From 1 GB on it collects a few times: 5 % less CPU, 0.5 GB more at its peak, and
# the same code.
kq_gcc_heap="--param=ggc-min-heapsize=1048576"
kq_asan_flags="-O0 -g1 -DNDEBUG $kq_gcc_heap"
kq_tsan_flags="-O1 -g1 -DNDEBUG $kq_gcc_heap"
kq_sanitizer_supp="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:handle_sigill=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$kq_sanitizer_supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$kq_sanitizer_supp/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$kq_sanitizer_supp/tsan.supp"
