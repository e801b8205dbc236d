/*
 * Checks the rankings from the request to the cell: the tables that turn a tab into a group and a
 * type, the texts and colour keys made from a row, and the query that decides whether a reply is
 * still wanted. The first two are called directly with literal cases. For the query, a recording
 * port keeps what is sent, and replies are built byte by byte and parsed by the real response
 * class. The language is a setting of the whole process, so the test that changes it puts it back.
 */
#include "features/marketoverview/core/RankingQuery.h"
#include "features/marketoverview/core/RankingRow.h"
#include "features/marketoverview/core/RankingRowTexts.h"
#include "features/marketoverview/core/RankingTables.h"

#include "foundation/AppSetting.h"
#include "foundation/ThemeColor.h"
#include "marketdata/messages/quote/VEZRankingRequest.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/Bytes.h"
#include "support/PortLookups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

struct TabCase {
    int64_t tab;
    uint8_t group;
    int32_t type;
};

// Tabs 0 to 17 have their own pairs. An index outside them, such as 18 or -1, falls back to group
// 69 and type 1, the pair of tab 0.
TEST(RankingTablesTest, EveryTabAsksForItsGroupAndTypeStrayOnesTheMainBoard) {
    const TabCase cases[] = {
        {0, 69, 1},   {1, 69, 11},  {2, 69, 7},   {3, 69, 8},    {4, 69, 9},  {5, 69, 10},  {6, 66, 1},
        {7, 66, 2},   {8, 66, 3},   {9, 65, 1},   {10, 65, 2},   {11, 65, 3}, {12, 255, 1}, {13, 255, 2},
        {14, 255, 3}, {15, 255, 4}, {16, 255, 6}, {17, 255, 11}, {18, 69, 1}, {-1, 69, 1},  {1000, 69, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RankingTables::initGroupCodeTypeWith(c.tab), c.group) << "tab " << c.tab;
        EXPECT_EQ(RankingTables::initSecurityTypeWith(c.tab), c.type) << "tab " << c.tab;
    }
}

TEST(RankingTablesTest, NineKindsInGridOrderAndTheMarketThatDecidesTheRefresh) {
    // The size is asserted because the titles at fixed places, 0 and 8, are read below. The loop
    // then holds each kind's sorting type equal to its place in the grid.
    ASSERT_EQ(RankingTables::kKinds.size(), 9u);
    for (size_t index = 0; index < RankingTables::kKinds.size(); ++index)
        EXPECT_EQ(RankingTables::kKinds[index].sortingType, static_cast<int32_t>(index));
    EXPECT_EQ(RankingTables::kKinds[0].title, "今日涨幅排名");
    EXPECT_EQ(RankingTables::kKinds[8].title, "今日总金额排名");
    EXPECT_EQ(RankingTables::referenceIndexOfGroup(69), "EHSI");
    // Only group 69 has "EHSI"; the other groups, even the unknown 0, share one index.
    for (const uint8_t group : {uint8_t{66}, uint8_t{65}, uint8_t{255}, uint8_t{0}})
        EXPECT_EQ(RankingTables::referenceIndexOfGroup(group), "B1A0001") << int(group);
}

// `color` holds a theme key, not a colour value.
struct ValueCase {
    uint64_t lang;
    int32_t kind;
    float indicator;
    std::string text;
    std::string_view color;
};

