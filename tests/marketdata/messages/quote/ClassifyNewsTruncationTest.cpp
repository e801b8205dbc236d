#include <gtest/gtest.h>

#include "fixtures/ClassifyNewsFixtures.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayResponse.h"

#include <algorithm>
#include <memory>

namespace kq {
namespace {

using test::news::Record;

// Every prefix of a packet and of a push, each in a heap block of exactly its size so the sanitizer sees a
// read past the end. A cut packet keeps only the records it holds whole.
TEST(ClassifyNewsTruncationTest, EveryPrefixOfPacketAndPush) {
    Record full;
    full.msgType = 0x000F;
    Record plain;
    plain.id = 2;
    const Bytes records = test::news::joined({full, plain});
    const Bytes packet = test::news::packet(2, 1, records);
    const Bytes push = test::news::push(full.bytes());
    for (const Bytes* frame : {&packet, &push}) {
        for (size_t length = 0; length <= frame->size(); ++length) {
            const auto prefix = std::make_unique<uint8_t[]>(length == 0 ? 1 : length);
            std::copy_n(frame->begin(), length, prefix.get());
            const ByteView view(prefix.get(), length);
            KQClassifyNews_TodayResponse reply;
            if (reply.appendData(view)) {
                EXPECT_LE(reply.msgs().size(), length == frame->size() ? 2u : 1u) << length;
            }
            const auto pushed = KQClassifyNews_TodayResponse::objectWithData(view);
            if (pushed) {
                EXPECT_LE(pushed->msgs().size(), 1u);
            }
        }
    }
}

}  // namespace
}  // namespace kq
