#include "localmarket/BrokerDirectoryDesk.h"
#include "localmarket/BrokerSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace kq {
namespace {

using localmarket::BrokerDirectoryDesk;
using localmarket::BrokerSettings;

// Each firm of the brokerage directory carries an English name of its own beside its Chinese names, so the
// chooser's two name lines never show one name twice.
TEST(BrokerDirectoryDeskTest, EachFirmHasAnEnglishNameBesideItsChineseNames) {
    const BrokerSettings broker;
    const BrokerDirectoryDesk directory(broker);
    auto firms = directory.centerCode(BrokerDirectoryDesk::kFirmCount * 2);
    for (const auto& row : directory.directoryFile())
        firms.push_back(row);
    for (const auto& firm : firms) {
        const std::string name = firm.at("Name").get<std::string>();
        SCOPED_TRACE(name);
        EXPECT_NE(name, firm.at("Name_CHS").get<std::string>());
        EXPECT_NE(name, firm.at("Name_CHT").get<std::string>());
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x80; }));
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0])));
    }
    EXPECT_EQ(firms.front().at("Name"), BrokerDirectoryDesk::kLocalBrokerEnglishName);
    EXPECT_EQ(firms.front().at("Name_CHS"), broker.name);
}

// The local broker's names are the settings file's: a long English one shows how the screens cut it.
TEST(BrokerDirectoryDeskTest, TheLocalBrokerIsNamedAsItsSettingsSay) {
    BrokerSettings broker;
    broker.name = "本地演示券商国际金融控股集团有限公司";
    broker.nameEn = "Local Demonstration Brokerage International Holdings Limited";
    const BrokerDirectoryDesk directory(broker);
    const auto firms = directory.centerCode(1);
    EXPECT_EQ(firms.front().at("Name"), broker.nameEn);
    EXPECT_EQ(firms.front().at("Name_CHS"), broker.name);
}

}  // namespace
}  // namespace kq
