#include "features/brokertrack/core/BrokerHoldingsRows.h"
#include "features/brokertrack/core/BrokerQueuePositions.h"
#include "features/brokertrack/core/BrokerRankingRows.h"
#include "features/brokertrack/core/BrokerTopTenRows.h"
#include "foundation/AppSetting.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Broker replies a faulty or hostile server could send, written byte for byte from the layouts: names that
// fill their field without a NUL or are no GB 18030, counts beyond the body. Each is dropped, cut or shown
// as far as it reads, and every cell of what the screens get renders.

namespace kq {
namespace {

// GB 18030: 中银国际 in 8 bytes, 中银国际汇丰 filling 12, and 12 bytes that are no GB 18030 text.
const std::string kZhongYin = "d6 d0 d2 f8 b9 fa bc ca 00 00 00 00 ";
const std::string kTwelve = "d6 d0 d2 f8 b9 fa bc ca bb e3 b7 e1 ";
const std::string kNotGb = "ff ff ff 81 30 ff 00 00 00 00 00 00 ";
const std::string kHuiFeng = "bb e3 b7 e1 00 00 00 00 00 00 00 00 ";

std::string times(const std::string& hex, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += hex;
    return out;
}

// A frame of type `typeHex` with `bodyHex` after the 6-byte head, its length filled in.
std::shared_ptr<const VEZBaseResponse> parsed(const std::string& typeHex, const std::string& bodyHex,
                                              std::shared_ptr<const VEZBaseResponse> (*parse)(ByteView)) {
    auto frame = test::fromHex("00 00 00 00 " + typeHex + " " + bodyHex);
    const auto size = static_cast<uint32_t>(frame.size());
    for (size_t i = 0; i < 4; ++i)
        frame[i] = static_cast<uint8_t>(size >> (8 * i));
    return parse(frame);
}

template <class Reply>
std::shared_ptr<const VEZBaseResponse> parseAs(ByteView frame) {
    return Reply::objectWithData(frame);
}

QuoteUpdate updateOf(std::shared_ptr<const VEZBaseResponse> message) {
    QuoteUpdate update;
    if (message) update.kind = message->type();
    update.message = std::move(message);
    return update;
}

class BrokerHostileRepliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_lang = AppSetting::defaultSetting().lang();
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    }
    void TearDown() override { AppSetting::defaultSetting().setLang(m_lang); }

    uint64_t m_lang = 0;
};

// 12111: a count, then records of a 12-byte name and two floats (30 bought, 10 sold).
TEST_F(BrokerHostileRepliesTest, TheRankingDropsBadCountsAndShowsNamesAsTheyRead) {
    const std::string record = "00 00 f0 41 00 00 20 41 ";
    const auto ranking = [](const std::string& body) {
        return parsed("4f 2f", body, parseAs<RDSSD_QueryBrokerAllItemsResponse>);
    };
    struct Case {
        const char* what;
        std::string body;
        std::string firstName;  // of the rows shown afterwards; 汇丰 for a reply dropped
    };
    const std::vector<Case> cases = {
        {"a name filling its field", "01 00 " + kTwelve + record, "中银国际汇丰"},
        {"a name that is no GB 18030", "01 00 " + kNotGb + record, "--"},
        {"a count beyond the body", "03 00 " + times(kZhongYin + record, 2), "汇丰"},
        {"the largest count", "ff 7f " + kZhongYin + record, "汇丰"},
        {"a negative count", "ff ff " + kZhongYin + record, "汇丰"},
        {"a count short of the body", "01 00 " + times(kZhongYin + record, 2), "汇丰"},
        {"a record cut short", "01 00 " + kZhongYin + "00 00 f0 41", "汇丰"},
    };
    for (const Case& c : cases) {
        BrokerRankingRows rows;
        ASSERT_EQ(rows.take(updateOf(ranking("01 00 " + kHuiFeng + record))), BrokerRankingRows::Taken::Rows);
        rows.take(updateOf(ranking(c.body)));
        ASSERT_EQ(rows.size(), 1u) << c.what;
        EXPECT_EQ(rows.brokerAt(0), c.firstName) << c.what;
        for (const auto& column : BrokerRankingRows::columns()) {
            const auto cell = rows.cell(column.identifier, 0);
            EXPECT_FALSE(cell.text.empty()) << c.what << " " << column.identifier;
        }
    }
}

// 12109 (a broker's gross trading today): the broker in 12 bytes, two counts, then rows of an 11-byte code
// and four floats: shares, turnover, turnover ratio, previous close.
TEST_F(BrokerHostileRepliesTest, TheTopTenTakesOnlyItsBrokersWholeReplies) {
    const std::string code = "45 30 30 37 30 30 00 00 00 00 00 ";
    const std::string traded = "00 00 48 43 00 00 7a 44 00 00 00 3f 00 c0 c0 43 ";  // 200, 1000, 0.5, 385.5
    const std::string none = "00 00 00 00 00 00 00 00 00 00 00 00 00 c0 c0 43 ";    // nothing traded
    const std::string nan = "00 00 c0 7f 00 00 c0 7f 00 00 c0 7f 00 00 c0 7f ";
    struct Case {
        const char* what;
        std::string body;
        bool taken;
        size_t buys;
        const char* average;  // of the first buy row
    };
    const std::vector<Case> cases = {
        {"another broker's name filling its field", kTwelve + "01 00 00 00 " + code + traded, false, 1,
         "5.000"},
        {"a broker that is no GB 18030", kNotGb + "01 00 00 00 " + code + traded, false, 1, "5.000"},
        {"counts beyond the body", kZhongYin + "01 00 02 00 " + times(code + traded, 2), false, 1, "5.000"},
        {"negative counts", kZhongYin + "ff ff 00 80 ", true, 0, ""},
        {"a code filling its field", kZhongYin + "01 00 00 00 45 30 30 37 30 30 31 32 33 34 35 " + traded,
         true, 1, "5.000"},
        {"a security that traded nothing", kZhongYin + "01 00 00 00 " + code + none, true, 1, "-"},
        {"figures that are no numbers", kZhongYin + "01 00 00 00 " + code + nan, true, 1, "-"},
    };
    const std::optional<std::string> broker("中银国际");
    for (const Case& c : cases) {
        BrokerTopTenRows rows;
        ASSERT_TRUE(rows.take(updateOf(parsed("4d 2f", kZhongYin + "01 00 00 00 " + code + traded,
                                              parseAs<VEZBrokerTradeTodayResponse>)),
                              broker));
        const auto reply = parsed("4d 2f", c.body, parseAs<VEZBrokerTradeTodayResponse>);
        EXPECT_EQ(rows.take(updateOf(reply), broker), c.taken) << c.what;
        ASSERT_EQ(rows.rowCount(0, false), c.buys) << c.what;
        if (c.buys == 0) continue;
        for (const char* column : {"column1", "column2", "column3", "column4", "column5", "column6"}) {
            rows.cell(0, column, 0, false, 0, 0, 0);
        }
        EXPECT_EQ(rows.cell(0, "column6", 0, false, 0, 0, 0).text, c.average) << c.what;
    }
}

