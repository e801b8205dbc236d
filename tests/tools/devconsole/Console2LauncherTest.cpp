#include "Console2Fixture.h"

#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace kq::test {
namespace {

using Console2LauncherTest = Console2Fixture;

TEST_F(Console2LauncherTest, EveryEntryIsListedAndSendsWhatItsRowSays) {
    const auto titles = m_console->defaultTitle1();
    ASSERT_EQ(titles.size(), 71u);
    ASSERT_EQ(m_console->popUpButton()->count(), 71);
    EXPECT_EQ(titles[0], "HTTP下载");
    EXPECT_EQ(titles[11], "32. 独立行情登录");
    EXPECT_EQ(titles[12], "34. 查看缓存");
    EXPECT_EQ(titles[13], "35. 请求明细");
    EXPECT_EQ(titles[70], "关闭新闻通道");

    m_console->setItemCode("E00700");
    m_console->setArgument("5");
    // The entries that move the data manager or the older link elsewhere, or start a new day, have tests of
    // their own.
    const std::set<int> elsewhere = {11, 14, 15, 52, 54, 65, 66};
    // What each entry puts on the wire, by message type; an entry not listed sends nothing.
    const std::map<int, std::multiset<int16_t>> expected = {
        {1, {30009}},
        {2, {15006}},
        {13, {11035, 11005}},  // today's ticks, then the ten-level channel
        {16, {11005}},
        {17, {11005}},
        {28, {11035}},
        {29, {11002}},
        {30, {11000}},
        {32, {10014}},
        {35, {31013}},
        {37, {11035}},
        {38, {10006}},
        {39, {11032}},
        {41, {11005}},
        {45, {15049}},
        {46, {30070}},
        {48, {30073, 30074, 30075}},  // the upload's begin, group and end
        {50, {12122}},
        {51, {13001}},
        {55, {12102}},
        {56, {12104}},
        {57, {12106}},
        {58, {12118}},
        {59, {12108}},
        {60, {12110}},
        {61, {11035}},
        {62, {19011}},
        {67, {10023, 10014, 10019}},
        {68, {10014, 10019}},
        {69, {10019}},
        {70, {10019}},
    };
    // The data manager's send queue drops a channel request of the same sender and kind within its throttle
    // interval: the channel entries come after it has passed since the last one.
    const std::set<int> channels = {13, 16, 17, 36, 41, 67, 68, 69, 70};
    auto lastChannel = std::chrono::steady_clock::now();
    // In index order, but the news channel is closed before it is opened again.
    std::vector<int> order;
    for (int index = 0; index < RDSAPIPlaygroundViewController2::kLauncherEntries - 2; ++index)
        order.push_back(index);
    order.insert(order.end(), {70, 69});
    for (const int index : order) {
        if (elsewhere.contains(index)) continue;
        SCOPED_TRACE(titles[static_cast<size_t>(index)]);
        if (channels.contains(index)) {
            pumpEventsUntil(
                [&] {
                    return std::chrono::steady_clock::now() - lastChannel >
                           2 * KQGroupManager::kThrottleInterval;
                },
                20s);
        }
        m_server->peer().clearLog();
        m_console->testAction(index);
        if (channels.contains(index)) lastChannel = std::chrono::steady_clock::now();
        const auto found = expected.find(index);
        const std::multiset<int16_t> wanted =
            found == expected.end() ? std::multiset<int16_t>{} : found->second;
        EXPECT_EQ(typesSentUntilNow(wanted), wanted);
    }
    // Entry 53 set the cache's process-wide switch; it is not left for the tests that follow.
    (void)KQCacheManager::takeSimulateOtherDayPending();
    // The search request packs to no bytes: the ticks and search entries end through their failure.
    ASSERT_TRUE(pumpEventsUntil([&] { return m_service.pendingCount() == 0; }, 20s));
    const QString replies = m_console->replyTextView()->toPlainText();
    EXPECT_TRUE(replies.contains("账号信息查询: type 30010"));
    EXPECT_TRUE(replies.contains("查询个股明细: no answer"));
    EXPECT_TRUE(replies.contains("个股属性: type 11033"));
}

}  // namespace
}  // namespace kq::test
