/*
 * Checks how amounts of money are turned from text into whole units and back, and how the broker's
 * settings section is read, defaulted and refused. The settings tests go through one helper that
 * writes a section to a file, parses it and reads it, so they cover the path from the text on disk
 * to the finished settings. A refusal comes back as an empty result with the key named in the
 * error text.
 */
#include "localmarket/BrokerSettings.h"

#include "foundation/INIParser.h"
#include "localmarket/BrokerMoney.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kq {
namespace {

using localmarket::BrokerMoney;
using localmarket::BrokerSettings;

// Amounts are whole numbers of ten-thousandths, so 12.5 is 125000 units and 0.0005 is 5.
TEST(BrokerMoneyTest, ParsesAndFormatsExactly) {
    const std::pair<const char*, int64_t> good[] = {
        {"0", 0}, {"12.5", 125000}, {"0.0005", 5}, {"1000000", 1000000'0000}, {"350.200", 3502000}};
    for (const auto& [text, units] : good) {
        EXPECT_EQ(BrokerMoney::parse(text), units) << text;
    }
    // A fifth decimal has no unit to stand for it: 0.00001 would be a tenth of one. Signs,
    // exponents, separators, blanks and a missing digit on either side of the point are refused as
    // well.
    for (const char* bad : {"", "-1", "+1", "1.", ".5", "1e3", "1,000", "0.00001", "1 ", "1234567890123"}) {
        EXPECT_FALSE(BrokerMoney::parse(bad)) << bad;
    }
    // Two decimals are the least shown by default, and more appear when the amount needs them; a
    // second argument of 0 leaves them out.
    EXPECT_EQ(BrokerMoney::format(125000), "12.50");
    EXPECT_EQ(BrokerMoney::format(5), "0.0005");
    EXPECT_EQ(BrokerMoney::format(-125000), "-12.50");
    EXPECT_EQ(BrokerMoney::format(1000000'0000, 0), "1000000");
    // The nearest float to 350.2 is about 350.200012, or 3502000.12 units; the result must be the
    // whole 3502000.
    EXPECT_EQ(BrokerMoney::fromPrice(350.2f), 3502000);
}

class BrokerSettingsTest : public ::testing::Test {
protected:
    std::optional<BrokerSettings> read(const std::string& section, std::string* error) {
        const auto file = m_dir / "localmarket.ini";
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is parsed. Each call replaces the file of the call before.
        std::ofstream(file) << "[broker]\n" << section;
        INIParser ini;
        EXPECT_EQ(ini.parse(file.string()), INIParser::kStatusOK);
        BrokerSettings settings;
        if (!settings.read(ini, error)) return std::nullopt;
        return settings;
    }
    test::TempDir m_dir;
};

TEST_F(BrokerSettingsTest, TheDefaultSectionReadsBackAsTheDefaults) {
    std::string error;
    // The default text's first line is cut off because read writes the section line itself.
    const std::string text = BrokerSettings::defaultText();
    const auto settings = read(text.substr(text.find('\n') + 1), &error);
    ASSERT_TRUE(settings) << error;
    const BrokerSettings defaults;
    EXPECT_EQ(settings->org, defaults.org);
    EXPECT_EQ(settings->cash, defaults.cash);
    EXPECT_EQ(settings->account, defaults.account);
    EXPECT_EQ(settings->nameEn, BrokerSettings::kDefaultNameEn);
    EXPECT_TRUE(settings->faults.empty());
    const auto accounts = settings->accounts();
    // The size is asserted first because the entries below are reached by index.
    ASSERT_EQ(accounts.size(), 8u);
    EXPECT_EQ(accounts[2].first, "80000003");
    EXPECT_EQ(accounts[2].second, BrokerSettings::LoginRoute::TwoFactorSent);
    EXPECT_EQ(accounts[6].second, BrokerSettings::LoginRoute::Token);
    EXPECT_EQ(accounts[7].second, BrokerSettings::LoginRoute::NoTradePassword);
    EXPECT_EQ(settings->ipoOrgs, defaults.ipoOrgs);
    // The book holds the demo organisations' accounts too, each trading under its organisation.
    EXPECT_EQ(settings->bookAccounts().size(), accounts.size() + defaults.ipoOrgs.size());
    for (const auto& ipo : defaults.ipoOrgs)
        EXPECT_EQ(settings->orgOfAccount(ipo.account), ipo.org);
    EXPECT_EQ(settings->orgOfAccount(settings->account), settings->org);
    EXPECT_TRUE(settings->servesOrg("ZQK"));
    EXPECT_FALSE(settings->servesOrg("ABC"));
}

TEST_F(BrokerSettingsTest, DemoOrganisationsAreCheckedAndTheBrokersOwnIsLeftOut) {
    // In order: no account, an organisation in small letters, a letter in the account, one account
    // for two organisations, one organisation twice, and an account that is already among the
    // broker's own log-ins.
    for (const char* bad :
         {"ipoOrgs=WUE\n", "ipoOrgs=wue:81000001\n", "ipoOrgs=WUE:8100a\n",
          "ipoOrgs=WUE:81000001,ZQK:81000001\n", "ipoOrgs=WUE:1,WUE:2\n", "ipoOrgs=WUE:80000003\n"}) {
        std::string error;
        EXPECT_FALSE(read(bad, &error)) << bad;
        EXPECT_NE(error.find("ipoOrgs"), std::string::npos) << error;
    }
    std::string error;
    // ZQK is the broker's own organisation here, so only WUE is left among the others, and the
    // book grows by one account instead of two.
    const auto settings = read("org=ZQK\nipoOrgs=WUE:91000001,ZQK:92000001\n", &error);
    ASSERT_TRUE(settings) << error;
    ASSERT_EQ(settings->otherIpoOrgs().size(), 1u);
    EXPECT_EQ(settings->otherIpoOrgs()[0].org, "WUE");
    // The broker's own organisation needs no account of its own: its entry adds none.
    EXPECT_EQ(settings->bookAccounts().size(), settings->accounts().size() + 1);
    EXPECT_EQ(settings->orgOfAccount("92000001"), "ZQK");
    EXPECT_EQ(settings->orgOfAccount("91000001"), "WUE");
}

TEST_F(BrokerSettingsTest, BadValuesAreRefusedWithTheirKey) {
    for (const char* bad : {"org=../x\n", "org=kq\n", "env=4\n", "account=8000a\n", "cash=HKD\n",
                            "cash=HKD:-5\n", "cash=HKDX:5\n", "faults=thunder\n", "heartbeatSeconds=0\n",
                            "port=70000\n", "advertisedPort=x\n"}) {
        std::string error;
        EXPECT_FALSE(read(bad, &error)) << bad;
        // The key is the text before the equals sign, so port=70000 must give an error that
        // contains port.
        EXPECT_NE(error.find(std::string(bad).substr(0, std::string(bad).find('='))), std::string::npos) << error;
    }
    std::string error;
    // Commas separate entries while colons separate the parts of one, so the faults line holds two
    // faults, the first with three parts after its name.
    const auto settings = read(
        "cash=HKD:12.5,USD:3\nfaults=delay:place_order:2:500,kickoff\nenv=3\nnameEn=Harbour Capital "
        "Limited\n",
        &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->nameEn, "Harbour Capital Limited");
    EXPECT_EQ(settings->cash.at("HKD"), 125000);
    EXPECT_EQ(settings->faults.size(), 2u);
    EXPECT_EQ(settings->envWord(), "release");
}

}  // namespace
}  // namespace kq