// 19012: the seat, four unread bytes, the more flag, a 32-bit count, then records of an 11-byte code, the
// side, the level and the price.
TEST_F(BrokerHostileRepliesTest, TheSeatsPositionsDropBadCountsAndCutAtTwoHundred) {
    const std::string record = "45 30 30 37 30 30 00 00 00 00 00 00 01 00 00 c0 c0 43 ";
    const auto positions = [](const std::string& seatAndRest) {
        return parsed("44 4a", seatAndRest, parseAs<VEZQueryBrokerSearchResponse>);
    };
    const std::string head = "d2 04 00 00 00 00 00 ";  // seat 1234
    struct Case {
        const char* what;
        std::string body;
        std::optional<int32_t> entries;  // nothing: the lists stay as they were
        const char* firstText;
    };
    const std::vector<Case> cases = {
        {"a count beyond the body", head + "05 00 00 00 " + times(record, 3), std::nullopt, ""},
        {"the largest count", head + "ff ff ff 7f " + record, std::nullopt, ""},
        {"another seat", "d3 04 00 00 00 00 00 01 00 00 00 " + record, std::nullopt, ""},
        {"a code filling its field",
         head + "01 00 00 00 45 30 30 37 30 30 31 32 33 34 35 00 01 00 00 c0 c0 43", 1,
         "0070012345    385.50"},
        {"a code that is no text", head + "01 00 00 00 ff fe 30 37 30 30 00 00 00 00 00 00 01 00 00 c0 c0 43",
         1, ""},
        {"three hundred records", head + "2c 01 00 00 " + times(record, 300), 200, "00700    385.50"},
    };
    for (const Case& c : cases) {
        BrokerQueuePositions seat;
        ASSERT_TRUE(seat.chooseSeat(1234));
        const auto lists = seat.take(updateOf(positions(c.body)), nullptr);
        ASSERT_EQ(lists.has_value(), c.entries.has_value()) << c.what;
        if (!lists) continue;
        EXPECT_EQ(lists->buyInt + lists->sellInt, *c.entries) << c.what;
        ASSERT_FALSE(lists->buy.empty()) << c.what;
        EXPECT_EQ(BrokerQueuePositions::entryText(lists->buy.front()), c.firstText) << c.what;
    }
}

// 12103 (the securities one broker holds): a 33-byte head echoing the stock and the broker, then the XML.
TEST_F(BrokerHostileRepliesTest, HoldingsOfAnotherOrUnreadableBrokerChangeNothing) {
    const std::string head = "00 00 00 00 45 30 30 37 30 30 00 00 00 00 00 ";
    const std::string body =
        "3c 62 6f 64 79 3e 3c 72 6f 77 3e 3c 73 63 3e 45 30 30 37 30 30 3c 2f 73 63 3e"
        " 3c 2f 72 6f 77 3e 3c 2f 62 6f 64 79 3e";  // <body><row><sc>E00700</sc></row></body>
    struct Case {
        const char* what;
        std::string broker;
        std::string body;
        BrokerHoldingsRows::Taken taken;
        size_t rows;
    };
    using Taken = BrokerHoldingsRows::Taken;
    const std::vector<Case> cases = {
        {"another broker's name filling its field", kTwelve, body, Taken::Nothing, 1},
        {"a broker that is no GB 18030", kNotGb, body, Taken::Nothing, 1},
        {"a body that is no GB 18030", kZhongYin, "3c 62 ff ff 3e", Taken::StocksOfBroker, 0},
    };
    for (const Case& c : cases) {
        BrokerHoldingsRows rows;
        rows.setSearch(std::nullopt, std::string("中银国际"), false);
        const auto first = parsed("47 2f", head + kZhongYin + body, parseAs<RDSSD_QueryBrokerResponse>);
        ASSERT_EQ(rows.take(updateOf(first)), Taken::StocksOfBroker);
        const auto reply = parsed("47 2f", head + c.broker + c.body, parseAs<RDSSD_QueryBrokerResponse>);
        EXPECT_EQ(rows.take(updateOf(reply)), c.taken) << c.what;
        ASSERT_EQ(rows.rows().size(), c.rows) << c.what;
        for (const auto& column : BrokerHoldingsRows::columns()) {
            for (size_t row = 0; row < c.rows; ++row)
                rows.cell(column.identifier, row);
        }
    }
}

}  // namespace
}  // namespace kq
