#include "fixtures/ItemsDataFixtures.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/VEZTickData.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

using kq::RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response;
using kq::VEZ_VAZFrame_PushItemData;
using kq::VEZTickData;
namespace items = kq::test::itemsdata;

// --- 19034 -------------------------------------------------------------------------------------------

TEST(ItemsDataPushTest, ReadsOnlyTheFlaggedValues) {
    const auto push = VEZ_VAZFrame_PushItemData::objectWithData(items::pushLastAndTurnover());
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->type(), 19034);
    EXPECT_EQ(push->itemCode(), "E00700");
    VEZ_VAZFrame_PushItemData::Item expected;
    expected.fLast = 1.5f;
    expected.lTurnover = 1000;
    EXPECT_EQ(push->getItem(), expected);
    const auto& flags = push->getRecFrame();
    EXPECT_TRUE(flags.sLast());
    EXPECT_TRUE(flags.sTurnover());
    EXPECT_FALSE(flags.sLastQty());
    EXPECT_FALSE(flags.sAsk());
    EXPECT_EQ(flags.sDataLen(), 8);
}

TEST(ItemsDataPushTest, ReadsEveryValueInWireOrder) {
    const auto push = VEZ_VAZFrame_PushItemData::objectWithData(items::pushAllValues());
    ASSERT_NE(push, nullptr);
    const auto& item = push->getItem();
    EXPECT_EQ(item.fAsk, 10.5f);
    EXPECT_EQ(item.fBid, 10.25f);
    EXPECT_EQ(item.lAskQty, 2000);
    EXPECT_EQ(item.lBidQty, 3000);
    EXPECT_EQ(item.fOpen, 10.0f);
    EXPECT_EQ(item.fHigh, 11.0f);
    EXPECT_EQ(item.fLow, 9.5f);
    EXPECT_EQ(item.fLast, 10.75f);
    // Last quantity travels before turnover.
    EXPECT_EQ(item.lLastQty, 500);
    EXPECT_EQ(item.lTurnover, 123456);
    const auto& flags = push->getRecFrame();
    EXPECT_EQ(flags.ucFlag1(), 1);
    EXPECT_EQ(flags.ucDecimal(), 3);
    EXPECT_EQ(flags.ucRsv1(), 0);
    EXPECT_FALSE(flags.sNewCombo());
    EXPECT_EQ(flags.ucRsv2(), 0);
    EXPECT_EQ(flags.sDataLen(), 40);
}

