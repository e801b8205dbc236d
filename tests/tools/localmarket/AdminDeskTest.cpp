/*
 * Checks which connections an AdminDesk obeys, how its commands change served history, and how the
 * admin password is created and kept. The fixture shares one desk with a running MarketDataServer,
 * so a test sends frames through a loopback client and then reads the effect straight from the
 * desk. Commands get no reply, so each socket test calls sync() on a connection before it looks at
 * the desk. The last two tests need no server: one calls the desk with bare connection numbers,
 * the other reads settings files in temporary directories.
 */
#include "localmarket/AdminDesk.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketDataServer.h"

#include "LoopbackClient.h"
#include "Records.h"
#include "peers/FrameBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kq {
namespace {

namespace fs = std::filesystem;
using localmarket::AdminDesk;
using localmarket::DemoAccounts;
using localmarket::MarketDataServer;
using peers::FrameBuilder;
using test::LoopbackClient;
using test::Records;
using namespace std::chrono_literals;

constexpr const char* kAdminPassword = "a4f1c9e0b2d7";

// Reads the four bytes at offset 6 as a host-order integer. memcpy is used because that offset
// need not be aligned for an int32_t. The frame must hold at least 10 bytes.
int32_t stateOf(const Bytes& frame) {
    int32_t value = 0;
    std::memcpy(&value, frame.data() + 6, 4);
    return value;
}

Bytes enableModule(std::string_view module, bool start) {
    return FrameBuilder(20010).fixedText(module, 30).i32(start ? 1 : 0).build();
}

// Asks to delete a date range of one code, with both dates written as yyyymmdd numbers. The range
// spans all of 2026, and the first test reads its end back from the desk.
Bytes deleteHistory(std::string_view code) {
    return FrameBuilder(20003).i32(2).fixedText(code, 11).i32(20260101).i32(20261231).build();
}

class AdminDeskTest : public ::testing::Test {
protected:
    // The admin is not among the server's demo accounts, so the desk is attached before the start
    // and is in place for the first log-in. Port 0 lets the system pick a free port, which the
    // clients then read from port().
    void SetUp() override {
        m_admin = std::make_shared<AdminDesk>(localmarket::DemoAccount{"admin", kAdminPassword});
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachAdminDesk(m_admin);
        std::string error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
    }

    // Returns the client even when the log-in was refused, so a test can go on sending from a
    // refused connection. A null result means that no connection was made. The helper uses EXPECT
    // because ASSERT cannot return from a function with a result, hence callers must check the
    // pointer. The state is compared for a 10002 reply only.
    std::shared_ptr<LoopbackClient> loggedIn(const Bytes& login, int32_t expectedState) {
        auto client = LoopbackClient::connect(m_server->port());
        EXPECT_TRUE(client);
        if (!client) return nullptr;
        EXPECT_TRUE(client->send(login));
        const auto reply = client->take([](const Bytes& frame) {
            return LoopbackClient::typeOf(frame) == 10002 || LoopbackClient::typeOf(frame) == 11083;
        });
        EXPECT_TRUE(reply);
        if (reply && LoopbackClient::typeOf(*reply) == 10002) {
            EXPECT_EQ(stateOf(*reply), expectedState);
        }
        return client;
    }

    // Commands are not answered: a keep-alive behind them shows they were read.
    void sync(LoopbackClient& client) {
        // This proves progress for the given connection only, so a test that sends from two
        // clients syncs both. A failed ASSERT here leaves the helper, not the calling test.
        ASSERT_TRUE(client.send(FrameBuilder(10012).i32(0).build()));
        ASSERT_TRUE(client.take([](const Bytes& frame) { return LoopbackClient::typeOf(frame) == 10013; }));
    }

