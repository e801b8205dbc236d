/*
 * Drives the version comparison and the two edition checks through tables of server records, with
 * 3.2.9 as the running version in both checks. A row gives a record and an optional remind-later
 * date, and the returned decision is compared with the row's expectations. The public edition also
 * leaves its result in static flags that outlive the decision, so the fixture clears them around
 * each test.
 */
#include "features/update/core/KQVersionCheck.h"
#include "foundation/CvDataModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using Date = KQVersionCheck::Date;

// The two addresses differ so that a test can tell which of them a decision picked. Command and
// last version stay empty unless a row needs them.
CvDataModel record(int64_t status, std::string version, std::string command = {},
                   std::string lastversion = {}) {
    CvDataModel model;
    model.setStatus(status);
    model.setVersion(std::move(version));
    model.setCommand(std::move(command));
    model.setLastversion(std::move(lastversion));
    model.setContent("修复若干问题");
    model.setUrlSandBox("https://download.example/sandbox");
    model.setUrlOfficial("https://download.example/official");
    return model;
}

// Parts compare as numbers: 3.2.10 beats 3.2.9 because 10 > 9, although as text it would sort
// lower. A missing part counts as zero, so 3.2 is not newer than 3.2.0. In "x1" the digit after
// the letter is not read as 1, or it would beat 0.1.
TEST(VersionRule, ComponentByComponent) {
    const struct {
        const char* offered;
        const char* running;
        bool newer;
    } cases[] = {
        {"3.2.10", "3.2.9", true},  {"3.2.9", "3.2.10", false}, {"3.10", "3.1", true},
        {"3.1", "3.10", false},     {"3.2", "3.2.0", false},    {"3.2.1", "3.2", true},
        {"4", "3.9.9", true},       {"", "3.2", false},         {"3.2", "", true},
        {"x1", "0.1", false},       {"3.2.1", "3.2.1", false},  {"10.0", "9.99", true},
        {"3.2.10b", "3.2.9", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KQVersionCheck::isNewer(c.offered, c.running), c.newer) << c.offered << " vs " << c.running;
    }
}

class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override { KQVersionCheck::resetForTesting(); }
    void TearDown() override { KQVersionCheck::resetForTesting(); }
    // One instant serves both the reminder dates and the check, so "a day ago" is exactly 24
    // hours, the first age at which the prompt shows again.
    const Date m_now = std::chrono::system_clock::now();
};

TEST_F(VersionCheckTest, PublicEditionCommandsAndRemindLater) {
    const struct {
        const char* name;
        CvDataModel record;
        std::optional<Date> remindLater;
        // The first two values are expected in the returned decision, the last two in the static
        // flags. Rows fill them by position, so the order matters.
        bool show, openPurchase, forcedFlag, sevenDay;
    } cases[] = {
        {"offered, no reminder", record(1, "3.2.10"), std::nullopt, true, true, false, false},
        {"ordered update keeps remind-later", record(1, "3.2.10", "#fu"), std::nullopt, true, true, true,
         false},
        {"status 0 still sets the level-2 flag", record(0, "3.2.10", "#7dayslv2"), std::nullopt, false, false,
         false, true},
        {"status 2 does nothing", record(2, "9.9"), std::nullopt, false, false, false, false},
        {"reminded an hour ago", record(1, "3.2.10"), m_now - 1h, false, true, false, false},
        {"reminded a day ago", record(1, "3.2.10"), m_now - 24h, true, true, false, false},
        {"a reminder in the future", record(1, "3.2.10"), m_now + 1h, false, true, false, false},
        {"older offer", record(1, "3.2.8"), std::nullopt, false, true, false, false},
    };
    for (const auto& c : cases) {
        // The flags are static: without this, the forced flag set by the "#fu" row could still be
        // up in the next row, which expects it down.
        KQVersionCheck::resetForTesting();
        const auto decision = KQVersionCheck::checkForKTH(c.record, "3.2.9", c.remindLater, m_now);
        EXPECT_EQ(decision.show, c.show) << c.name;
        EXPECT_EQ(decision.openPurchase, c.openPurchase) << c.name;
        // Here "#fu" raises only the static flag; the decision itself stays unforced.
        EXPECT_FALSE(decision.forced) << c.name;
        EXPECT_EQ(KQVersionCheck::forcedUpdate(), c.forcedFlag) << c.name;
        EXPECT_EQ(KQVersionCheck::sevenDayLevel2(), c.sevenDay) << c.name;
        if (decision.show) {
            EXPECT_EQ(decision.url, "https://download.example/sandbox") << c.name;
        }
    }
}

// A forced update overrides a reminder: 3.2.9 is below the last version 3.2.10, so the prompt
// shows even a minute after remind-later. Force still needs status 1 and a newer offer, and the
// command must be "#fu" as a whole.
TEST_F(VersionCheckTest, BrokerEditionForcedBelowTheLastVersion) {
    const struct {
        const char* name;
        CvDataModel record;
        std::optional<Date> remindLater;
        bool show, forced;
    } cases[] = {
        {"below lastversion, reminded a minute ago", record(1, "3.3", {}, "3.2.10"), m_now - 1min, true,
         true},
        {"command #fu", record(1, "3.3", "#fu"), m_now - 1min, true, true},
        {"command #fu#more is not forced", record(1, "3.3", "#fu#more"), m_now - 1min, false, false},
        {"no reminder", record(1, "3.3"), std::nullopt, true, false},
        {"reminded two days ago", record(1, "3.3"), m_now - 48h, true, false},
        {"not newer", record(1, "3.2.9", "#fu"), std::nullopt, false, false},
        {"status 0", record(0, "3.3", "#fu"), std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        const auto decision = KQVersionCheck::checkForTrade(c.record, "3.2.9", c.remindLater, m_now);
        EXPECT_EQ(decision.show, c.show) << c.name;
        EXPECT_EQ(decision.forced, c.forced) << c.name;
    }
}

}  // namespace
}  // namespace kq::test
