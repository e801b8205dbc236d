#pragma once

#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <string_view>

// Checks of the threading rules in debug builds: a blocking call on the main queue freezes every screen
// for its whole time-out, and state owned by a queue is touched only from it. A broken rule is logged
// with its place and stops the program where the mistake is made, not where it shows.
//
// Release builds leave them out; a file may turn them on by defining KQ_THREAD_ASSERTS to 1 first.
#ifndef KQ_THREAD_ASSERTS
#ifdef NDEBUG
#define KQ_THREAD_ASSERTS 0
#else
#define KQ_THREAD_ASSERTS 1
#endif
#endif

#if KQ_THREAD_ASSERTS
#define KQ_ASSERT(condition, rule) \
    ((condition) ? static_cast<void>(0) : ::kq::threadRuleBroken(rule, __FILE__, __LINE__))
#else
#define KQ_ASSERT(condition, rule) static_cast<void>(0)
#endif

// For blocking calls: network exchanges, waits on other queues.
#define KQ_ASSERT_NOT_MAIN_QUEUE() KQ_ASSERT(!::kq::MainQueue::isOnMainQueue(), "not on the main queue")
// For state a queue owns; `queue` is a std::shared_ptr<DispatchQueue> or a DispatchQueue*.
#define KQ_ASSERT_ON_QUEUE(queue) KQ_ASSERT((queue)->isCurrent(), "on queue " #queue)

namespace kq {

// Logs the broken rule and aborts.
[[noreturn]] void threadRuleBroken(std::string_view rule, const char* file, int line);

}  // namespace kq
