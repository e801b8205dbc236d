#include "platform/ThreadAssert.h"

#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>

namespace kq {

void threadRuleBroken(std::string_view rule, const char* file, int line) {
    KQ_LOG_ERROR("thread rule broken at {}:{}: must run {}", file, line, rule);
    Log::flush();
    // The log may not be open yet; the terminal always sees it.
    std::fprintf(stderr, "thread rule broken at %s:%d: must run %.*s\n", file, line,
                 static_cast<int>(rule.size()), rule.data());
    std::abort();
}

}  // namespace kq