TEST(ItemsDataPushTest, EachLoneValueIsReadWhereTheFrameEnds) {
    // The longest code field, then the flags with one presence bit (or none) and that one value as the
    // frame's last four bytes, in a buffer of exactly the frame's size: the values absent from the frame
    // are not read past its end.
    using Item = VEZ_VAZFrame_PushItemData::Item;
    constexpr uint32_t kWord = 0x41280000;  // 10.5 as a float
    const auto asFloat = [](uint32_t word) {
        float value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    };
    struct Case {
        int bit;  // -1: none
        Item expected;
    };
    const auto with = [](auto set) {
        Item item;
        set(item);
        return item;
    };
    const float f = asFloat(kWord);
    const auto i = static_cast<int32_t>(kWord);
    const Case cases[] = {
        {-1, Item{}},
        {0, with([&](Item& item) { item.fAsk = f; })},
        {1, with([&](Item& item) { item.fBid = f; })},
        {2, with([&](Item& item) { item.lAskQty = i; })},
        {3, with([&](Item& item) { item.lBidQty = i; })},
        {4, with([&](Item& item) { item.fOpen = f; })},
        {5, with([&](Item& item) { item.fHigh = f; })},
        {6, with([&](Item& item) { item.fLow = f; })},
        {7, with([&](Item& item) { item.fLast = f; })},
        {8, with([&](Item& item) { item.lLastQty = i; })},
        {9, with([&](Item& item) { item.lTurnover = i; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        items::Frame frame(6, 0);
        frame.push_back(VEZ_VAZFrame_PushItemData::kMaxCodeLength);
        frame.insert(frame.end(), VEZ_VAZFrame_PushItemData::kMaxCodeLength - 1, '7');
        frame.push_back(0);
        std::array<uint8_t, VEZ_VAZFrame_PushItemData::RecFrame::kSize> flags{};
        if (c.bit >= 7) {
            flags[2] = static_cast<uint8_t>(1 << (c.bit - 7));
        } else if (c.bit >= 0) {
            flags[1] = static_cast<uint8_t>(1 << (c.bit + 1));
        }
        frame.insert(frame.end(), flags.begin(), flags.end());
        if (c.bit >= 0) {
            for (int shift = 0; shift < 32; shift += 8) {
                frame.push_back(static_cast<uint8_t>(kWord >> shift));
            }
        }
        const auto length = static_cast<uint32_t>(frame.size());
        std::memcpy(frame.data(), &length, sizeof length);
        const int16_t type = VEZ_VAZFrame_PushItemData::kType;
        std::memcpy(frame.data() + 4, &type, sizeof type);
        const auto exact = std::make_unique<uint8_t[]>(frame.size());
        std::copy(frame.begin(), frame.end(), exact.get());
        const auto push = VEZ_VAZFrame_PushItemData::objectWithData(kq::ByteView(exact.get(), frame.size()));
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(push->getItem(), c.expected);
    }
}

TEST(ItemsDataPushTest, TakesTheCodeFieldsLastByteAsItsTerminator) {
    const auto push = VEZ_VAZFrame_PushItemData::objectWithData(items::pushCodeWithoutTerminator());
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->itemCode(), "E0070");
    // No presence bit: nothing is read.
    EXPECT_EQ(push->getItem(), VEZ_VAZFrame_PushItemData::Item{});
}

TEST(ItemsDataPushTest, RefusesBadLengths) {
    struct Case {
        const char* name;
        items::Frame frame;
    };
    items::Frame short45 = items::pushLastAndTurnover();
    short45.pop_back();
    items::Frame valuesCut = items::pushAllValues();
    valuesCut.pop_back();
    auto withCodeLength = [](uint8_t n) {
        items::Frame frame = items::pushLastAndTurnover();
        frame[6] = n;
        return frame;
    };
    const Case cases[] = {
        {"45 bytes, although everything fits", short45}, {"code length 0", withCodeLength(0)},
        {"code length -1", withCodeLength(0xff)},        {"code length 41", withCodeLength(41)},
        {"code runs past the end", withCodeLength(40)},  {"flags run past the end", withCodeLength(36)},
        {"flagged values run past the end", valuesCut},  {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VEZ_VAZFrame_PushItemData::objectWithData(c.frame), nullptr);
    }
}

TEST(ItemsDataPushTest, LongCodeThatLeavesRoomForTheFlagsIsRead) {
    // n = 34: the code ends at 40, the flags fill 41 to 45 of the 46 bytes.
    items::Frame frame = items::pushCodeWithoutTerminator();
    frame[6] = 34;
    const auto push = VEZ_VAZFrame_PushItemData::objectWithData(frame);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->itemCode(), "E00700");
}

TEST(ItemsDataPushTest, CodeFieldsAreReadToTheirBoundWithRoomToSpare) {
    // The code field n bytes long, then the five flag bytes, nothing flagged: whole however long n is.
    const auto pushWithCodeField = [](int n) {
        items::Frame frame(6, 0);
        frame.push_back(static_cast<uint8_t>(n));
        for (int i = 1; i < n; ++i)
            frame.push_back(static_cast<uint8_t>('0' + i % 10));
        frame.push_back(0);
        frame.insert(frame.end(), VEZ_VAZFrame_PushItemData::RecFrame::kSize, 0);
        const auto length = static_cast<uint32_t>(frame.size());
        std::memcpy(frame.data(), &length, sizeof length);
        const int16_t type = VEZ_VAZFrame_PushItemData::kType;
        std::memcpy(frame.data() + 4, &type, sizeof type);
        return frame;
    };
    constexpr int kBound = VEZ_VAZFrame_PushItemData::kMaxCodeLength;
    for (const int n : {kBound, kBound + 1, 127}) {
        SCOPED_TRACE(n);
        const auto push = VEZ_VAZFrame_PushItemData::objectWithData(pushWithCodeField(n));
        if (n <= kBound) {
            ASSERT_NE(push, nullptr);
            EXPECT_EQ(push->itemCode().value_or("").size(), static_cast<size_t>(n - 1));
        } else {
            EXPECT_EQ(push, nullptr);
        }
    }
}

TEST(ItemsDataPushTest, CodeThatIsNotUtf8IsAbsent) {
    items::Frame frame = items::pushLastAndTurnover();
    frame[7] = 0xC3;  // a lead byte followed by '0'
    const auto push = VEZ_VAZFrame_PushItemData::objectWithData(frame);
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(push->itemCode().has_value());
    EXPECT_EQ(push->getItem().fLast, 1.5f);
}

// --- Tick record ---------------------------------------------------------------------------------------

TEST(ItemsDataTickTest, ReadsTheRecord) {
    const auto tick = VEZTickData::objectWithData(items::tickRecord());
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->time(), 123000u);
    EXPECT_EQ(tick->Type(), 1);
    EXPECT_EQ(tick->price(), 10.5f);
    EXPECT_EQ(tick->share(), 1000.0f);
    EXPECT_EQ(tick->turnover(), 10500.0f);
    EXPECT_EQ(tick->dir(), 255);  // the direction byte is unsigned
    EXPECT_EQ(tick->brokerNo(), 1234);
}

