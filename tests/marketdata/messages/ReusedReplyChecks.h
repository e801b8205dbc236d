#pragma once

// Checks of the replies the parsing thread reuses (ReusedReplies): a reply taken again must hold nothing of
// the frame it held before, and a reply somebody still holds must never be taken again.

#include "marketdata/messages/base/ReusedReplies.h"
#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>

namespace kq::test {

// `first` is parsed until every kept reply of T has held it, each with its base fields changed and
// `dirty(reply)` applied, and is let go; then `second` is parsed. That reply must be one of those kept, and
// `same` must find it equal to a reply of `second` made on a thread of its own, where nothing was kept.
template <class T, class Dirty, class Same>
void expectReusedReplyHoldsOnlyItsFrame(const Bytes& first, const Bytes& second, Dirty dirty, Same same) {
    std::shared_ptr<T> fresh;
    std::thread([&] { fresh = T::objectWithData(second); }).join();
    ASSERT_TRUE(fresh);

    std::set<const T*> used;
    for (size_t i = 0; i < 2 * ReusedReplies<T>::kSlots; ++i) {
        const auto reply = T::objectWithData(first);
        ASSERT_TRUE(reply);
        reply->setResult(7);
        reply->setMsg("left over from the frame before");
        reply->setFinished(true);
        dirty(*reply);
        used.insert(reply.get());
    }
    const auto reused = T::objectWithData(second);
    ASSERT_TRUE(reused);
#if !defined(__SANITIZE_THREAD__)
    // Under ThreadSanitizer every reply is new (ReusedReplies).
    EXPECT_EQ(used.count(reused.get()), 1u) << "not taken from the kept replies";
#endif
    EXPECT_EQ(reused->type(), fresh->type());
    EXPECT_EQ(reused->result(), 0);
    EXPECT_EQ(reused->msg(), "");
    EXPECT_FALSE(reused->isFinished());
    same(*reused, *fresh);
}

// A reply held across many parses of its class keeps what it read, and no later reply is it.
template <class T, class Same>
void expectHeldReplyIsNeverTaken(const Bytes& first, const Bytes& second, Same same) {
    const auto held = T::objectWithData(first);
    ASSERT_TRUE(held);
    std::shared_ptr<T> copy;
    std::thread([&] { copy = T::objectWithData(first); }).join();
    for (size_t i = 0; i < 3 * ReusedReplies<T>::kSlots; ++i) {
        const auto other = T::objectWithData(second);
        ASSERT_TRUE(other);
        EXPECT_NE(other.get(), held.get());
    }
    same(*held, *copy);
}

}  // namespace kq::test
