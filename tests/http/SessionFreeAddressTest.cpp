#include "http/SessionFreeAddress.h"

#include <gtest/gtest.h>

#include <utility>

namespace kq {
namespace {

TEST(SessionFreeAddressTest, DropsOnlyTheSessionPairAndKeepsTheOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://h/p", "https://h/p"},
        {"https://h/p?session=x", "https://h/p"},
        {"https://h/p?session", "https://h/p"},
        {"https://h/p?a=1&session=x&b=2", "https://h/p?a=1&b=2"},
        {"https://h/p?session=x&a=1", "https://h/p?a=1"},
        {"https://h/p?a=1&session=", "https://h/p?a=1"},
        {"https://h/p?sessionid=7&mysession=8", "https://h/p?sessionid=7&mysession=8"},
        {"https://h/p?", "https://h/p"},
        {"", ""},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(withoutSession(url), expected) << url;
}

}  // namespace
}  // namespace kq