TEST(ItemsDataTickTest, ShortDataLeavesTheMissingFieldsZero) {
    const items::Frame record = items::tickRecord();
    const auto tick = VEZTickData::objectWithData(kq::ByteView(record).first(9));
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->time(), 123000u);
    EXPECT_EQ(tick->price(), 10.5f);
    EXPECT_EQ(tick->share(), 0.0f);
    EXPECT_EQ(tick->dir(), 0);
    EXPECT_EQ(tick->brokerNo(), 0);

    const auto empty = VEZTickData::objectWithData({});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->time(), 0u);
}

TEST(ItemsDataTickTest, ReadsNoMoreThanTwentyBytes) {
    items::Frame record = items::tickRecord();
    record.insert(record.end(), {0x11, 0x22, 0x33});
    const auto tick = VEZTickData::objectWithData(record);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->brokerNo(), 1234);
}

// --- Ten-level snapshot, 11037 -----------------------------------------------------------------------

TEST(ItemsDataSnapshotTest, ReadsEveryField) {
    using V = items::L10Values;
    const auto reply = RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData(items::l10Frame());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 11037);
    EXPECT_EQ(reply->date(), V::kDate);
    EXPECT_EQ(reply->time(), V::kTime);
    EXPECT_EQ(reply->itemCode(), "E00700");
    EXPECT_EQ(reply->lb(), V::kRatio);
    EXPECT_EQ(reply->prvClose(), 300.0f);
    EXPECT_EQ(reply->open(), 302.0f);
    EXPECT_EQ(reply->high(), 310.0f);
    EXPECT_EQ(reply->low(), 298.0f);
    EXPECT_EQ(reply->nominal(), 305.2f);
    EXPECT_EQ(reply->share(), 12000000.0f);
    EXPECT_EQ(reply->turnover(), 3.6e9f);
    EXPECT_EQ(reply->TickCount(), V::kTickCount);

    const kq::BidAskLadder& item = reply->getItem();
    EXPECT_EQ(item.date, V::kDate);
    EXPECT_EQ(item.time, V::kTime);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item.bid[i], V::bid(i));
        EXPECT_EQ(item.BidQunlity[i], V::bidQuantity(i));
        EXPECT_EQ(item.ask[i], V::ask(i));
        EXPECT_EQ(item.AskQunlity[i], V::askQuantity(i));
        EXPECT_EQ(item.BidBrokerSize[i], V::bidBrokers(i));
        EXPECT_EQ(item.AskBrokerSize[i], V::askBrokers(i));
    }
    // The record's own code field is left zero; the code is in itemCode().
    EXPECT_EQ(item.ItemCode, (std::array<uint8_t, 11>{}));
}

TEST(ItemsDataSnapshotTest, NeedsTheWhole293Bytes) {
    items::Frame frame = items::l10Frame();
    frame.pop_back();
    EXPECT_EQ(RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData(frame), nullptr);
    EXPECT_EQ(RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData({}), nullptr);

    items::Frame longer = items::l10Frame();
    longer.insert(longer.end(), 16, 0x7f);
    const auto reply = RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData(longer);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->TickCount(), items::L10Values::kTickCount);
}

TEST(ItemsDataSnapshotTest, TakesTheVolumeRatioOnlyUnderItsTag) {
    struct Case {
        std::string tag;
        float lb;
    };
    const Case cases[] = {{"LB", items::L10Values::kRatio}, {"lb", items::L10Values::kRatio},
                          {"lB", items::L10Values::kRatio}, {"LA", 0.0f},
                          {std::string(2, '\0'), 0.0f},  {"BL", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto reply =
            RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData(items::l10Frame("E00700", c.tag));
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->lb(), c.lb);
    }
}

TEST(ItemsDataSnapshotTest, CodeThatFillsItsFieldStopsBeforeTheTag) {
    const auto reply =
        RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData(items::l10Frame("E0070012345"));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->itemCode(), "E0070012345");
    EXPECT_EQ(reply->lb(), items::L10Values::kRatio);
}

TEST(ItemsDataSnapshotTest, DescribesPricesVolumeAndTurnover) {
    RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response reply;
    reply.setPrvClose(1.5f);
    reply.setOpen(2.0f);
    reply.setHigh(3.0f);
    reply.setLow(1.0f);
    reply.setNominal(2.5f);
    reply.setShare(100.0f);
    reply.setTurnover(250.0f);
    EXPECT_EQ(reply.description(),
              "昨收1.500000  今开2.000000\n最高3.000000  最低1.000000\n现价2.500000 \n"
              "成交量100.000000   成交金额250.000000");
}

}  // namespace
