/*
 * Checks a ServerHost record from four sides: the masked text it shows, the name it picks for the
 * interface language, its archived and copied forms, and the state a new one starts in. The
 * fixture points the global AppSetting at a UserDefaults in a temporary folder before each test
 * and detaches it afterwards, so a language set in one test does not reach the next.
 */
#include <gtest/gtest.h>

#include "foundation/AppSetting.h"
#include "foundation/ServerHost.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <memory>

namespace kq {
namespace {

class ServerHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_defaults = std::make_unique<UserDefaults>(m_dir / "kqterminal.plist");
        AppSetting::resetForTesting(m_defaults.get());
    }
    // The fixture's members are destroyed after TearDown, so AppSetting lets go of the raw pointer
    // while m_defaults is still alive.
    void TearDown() override { AppSetting::resetForTesting(nullptr); }

    static std::shared_ptr<ServerHost> fullRecord() {
        auto server = ServerHost::serverWithHost("quote.example.net", 7709);
        server->setKey("HK-1");
        server->setServerName("香港一");
        server->setCht_name("香港壹");
        server->setEn_name("Hong Kong 1");
        server->setHistoryHost("10.1.2.3");
        server->setHistoryPort(7710);
        server->setHistoryServerName("history");
        server->setReal(true);
        server->setLevel1(true);
        return server;
    }

    // EXPECT rather than ASSERT lets one run report each field that differs. The raw name is
    // compared because serverName() depends on the language.
    static void expectSameFields(const ServerHost& a, const ServerHost& b) {
        EXPECT_EQ(a.key(), b.key());
        EXPECT_EQ(a.host(), b.host());
        EXPECT_EQ(a.port(), b.port());
        EXPECT_EQ(a.rawServerName(), b.rawServerName());
        EXPECT_EQ(a.cht_name(), b.cht_name());
        EXPECT_EQ(a.en_name(), b.en_name());
        EXPECT_EQ(a.historyHost(), b.historyHost());
        EXPECT_EQ(a.historyPort(), b.historyPort());
        EXPECT_EQ(a.historyServerName(), b.historyServerName());
        EXPECT_EQ(a.isReal(), b.isReal());
        EXPECT_EQ(a.isLevel1(), b.isLevel1());
    }

    test::TempDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
};

TEST_F(ServerHostTest, DescriptionNeverCarriesTheWholeHost) {
    struct Case {
        const char* host;
        const char* expected;
    };
    const Case cases[] = {
        {"10.20.30.40", "A(10.***.40:7709)"},
        {"quote.example.net", "A(quote.***.net:7709)"},
        {"a.b", "A(a.***.b:7709)"},
        {"localhost", "A(localhost.***.localhost:7709)"},
        {"", "A(.***.:7709)"},
    };
    for (const auto& c : cases) {
        auto server = ServerHost::serverWithHost(c.host, 7709);
        server->setServerName("A");
        EXPECT_EQ(server->description(), c.expected) << c.host;
    }
}

TEST_F(ServerHostTest, NameFollowsTheInterfaceLanguage) {
    auto server = fullRecord();
    struct Case {
        uint64_t lang;
        bool withOtherNames;
        const char* expected;
    };
    // Language 2 picks cht_name and 3 picks en_name; when the picked one is empty, and for
    // language 0 or 1, the plain server name is used.
    const Case cases[] = {
        {1, true, "香港一"},       {2, true, "香港壹"}, {3, true, "Hong Kong 1"},
        {2, false, "香港一"},      {3, false, "香港一"}, {0, true, "香港一"},
    };
    for (const auto& c : cases) {
        server->setCht_name(c.withOtherNames ? "香港壹" : "");
        server->setEn_name(c.withOtherNames ? "Hong Kong 1" : "");
        AppSetting::defaultSetting().setLang(c.lang);
        EXPECT_EQ(server->serverName(), c.expected) << c.lang << " " << c.withOtherNames;
    }
    // The last row refilled both alternative names, so the English one is there for description()
    // to use.
    AppSetting::defaultSetting().setLang(3);
    EXPECT_EQ(server->description(), "Hong Kong 1(quote.***.net:7709)");
}

// The speed-test result, made by the market-data transport, is tested with it (ServerHostSpeedInfoTest).
TEST_F(ServerHostTest, ArchivedAndCopiedFieldByField) {
    const auto server = fullRecord();
    const Bytes archive = KeyedArchiver::archivedDataWithRootObject(*server);
    ASSERT_FALSE(archive.empty());
    const auto restored = KeyedUnarchiver::unarchiveObjectWithData<ServerHost>(archive);
    ASSERT_TRUE(restored);
    expectSameFields(*restored, *server);

    // The archive keys as the settings that hold records store them.
    const auto coder = KeyedUnarchiver::fromData(archive);
    ASSERT_TRUE(coder);
    EXPECT_EQ(coder->className(), "ServerHost");
    EXPECT_EQ(coder->decodeInt32("port"), 7709);
    EXPECT_EQ(coder->decodeInt32("historyPort"), 7710);
    EXPECT_EQ(coder->decodeString("serverName"), "香港一");
    EXPECT_EQ(coder->decodeString("cht_name"), "香港壹");
    EXPECT_TRUE(coder->decodeBool("isReal"));
    EXPECT_TRUE(coder->decodeBool("isLevel1"));
    // The sample record was never given a speed-test result, and then the archive has no key for
    // it at all.
    EXPECT_FALSE(coder->containsKey("speedInfo"));

    const auto copy = server->copy();
    expectSameFields(*copy, *server);
    copy->setHost("other");
    EXPECT_EQ(server->host(), "quote.example.net");
}

TEST_F(ServerHostTest, ServerWithHostSetsOnlyTheEndpoint) {
    const auto server = ServerHost::serverWithHost("127.0.0.1", 65535);
    EXPECT_EQ(server->host(), "127.0.0.1");
    // 65535 is the highest port number; kept in a signed 16-bit integer it would come back as -1.
    EXPECT_EQ(server->port(), 65535);
    EXPECT_TRUE(server->key().empty());
    EXPECT_TRUE(server->rawServerName().empty());
    EXPECT_EQ(server->historyPort(), 0);
    EXPECT_FALSE(server->isReal());
    EXPECT_FALSE(server->speedInfo());
}

}  // namespace
}  // namespace kq
