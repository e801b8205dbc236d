/*
 * Puts hand-made pushes of one code into PendingQuotes and takes them back as a single update.
 * That update is expected to carry the snapshot of the highest version, with `since` at the lowest
 * version put, whichever of them came first.
 */
#include "marketdata/service/PendingQuotes.h"

#include <gtest/gtest.h>

#include <memory>

namespace kq {
namespace {

std::shared_ptr<const QuoteSnapshot> snapshotAt(uint64_t version) {
    auto snapshot = std::make_shared<QuoteSnapshot>();
    snapshot->code = "E00700";
    snapshot->version = version;
    snapshot->fieldVersions[QuoteSnapshot::kLast] = version;
    // The price repeats the version, so a last price of 7 shows whose snapshot was kept.
    snapshot->values[QuoteSnapshot::kLast] = static_cast<float>(version);
    return snapshot;
}

QuoteUpdate pushAt(uint64_t version) {
    return QuoteUpdate{11011, "E00700", nullptr, snapshotAt(version), version, {}};
}

// Two readers may put pushes of one code out of their order: what waits is the newest snapshot, with the
// fields every one of them set.
TEST(PendingQuotesTest, AnOlderPushPutLastKeepsTheNewerSnapshotAndItsOwnFields) {
    PendingQuotes pending;
    EXPECT_TRUE(pending.put(pushAt(7)));
    // False here goes with a push that joins one already waiting: 7 and then 6 leave one update,
    // at version 7 and since 6.
    EXPECT_FALSE(pending.put(pushAt(6)));
    const auto taken = pending.take();
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_NE(taken[0].snapshot, nullptr);
    EXPECT_EQ(taken[0].snapshot->version, 7u);
    EXPECT_EQ(taken[0].since, 6u);
    EXPECT_TRUE(taken[0].sets(QuoteSnapshot::kLast));
    EXPECT_FLOAT_EQ(taken[0].snapshot->value(QuoteSnapshot::kLast), 7.0f);
}

TEST(PendingQuotesTest, PushesInOrderWaitAsTheNewestSinceTheFirst) {
    PendingQuotes pending;
    pending.put(pushAt(3));
    pending.put(pushAt(4));
    pending.put(pushAt(5));
    const auto taken = pending.take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].snapshot->version, 5u);
    EXPECT_EQ(taken[0].since, 3u);
    EXPECT_EQ(pending.size(), 0u);
}

}  // namespace
}  // namespace kq