TEST(RankingTablesTest, ValueTextsAndColoursByKindInEveryLanguage) {
    constexpr uint64_t zh = AppSetting::kLangSimplifiedChinese;
    constexpr uint64_t en = AppSetting::kLangEnglish;
    constexpr uint64_t tc = AppSetting::kLangTraditionalChinese;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Kinds 0, 3, 5 and 6 read as signed percentages, red above zero, green below and neutral at
    // zero. Kinds 7 and 8 are plain amounts in the neutral colour, scaled by the language's units:
    // 12500 is 1.25万 in Chinese and 12.5K in English. An unknown kind, a NaN, an infinity or a
    // finite but absurd percentage gives an empty text and the neutral colour.
    const ValueCase cases[] = {
        {zh, 0, 3.456f, "+3.46%", ThemeColor::kRed},
        {zh, 3, -1.2f, "-1.20%", ThemeColor::kGreen},
        {zh, 5, 0.0f, "0.00%", ThemeColor::kAppColor},
        {zh, 6, 4.5f, "+4.50%", ThemeColor::kRed},
        {zh, 7, 2.5f, "2.50", ThemeColor::kAppColor},
        {zh, 7, 12500.0f, "1.25万", ThemeColor::kAppColor},
        {zh, 8, 123456789.0f, "1.23亿", ThemeColor::kAppColor},
        {zh, 9, 3.0f, "", ThemeColor::kAppColor},
        {zh, -1, 3.0f, "", ThemeColor::kAppColor},
        {zh, 0, nan, "", ThemeColor::kAppColor},
        {zh, 8, inf, "", ThemeColor::kAppColor},
        {zh, 1, -inf, "", ThemeColor::kAppColor},
        {zh, 2, std::numeric_limits<float>::max(), "", ThemeColor::kAppColor},
        // The letter units write no decimals below 10,000: a volume ratio keeps its two.
        {en, 7, 1.97f, "1.97", ThemeColor::kAppColor},
        {en, 7, 0.5f, "0.50", ThemeColor::kAppColor},
        {tc, 7, 2.5f, "2.50", ThemeColor::kAppColor},
        {en, 7, 12500.0f, "12.5K", ThemeColor::kAppColor},
        {en, 8, 123456789.0f, "123.46M", ThemeColor::kAppColor},
        {en, 0, 3.456f, "+3.46%", ThemeColor::kRed},
        {en, 7, nan, "", ThemeColor::kAppColor},
    };
    for (const auto& c : cases) {
        // The texts read the language from the shared setting at the time of the call, so it has
        // to be set before each case.
        AppSetting::defaultSetting().setLang(c.lang);
        EXPECT_EQ(RankingRowTexts::valueText(c.kind, c.indicator), c.text)
            << c.lang << " " << c.kind << " " << c.indicator;
        EXPECT_EQ(RankingRowTexts::valueColorKeyOf(c.kind, c.indicator), c.color)
            << c.kind << " " << c.indicator;
    }
    // Later tests in the same process would otherwise run in English, the language of the last
    // case.
    AppSetting::defaultSetting().setLang(zh);
}

RankingRow tickOf(std::string code, float last, float value, int8_t riseFall, int32_t kind) {
    return RankingRow{std::move(code), last, value, riseFall, kind};
}

TEST(RankingTablesTest, RowTextsHideMainlandFiguresOverseasAndEmptyBadPrices) {
    // The third argument marks a user overseas, for whom mainland figures are hidden; the fourth
    // is the portfolio mark. A Hong Kong row keeps its figures overseas, and its code loses the
    // leading market letter.
    const auto hongKong = RankingRowTexts::of(tickOf("E00700", 350.2f, 2.0f, 1, 0), "騰訊", true, true);
    EXPECT_EQ(hongKong.code, "00700");
    EXPECT_EQ(hongKong.name, "騰訊");
    EXPECT_EQ(hongKong.value, "+2.00%");
    EXPECT_FALSE(hongKong.price.empty());
    EXPECT_TRUE(hongKong.inPortfolio);

    // The colours have to turn neutral along with the texts: a red or green "--" would still tell
    // which way the stock moved.
    const auto mainland = RankingRowTexts::of(tickOf("B600000", 10.5f, 2.0f, -1, 0), "", true, false);
    EXPECT_EQ(mainland.price, "--");
    EXPECT_EQ(mainland.value, "--");
    EXPECT_EQ(mainland.priceColorKey, ThemeColor::kAppColor);
    EXPECT_EQ(mainland.valueColorKey, ThemeColor::kAppColor);

    // The same row at home shows its figures. The sign of the value comes from the value, 2.0, and
    // not from the rise-or-fall mark, which is -1 here.
    const auto home = RankingRowTexts::of(tickOf("B600000", 10.5f, 2.0f, -1, 0), "", false, false);
    EXPECT_EQ(home.price, "10.50");
    EXPECT_EQ(home.value, "+2.00%");

    const auto broken = RankingRowTexts::of(tickOf("E00005", std::numeric_limits<float>::quiet_NaN(),
                                                   std::numeric_limits<float>::infinity(), 0, 0),
                                            "", false, false);
    // Figures that are no numbers read empty and not "--", which stands for withheld ones, so the
    // two cases can be told apart on screen.
    EXPECT_EQ(broken.price, "");
    EXPECT_EQ(broken.value, "");
}

