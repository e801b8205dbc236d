#include "platform/StringsTable.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <string>

namespace kq {
namespace {

// Keys that are no text of their own: the broker-queue window's name, the menu item that opens it, the
// settings search field's placeholder, the settings window's tip and the grey-market operator shown when the
// venue names none. Without a row they show as the key itself.
TEST(BrokerQueueTextsTest, KeysThatAreNoTextAreTranslatedInEveryLanguage) {
    for (const char* language : {"zh-Hans", "zh-Hant", "en"}) {
        SCOPED_TRACE(language);
        const auto table = StringsTable::load(test::sourceRoot() / "resources" / "strings" / language /
                                              "Localizable.strings");
        ASSERT_TRUE(table.has_value());
        for (const char* key : {"zir", "新建zir窗口", "KQBrokerSeatSettingSearchView_placeholder",
                                "brokerSeatSettingTips", "dalishiAnpanDefaultInfo"}) {
            const std::string* translated = table->find(key);
            ASSERT_TRUE(translated) << key;
            EXPECT_EQ(translated->find("zir"), std::string::npos) << key << " = " << *translated;
            EXPECT_EQ(translated->find("KQ"), std::string::npos) << key << " = " << *translated;
            EXPECT_FALSE(translated->empty()) << key;
        }
    }
}

}  // namespace
}  // namespace kq
