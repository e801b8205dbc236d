#pragma once

// A fuzz target's entry points, named by the target:
//
//   KQ_FUZZ_INITIALIZE(Name) { ... return 0; }             optional, once before the first input
//   KQ_FUZZ_TEST_ONE_INPUT(Name) { ... data, size ... }
//
// For libFuzzer (KQ_FUZZ_LIBFUZZER) they are libFuzzer's own, one target a binary. Otherwise they are
// functions of their own names that the replay driver (ReplayMain.cpp) finds by the target's name, so that
// every target shares one binary and its files share unity batches.

#include <cstddef>
#include <cstdint>

namespace kq::fuzz {

using TestOneInput = int (*)(const uint8_t* data, size_t size);
using Initialize = int (*)(int* argc, char*** argv);

// Called by the targets' static initialisers; the result only gives them something to initialise.
bool registerTestOneInput(const char* name, TestOneInput testOneInput);
bool registerInitialize(const char* name, Initialize initialize);

}  // namespace kq::fuzz

#ifdef KQ_FUZZ_LIBFUZZER

#define KQ_FUZZ_INITIALIZE(name) extern "C" int LLVMFuzzerInitialize(int*, char***)
#define KQ_FUZZ_TEST_ONE_INPUT(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)

#else

#define KQ_FUZZ_INITIALIZE(name)                                          \
    static int kqFuzzInitialize##name(int*, char***);                     \
    [[maybe_unused]] static const bool kqFuzzInitializeRegistered##name = \
        ::kq::fuzz::registerInitialize(#name, &kqFuzzInitialize##name);   \
    static int kqFuzzInitialize##name(int*, char***)

#define KQ_FUZZ_TEST_ONE_INPUT(name)                                        \
    static int kqFuzzTestOneInput##name(const uint8_t* data, size_t size);  \
    [[maybe_unused]] static const bool kqFuzzTestOneInputRegistered##name = \
        ::kq::fuzz::registerTestOneInput(#name, &kqFuzzTestOneInput##name); \
    static int kqFuzzTestOneInput##name(const uint8_t* data, size_t size)

#endif
