#include "platform/StringsTable.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <string>

namespace kq {
namespace {

// The stock screen's lower tabs and the broker-seat card's captions are keyed by their Chinese text: without
// a row the English interface shows the key itself.
TEST(StockScreenTextsTest, NewsTabAndBrokerSeatCaptionsAreTranslated) {
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"en", "资讯", "News"},
        {"en", "F10资料", "F10 Profile"},
        {"en", "买盘经纪", "Bid Brokers"},
        {"en", "卖盘经纪", "Ask Brokers"},
        {"zh-Hant", "资讯", "資訊"},
        {"zh-Hant", "买盘经纪", "買盤經紀"},
        {"en", "todayAnPan", "Grey market today: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        const auto table = StringsTable::load(test::sourceRoot() / "resources" / "strings" / c.language /
                                              "Localizable.strings");
        ASSERT_TRUE(table.has_value());
        const std::string* translated = table->find(c.key);
        ASSERT_TRUE(translated);
        EXPECT_EQ(*translated, c.text);
    }
}

}  // namespace
}  // namespace kq