// A ranking reply as the server writes it: the 17-byte head echoing the request, then 18-byte rows.
Bytes rankingReply(uint8_t group, int32_t type, int32_t kind, const std::vector<std::string>& codes) {
    Bytes frame;
    // Appends a value's memory as it stands, so numbers go into the frame in the byte order of the
    // machine running the test, and no padding comes between fields.
    auto put = [&frame](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        frame.insert(frame.end(), bytes, bytes + size);
    };
    // The length leaves out its own four bytes: one row gives 17 + 18 - 4 = 31, an empty reply 13.
    // The head is 4 + 2 + 1 + 4 + 4 + 2 = 17 bytes and a row 9 + 4 + 4 + 1 = 18, so a changed
    // field below changes these sums too.
    const int32_t length = static_cast<int32_t>(17 + 18 * codes.size() - 4);
    const int16_t replyType = 18006;
    const int16_t count = static_cast<int16_t>(codes.size());
    put(&length, 4);
    put(&replyType, 2);
    put(&group, 1);
    put(&type, 4);
    put(&kind, 4);
    put(&count, 2);
    for (const auto& code : codes) {
        // Zeroed first, so that a short code is padded: "E00700" fills six of the nine bytes. A
        // code of nine characters fills the field and leaves no terminator.
        char field[9] = {};
        std::memcpy(field, code.data(), std::min<size_t>(code.size(), 9));
        const float last = 1.5f;
        const float value = 2.5f;
        const int8_t riseFall = 1;
        put(field, 9);
        put(&last, 4);
        put(&value, 4);
        put(&riseFall, 1);
    }
    return frame;
}

// The market data as far as a ranking query uses it: the requests sent are written down.
class RankingRecordingPort : public test::PortLookups {
public:
    // Routes nothing: the test reads what is sent.
    KQSubscription subscribe(QuoteInterest, QuoteHandler) override { return {}; }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    // Only requests that go out through send() are recorded; request() above keeps nothing.
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string&, std::weak_ptr<void>) override {
        sent.push_back(std::move(request));
    }

    std::vector<std::shared_ptr<VEZBaseRequest>> sent;
};

struct MatchCase {
    uint8_t group;
    int32_t type;
    int32_t kind;
    bool taken;
};

TEST(RankingTablesTest, OnlyAReplyToTheLastRequestIsTaken) {
    RankingQuery query;
    // Answers the very ask that is sent first below, so it is turned down here only because
    // nothing has been asked yet.
    const auto stray = VEZRankingResponse::objectWithData(rankingReply(69, 1, 0, {"E00700"}));
    ASSERT_NE(stray, nullptr);
    // Before a request nothing is taken.
    EXPECT_FALSE(query.request().has_value());
    EXPECT_FALSE(query.take(*stray, [](const RankingQuery::Rows&) {}));

    RankingRecordingPort port;
    query.send(port, 69, 1, 0, {}, nullptr);
    // A tab change: the reply to group 69, type 1 comes late.
    query.send(port, 255, 4, 6, {}, nullptr);
    ASSERT_EQ(port.sent.size(), 2u);
    const auto* last = dynamic_cast<VEZRankingRequest*>(port.sent.back().get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->groupCode(), 255);
    EXPECT_EQ(last->securityType(), 4);
    EXPECT_EQ(last->sortingType(), 6);
    EXPECT_EQ(last->MaxRet(), 10);
    // The inner parentheses keep the macro from splitting the braces at their commas. The query
    // remembers just the last ask, while the counter goes on over both.
    EXPECT_EQ(query.request(), (RankingAsk{255, 4, 6}));
    EXPECT_EQ(query.sentCount(), 2u);

    // The second case is the late reply to the first ask. The others after it differ from the last
    // ask in a single field, kind, type or group in turn, so each field is shown to count on its
    // own.
    const MatchCase cases[] = {
        {255, 4, 6, true}, {69, 1, 0, false}, {255, 4, 5, false}, {255, 1, 6, false}, {65, 4, 6, false},
    };
    for (const auto& c : cases) {
        const auto reply =
            VEZRankingResponse::objectWithData(rankingReply(c.group, c.type, c.kind, {"E00700", "E00005"}));
        ASSERT_NE(reply, nullptr);
        // Stays 0 unless the callback runs, which shows that a reply turned down never reaches the
        // panel's code. One that is taken brings both of its rows.
        size_t rows = 0;
        EXPECT_EQ(query.take(*reply, [&rows](const RankingQuery::Rows& taken) { rows = taken.size(); }),
                  c.taken)
            << int(c.group) << " " << c.type << " " << c.kind;
        EXPECT_EQ(rows, c.taken ? 2u : 0u);
    }
    // An empty answer to the last request is taken: it empties the panel.
    const auto empty = VEZRankingResponse::objectWithData(rankingReply(255, 4, 6, {}));
    ASSERT_NE(empty, nullptr);
    // Starts false and becomes true only if the callback runs with no rows, so an empty reply
    // swallowed without a call would be noticed.
    bool heard = false;
    EXPECT_TRUE(query.take(*empty, [&heard](const RankingQuery::Rows& taken) { heard = taken.empty(); }));
    EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace kq