    // Members are destroyed in reverse order, so the server goes before the directory it was
    // given.
    test::TempDir m_dir;
    std::shared_ptr<AdminDesk> m_admin;
    std::unique_ptr<MarketDataServer> m_server;
};

TEST_F(AdminDeskTest, AppliesCommandsOnTheAdminsConnectionOnly) {
    const auto admin = loggedIn(Records::loginA(11017, "admin", kAdminPassword), 0);
    const auto demo = loggedIn(Records::loginA(11017, "demo", "demo1234"), 0);
    const auto anonymous = LoopbackClient::connect(m_server->port());
    ASSERT_TRUE(admin && demo && anonymous);

    ASSERT_TRUE(demo->send(enableModule("Sysinfo", true)));
    ASSERT_TRUE(anonymous->send(deleteHistory("E00700")));
    sync(*demo);
    sync(*anonymous);
    EXPECT_FALSE(m_admin->moduleEnabled("Sysinfo"));
    EXPECT_TRUE(m_admin->deletions().empty());
    // One ignored command from the demo user and one from the connection that never logged in. The
    // keep-alives are not counted.
    EXPECT_EQ(m_admin->ignoredCount(), 2u);

    ASSERT_TRUE(admin->send(enableModule("Sysinfo", true)));
    ASSERT_TRUE(admin->send(deleteHistory("E00700")));
    // The fourth of the six floats, 60.75, is the one read back below as the nominal price.
    ASSERT_TRUE(admin->send(FrameBuilder(20004)
                                .fixedText("E00005", 11)
                                .i32(20261218)
                                .i32(1)
                                .f32(60.5f)
                                .f32(61)
                                .f32(60)
                                .f32(60.75f)
                                .f32(1000)
                                .f32(60750)
                                .build()));
    ASSERT_TRUE(admin->send(FrameBuilder(20006).fixedText("quoteserver", 128).build()));
    sync(*admin);
    EXPECT_EQ(m_admin->moduleEnabled("Sysinfo"), true);
    ASSERT_EQ(m_admin->deletions().size(), 1u);
    EXPECT_EQ(m_admin->deletions().front().itemCode, "E00700");
    EXPECT_EQ(m_admin->deletions().front().dateEnd, 20261231);
    ASSERT_EQ(m_admin->corrections().size(), 1u);
    EXPECT_FLOAT_EQ(m_admin->corrections().front().nominal, 60.75f);
    // The four frames sent by the admin: 20010, 20003, 20004 and 20006.
    EXPECT_EQ(m_admin->appliedCount(), 4u);
}

TEST_F(AdminDeskTest, RefusesTheAdminWithoutAPassword) {
    // The refusal leaves the connection open, so the command that follows really reaches the
    // server and has to be ignored there.
    const auto wrong = loggedIn(Records::loginA(11017, "admin", "guess"), -4);
    ASSERT_TRUE(wrong);
    ASSERT_TRUE(wrong->send(enableModule("Sysinfo", true)));
    sync(*wrong);
    EXPECT_FALSE(m_admin->moduleEnabled("Sysinfo"));

    // The service log-in names a passport and carries no password.
    auto service = LoopbackClient::connect(m_server->port());
    ASSERT_TRUE(service);
    ASSERT_TRUE(service->send(Records::serviceLogin("admin")));
    const auto reply =
        service->take([](const Bytes& frame) { return LoopbackClient::typeOf(frame) == 11083; });
    ASSERT_TRUE(reply);
    ASSERT_TRUE(service->send(enableModule("Sysinfo", true)));
    sync(*service);
    EXPECT_FALSE(m_admin->moduleEnabled("Sysinfo"));
}

TEST_F(AdminDeskTest, ALogInAsAnotherAccountEndsTheAdminsRights) {
    const auto client = loggedIn(Records::loginA(11017, "admin", kAdminPassword), 0);
    ASSERT_TRUE(client);
    // Sent on the same connection, so the rights must follow its latest log-in and not its first.
    ASSERT_TRUE(client->send(Records::loginA(11017, "demo", "demo1234")));
    ASSERT_TRUE(client->take([](const Bytes& frame) { return LoopbackClient::typeOf(frame) == 10002; }));
    ASSERT_TRUE(client->send(enableModule("Sysinfo", true)));
    sync(*client);
    EXPECT_FALSE(m_admin->moduleEnabled("Sysinfo"));
}

TEST(AdminDeskHistory, DeletedDaysGoAndACorrectedDayIsReplacedInTheServedBars) {
    AdminDesk desk(localmarket::DemoAccount{"admin", kAdminPassword});
    // Commands from connection 1 count only after this log-in, so it has to come first.
    ASSERT_TRUE(desk.answerLogin(1, 11017, Records::loginA(11017, "admin", kAdminPassword)));
    desk.command(1, 20003,
                 FrameBuilder(20003).i32(2).fixedText("E00700", 11).i32(20261201).i32(20261203).build());
    desk.command(1, 20004,
                 FrameBuilder(20004)
                     .fixedText("E00700", 11)
                     .i32(20261204)
                     .i32(1)
                     .f32(10)
                     .f32(12)
                     .f32(9)
                     .f32(11)
                     .f32(500)
                     .f32(5500)
                     .build());
    // From another connection: ignored, so E00005 keeps its days.
    desk.command(2, 20003, FrameBuilder(20003).i32(2).fixedText("E00005", 11).i32(0).i32(0).build());
    using Bar = localmarket::HistoryDesk::DayBar;
    std::vector<Bar> bars;
    for (int32_t date : {20261130, 20261201, 20261202, 20261203, 20261204}) {
        bars.push_back(Bar{date, 1, 2, 0.5f, 1.5f, 100, 150});
    }
    // Copied before the edits, so both codes start from the same five days.
    std::vector<Bar> other = bars;
    desk.editDayBars("E00700", bars);
    desk.editDayBars("E00005", other);
    // Of the five days, 1 to 3 December are deleted with both ends included, and 4 December is
    // replaced in place. That leaves 30 November and 4 December, whose close goes from 1.5 to 11
    // and turnover from 150 to 5500.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].date, 20261130);
    EXPECT_EQ(bars[1].date, 20261204);
    EXPECT_FLOAT_EQ(bars[1].close, 11);
    EXPECT_DOUBLE_EQ(bars[1].turnover, 5500);
    EXPECT_EQ(other.size(), 5u);
}

TEST(LocalMarketSettingsAdmin, GeneratesThePasswordOnceAndKeepsTheFilePrivate) {
    test::TempDir dir;
    localmarket::LocalMarketSettings first;
    first.dataDir = dir.path();
    std::string error;
    ASSERT_TRUE(first.readSettingsFile(&error)) << error;
    EXPECT_EQ(first.admin.name, "admin");
    EXPECT_GE(first.admin.password.size(), 16u);
    const auto file = dir.path() / localmarket::LocalMarketSettings::kSettingsFileName;
    // Masking with perms::all drops the set-id and sticky bits, so the comparison is exactly read
    // and write for the owner and nothing for others.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    localmarket::LocalMarketSettings again;
    again.dataDir = dir.path();
    // The second read finds the file left by the first and must take its password over instead of
    // making a new one.
    ASSERT_TRUE(again.readSettingsFile(&error)) << error;
    EXPECT_EQ(again.admin.password, first.admin.password);

    test::TempDir other;
    localmarket::LocalMarketSettings elsewhere;
    elsewhere.dataDir = other.path();
    ASSERT_TRUE(elsewhere.readSettingsFile(&error)) << error;
    EXPECT_NE(elsewhere.admin.password, first.admin.password);
}

}  // namespace
}  // namespace kq
