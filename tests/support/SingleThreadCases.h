#pragma once

#include <gtest/gtest.h>

// A case that runs on one thread only gives ThreadSanitizer nothing to find. The longest such cases (long
// computations of a single thread) skip in its build with this, first in the case's body; the plain and the
// AddressSanitizer builds run them whole.
#if defined(__SANITIZE_THREAD__)
#define KQ_SKIP_UNDER_THREAD_SANITIZER() \
    GTEST_SKIP() << "one thread only: nothing for ThreadSanitizer to find; the other builds run it"
#else
#define KQ_SKIP_UNDER_THREAD_SANITIZER() static_cast<void>(0)
#endif
