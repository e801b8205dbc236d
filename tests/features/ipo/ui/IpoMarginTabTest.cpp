/*
 * Drives the Hong Kong IPO screen's margin tab from end to end: a peer server answers its HTTP
 * requests with the desk's figures or with replies a test puts in their place, and the checks read
 * the table, pie, graph and statistics that result. Loading is asynchronous, so a test picks a
 * stock code and the tab, then pumps events until the expected state appears before it checks
 * anything. The fixture points process-wide settings (CA file, hosts, user state) at the peer and
 * puts them back afterwards. The tests cover normal figures, changes of code while hidden or in
 * flight, failed loads, two languages and malformed replies.
 */
#include "features/ipo/core/MarginDisplayRows.h"
#include "features/ipo/ui/KQIPOMarginUpdateGraphView.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiPieView.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiShowBlokerView.h"
#include "features/ipo/ui/KQIPO_HK_MarketViewController.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoMarginDesk.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "support/QuietPort.h"
#include "support/RecordingAlerts.h"
#include "ui/ThemeColors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using localmarket::IpoDesk;
using localmarket::IpoMarginDesk;
using nlohmann::json;
using peers::HttpApiPeer;

// Owns the peer, the desk behind it and a shown pane for one test. Members are destroyed in
// reverse order of declaration, so the desk declared first outlives the peer whose routes it
// filled, and the user outlives the pane that was given it.
class IpoMarginTabTest : public test::ScreenTest {
protected:
    // The reference tables the pane reads: the port's own.
    test::QuietPort m_reference;

    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        const auto* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        // Kept so that TearDown can put the process-wide CA file back; it has to be read before
        // the next line replaces it.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        // Routes go in before the start, so the first request the peer accepts already finds them.
        m_desk.addRoutes(m_peer->server());
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        // Built after the hosts and CA file are set, so a request made from construction onwards
        // goes to the peer.
        m_pane = std::make_unique<KQIPO_HK_MarketViewController>(m_reference, m_user,
                                                                 AppSetting::defaultSetting());
        // The graph follows the pane's width, so 321 is also the width the graph checks count
        // from. The show matters too: Qt reports a child as visible only when its ancestors are
        // shown, and the pie checks use isVisible.
        m_pane->view()->resize(321, 700);
        m_pane->view()->show();
    }
    void TearDown() override {
        // The pane goes first, while the peer, hosts and CA file it works with are still in place;
        // the shared settings are restored after both are gone.
        m_pane.reset();
        m_peer.reset();
        ResponseServersDomain::setHosts({});
        HttpClient::setCaFile(m_previousCaFile);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    KQIPO_HK_MaZaiContentViewController& tab() { return m_pane->marginTab(); }
    const std::string& code(size_t index) const { return m_desk.hongKong()[index].code; }
    int rows() { return tab().brokerTable()->numberOfRows(); }
    size_t points() { return tab().marginGraphView()->graph().models().size(); }
    // True once a load has ended with the expected counts. isLoading alone would not do, since it
    // is also false before a load begins. An expected count of 0 is met by an empty tab as well,
    // so a caller waiting for 0 points needs a further sign that the history has arrived.
    bool settled(int brokerRows, size_t historyPoints) {
        return !tab().isLoading() && rows() == brokerRows && points() == historyPoints &&
               !tab().statistics().dataSource().empty();
    }
    // Index 1 is the margin tab. Being a void helper with an ASSERT, a failure here is recorded
    // and leaves this function, while the calling test carries on to its next line.
    void chooseMarginTab() {
        m_pane->tabView()->selectItemAtIndex(1);
        ASSERT_EQ(m_pane->selectedTab(), 1);
    }
    // Lists the codes in the order the peer holds the requests. A body without "code" gives an
    // empty string instead of being skipped, so the size counts all margin requests, including one
    // made before a stock was chosen.
    std::vector<std::string> marginCodesAsked() const {
        std::vector<std::string> codes;
        for (const auto& request : m_peer->requests(IpoMarginDesk::kMarginPath))
            codes.push_back(json::parse(request.body).value("code", ""));
        return codes;
    }

    IpoDesk m_desk;
    std::unique_ptr<HttpApiPeer> m_peer;
    std::string m_previousCaFile;
    AppUser m_user;  // the screens' signed-in user, outliving them
    std::unique_ptr<KQIPO_HK_MarketViewController> m_pane;
};

// Eleven named brokers and a group of three: fourteen rows, twelve slices, a twelve-point history.
constexpr int kManyRows = 14;

// Expects 11 named brokers plus 3 group members as 14 rows, but 11 plus one shared group slice as
// 12 slices.
TEST_F(IpoMarginTabTest, ElevenBrokersFillPieTableAndGraphInMatchingColours) {
    m_pane->onItemChangeWithStockCode(code(IpoMarginDesk::kManyBrokersIndex));
    chooseMarginTab();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return settled(kManyRows, IpoMarginDesk::kHistoryPoints); }));
    EXPECT_TRUE(tab().tipsText().endsWith(QStringLiteral("：14家")));
    EXPECT_EQ(tab().brokerTableHeight(), 174);
    EXPECT_EQ(tab().brokerTable()->height(), 174);
    auto* pie = tab().pieView()->piChartFound();
    // The pie's slices and visibility are read after its animation has ended, so the checks don't
    // meet a half-drawn state.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !pie->isAnimating(); }));
    ASSERT_EQ(pie->slices().size(), 12u);
    EXPECT_TRUE(pie->isVisible());
    // A named broker's row takes the colour of its slice; the group's members the theme's second colour.
    const auto& table = tab().brokerTable()->dataSource();
    // Slice and row advance separately: the group's slice "其他" has no row of its own, so it is
    // skipped without moving the row on. The named brokers must therefore stand in the same order
    // in the pie and in the table.
    for (size_t slice = 0, row = 0; slice < pie->slices().size(); ++slice) {
        const QString name = QString::fromStdString(tab().pieView()->txtArray()[slice]);
        if (name == QStringLiteral("其他")) continue;
        SCOPED_TRACE(name.toStdString());
        ASSERT_LT(row, table.size());
        EXPECT_EQ(QString::fromStdString(table[row].name.value_or("")), name);
        EXPECT_EQ(ThemeColors::colorWithName(*table[row].color), pie->slices()[slice].color);
        ++row;
    }
    // Row 9 has the same red that the bar of row 0 is checked for below, so the colours come round
    // again within the eleven named brokers.
    EXPECT_EQ(table[9].color, "0xec5454");
    EXPECT_EQ(table.back().color, "g-appSecondColor");
    // The first row's share is 1 / 1.2 = 0.833 and not 1, so even the leading bar stops short of
    // full length; its length of 83 is that share in hundredths without the fraction.
    EXPECT_FLOAT_EQ(table[0].perFloat, 1 / 1.2f);
    auto* first = tab().brokerTable()->cellAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->barLength(), 83);
    const QImage cell = first->grab().toImage();
    const QRect bar = first->barView()->geometry();
    EXPECT_TRUE(sameRgb(pixel(cell, bar.center().x(), bar.center().y()), QColor(0xec, 0x54, 0x54)));

    // The graph shows the latest point; the mouse moves the read-out.
    auto* graph = tab().marginGraphView();
    EXPECT_EQ(graph->graph().currentIndex(), static_cast<int64_t>(IpoMarginDesk::kHistoryPoints - 1));
    EXPECT_EQ(graph->graph().overfulfilIndex(), static_cast<int64_t>(IpoMarginDesk::kFirstCoveredPoint));
    const QImage shot = graph->grab().toImage();
    const QRectF box = KQIPOMarginUpdateGraphView::readoutRect();
    EXPECT_TRUE(sameRgb(pixel(shot, static_cast<int>(box.x()) + 1, static_cast<int>(box.center().y())),
                        skinColor("KlineMiniShowDataBG", 0)));
    // One pixel inside the left margin picks point 0. No button is held, and Qt discards such
    // moves for a widget without mouse tracking, so this also depends on the graph having tracking
    // on.
    QMouseEvent move(QEvent::MouseMove, QPointF(MarginGraphModel::kMarginLeft + 1, 100), QPointF(),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &move);
    EXPECT_EQ(graph->graph().currentIndex(), 0);
    // At y = 10 the pointer is above the plot: the move is ignored and the read-out stays on point
    // 0 although x has changed.
    QMouseEvent above(QEvent::MouseMove, QPointF(200, 10), QPointF(), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(graph, &above);
    EXPECT_EQ(graph->graph().currentIndex(), 0);
    // After a resize the points follow the new width.
    m_pane->view()->resize(421, 700);
    ASSERT_TRUE(test::pumpEventsUntil([&] { return graph->width() == 421; }));
    // The last point sits 40 pixels from the right edge: x = 381 at width 421, and 281 at width
    // 321.
    EXPECT_DOUBLE_EQ(graph->graph().xOfPoint(IpoMarginDesk::kHistoryPoints - 1), 421 - 40);
    m_pane->view()->resize(321, 700);
    ASSERT_TRUE(test::pumpEventsUntil([&] { return graph->width() == 321; }));
    test::saveShot(*tab().shareView(), "ipo_margin_eleven_brokers");
    // The shared view is taller than the 700-pixel pane, so the saved shot holds the whole content
    // and not just the part in sight.
    EXPECT_GT(tab().shareView()->height(), 700);

    // The recorder stands in for the shared presenter during the click alone. Its text is recorded
    // before click() returns, so the presenter can be reset at once; the local pointer keeps the
    // recorder alive for the checks.
    auto alerts = std::make_shared<test::RecordingAlerts>(test::RecordingAlerts::Answers{0, 0, true, true});
    AlertPresenter::setShared(alerts);
    tab().wenhaoButton()->click();
    AlertPresenter::setShared(nullptr);
    ASSERT_EQ(alerts->texts.size(), 1u);
    EXPECT_FALSE(alerts->texts[0].empty());
    EXPECT_TRUE(tab().emailLabel()->text().contains(
        QString::fromStdString(std::string(KQIPO_HK_MaZaiContentViewController::kDefaultContactPhone))));
}

TEST_F(IpoMarginTabTest, ACodeChangedWhileHiddenLeavesNothingOfTheStockBefore) {
    m_pane->onItemChangeWithStockCode(code(IpoMarginDesk::kManyBrokersIndex));
    chooseMarginTab();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return settled(kManyRows, IpoMarginDesk::kHistoryPoints); }));
    m_pane->tabView()->selectItemAtIndex(0);
    m_pane->onItemChangeWithStockCode(code(IpoMarginDesk::kGroupSecondIndex));
    // No events are pumped between the change of code and these checks: the hidden tab has to
    // clear itself within the call, not when the next reply arrives.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(points(), 0u);
    EXPECT_TRUE(tab().statistics().dataSource().empty());
    EXPECT_FALSE(tab().pieView()->piChartFound()->isVisible());
    EXPECT_TRUE(tab().tipsText().endsWith(QStringLiteral("：0家")));
    EXPECT_EQ(tab().brokerTableHeight(), 0);
    chooseMarginTab();
    // Three named brokers and a group of three; a history of one point.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return settled(6, 1); }));
    EXPECT_EQ(tab().stockCode(), code(IpoMarginDesk::kGroupSecondIndex));
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !tab().pieView()->piChartFound()->isAnimating(); }));
    // Three named brokers plus one slice for the group make 4, against 6 table rows.
    EXPECT_EQ(tab().pieView()->piChartFound()->slices().size(), 4u);
    test::saveShot(*tab().shareView(), "ipo_margin_one_point");
}

// Both codes are set without pumping events in between, so the first load is still under way when
// the second starts, and its reply must not overwrite the second's figures. The second stock's
// margins are all 0, which also tries the share calculation with a largest margin of 0: perFloat
// must come out as 0, and a NaN would fail the comparison.
TEST_F(IpoMarginTabTest, TwoCodesInQuickSuccessionEndOnTheSecond) {
    chooseMarginTab();
    m_pane->onItemChangeWithStockCode(code(IpoMarginDesk::kManyBrokersIndex));
    m_pane->onItemChangeWithStockCode(code(IpoMarginDesk::kZeroMarginsIndex));
    // Zero points also describes a graph still waiting for its history, so the wait asks for a
    // history request and the graph's noData state as well.
    ASSERT_TRUE(test::pumpEventsUntil([&] {
        return m_peer->requests(IpoMarginDesk::kHistoryPath).size() >= 1 && settled(3, 0) &&
               tab().marginGraphView()->graph().noData();
    }));
    ASSERT_TRUE(test::pumpEventsUntil([&] { return marginCodesAsked().size() >= 3; }));
    const auto asked = marginCodesAsked();
    // The appearance with no code, then both codes; only the second's figures stand.
    EXPECT_NE(std::find(asked.begin(), asked.end(), code(IpoMarginDesk::kZeroMarginsIndex)), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), code(IpoMarginDesk::kManyBrokersIndex)), asked.end());
    EXPECT_EQ(tab().stockCode(), code(IpoMarginDesk::kZeroMarginsIndex));
    // Margins of 0 only: no bars, no pie.
    for (const auto& row : tab().brokerTable()->dataSource())
        EXPECT_EQ(row.perFloat, 0.0f);
    EXPECT_FALSE(tab().pieView()->piChartFound()->isVisible());
    test::saveShot(*tab().shareView(), "ipo_margin_empty_history");
}

TEST_F(IpoMarginTabTest, TheSameCodeLoadsOnceAndAFailedChangeEmptiesTheTab) {
    chooseMarginTab();
    m_pane->onItemChangeWithStockCode(code(IpoMarginDesk::kManyBrokersIndex));
    ASSERT_TRUE(test::pumpEventsUntil([&] { return settled(kManyRows, IpoMarginDesk::kHistoryPoints); }));
    // Calls the tab directly with the code it already shows. A load would set isLoading before the
    // call returns, as the change of code further down does, so false here means none was started.
    tab().onItemChangeWithStockCode(code(IpoMarginDesk::kManyBrokersIndex));
    EXPECT_FALSE(tab().isLoading());
    // A failed load after a change of code leaves nothing of the stock before.
    m_peer->reply("POST", std::string(IpoMarginDesk::kMarginPath), HttpApiPeer::json(R"({"result":0})"));
    m_pane->onItemChangeWithStockCode(code(IpoMarginDesk::kGroupSecondIndex));
    EXPECT_TRUE(tab().isLoading());
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !tab().isLoading(); }));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(points(), 0u);
    EXPECT_TRUE(tab().statistics().dataSource().empty());
    EXPECT_TRUE(tab().tipsText().endsWith(QStringLiteral("：0家")));
}

// The statistics were drawn for Chinese keys, 100 points wide: the English "Oversubscription" ran into its
// figure. The key column grows to the widest key with room before the figures; the Chinese keeps its width.
TEST_F(IpoMarginTabTest, TheStatisticsKeysStayClearOfTheirFiguresInBothLanguages) {
    // Runs the same checks for either language. It captures this and looks the tab up on each
    // call, so it follows m_pane when the pane is replaced.
    const auto expectKeysClear = [this] {
        m_pane->onItemChangeWithStockCode(code(IpoMarginDesk::kManyBrokersIndex));
        chooseMarginTab();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return settled(kManyRows, IpoMarginDesk::kHistoryPoints); }));
        KQIPO_A_MarketContentViewController& statistics = tab().statistics();
        ASSERT_EQ(statistics.dataSource().size(), 4u);
        // Lets pending layout work finish, as the geometry read below is valid only after it.
        QApplication::processEvents();
        for (size_t row = 0; row < statistics.dataSource().size(); ++row) {
            const KQIPO_A_MarketContentViewCell* cell = statistics.cellAt(row);
            ASSERT_NE(cell, nullptr);
            const QLabel* key = cell->keyLabel();
            const QLabel* value = cell->volueLabel();
            SCOPED_TRACE(key->text().toStdString());
            EXPECT_EQ(key->width(), statistics.keyWidth());
            EXPECT_LE(
                key->fontMetrics().horizontalAdvance(key->text()) + KQIPO_A_MarketContentViewCell::kKeyGap,
                key->width());
            // QRect::right() is the last column inside the key (99 for x = 0 and width 100), so a
            // figure starting at 100, directly after the key, passes.
            EXPECT_GT(value->x(), key->geometry().right());
            EXPECT_LE(value->geometry().right(), cell->width());
        }
    };
    {
        // The inner block ends the Chinese setting before the English one begins, so the two never
        // overlap.
        SCOPED_TRACE("zh");
        const test::ChineseScreens chinese(m_dir / "resources");
        expectKeysClear();
        EXPECT_EQ(tab().statistics().dataSource()[2].name, "认购倍数");
        EXPECT_EQ(tab().statistics().keyWidth(), KQIPO_A_MarketContentViewCell::kKeyWidth);
    }
    SCOPED_TRACE("en");
    const test::EnglishScreens english(m_dir / "resources");
    // A new pane is built with English already in force. It also has no stock yet, so the same
    // code loads afresh; the old pane would have treated it as unchanged.
    m_pane =
        std::make_unique<KQIPO_HK_MarketViewController>(m_reference, m_user, AppSetting::defaultSetting());
    m_pane->view()->resize(321, 700);
    m_pane->view()->show();
    expectKeysClear();
    EXPECT_EQ(tab().statistics().dataSource()[2].name, "Oversubscription");
}

// One pair of replies, for the margin and history paths, with the row and point counts the tab
// should show for them.
struct HostileCase {
    const char* label;
    json margin;
    json history;
    int rows;
    size_t points;
};

TEST_F(IpoMarginTabTest, HostileRepliesShowDashesOrEmptySections) {
    json many = json::array();
    for (int i = 0; i < 20000; ++i)
        many.push_back({{"CreateTime", "2026-12-18 10:00:00"}, {"rate", i % 7}, {"RateForcast", "x"}});
    // Of the six entries in the mistyped list, the number, the string and the null give no rows.
    // "1e400" is numeric text beyond the range of a double, and the numeric agency 5 is still
    // taken as a name, which leaves 2 rows.
    const std::vector<HostileCase> cases = {
        {"mistyped brokers",
         {{"result", 1},
          {"data",
           {{"totalmargin", 5},
            {"raisemoney", nullptr},
            {"subscribed", "abc"},
            {"modifytime", 7},
            {"margininfo",
             {1,
              "x",
              nullptr,
              {{"ratingagency", "甲"},
               {"latedmargin", "1e400"},
               {"rate", "abc"},
               {"ChangeMargin", json::object()}},
              {{"ratingagency", "乙"}, {"latedmargin", "2"}, {"list", "no list"}},
              {{"ratingagency", 5}, {"latedmargin", 3}}}}}}},
         {{"result", 1}, {"data", json::array({1, 2})}},
         2,
         0},
        {"null data", {{"result", 1}, {"data", nullptr}}, {{"result", 1}, {"data", nullptr}}, 0, 0},
        {"many points",
         {{"result", 1}, {"data", {{"margininfo", json::array()}}}},
         {{"result", 1}, {"data", {{"margininfo", many}, {"StartDate", "x"}, {"EndDate", nullptr}}}},
         0,
         20000},
    };
    m_pane->onItemChangeWithStockCode(code(IpoMarginDesk::kManyBrokersIndex));
    chooseMarginTab();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return settled(kManyRows, IpoMarginDesk::kHistoryPoints); }));
    // Counts the history requests so far. Returning to the tab asks again even though the code is
    // unchanged, so one more request per case tells this case's load from the one before.
    size_t asked = m_peer->requests(IpoMarginDesk::kHistoryPath).size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_peer->reply("POST", std::string(IpoMarginDesk::kMarginPath), HttpApiPeer::json(c.margin.dump()));
        m_peer->reply("POST", std::string(IpoMarginDesk::kHistoryPath), HttpApiPeer::json(c.history.dump()));
        m_pane->tabView()->selectItemAtIndex(0);
        chooseMarginTab();
        ++asked;
        // Twenty thousand points take seconds to parse and paint on one loaded core: a longer wait for them.
        ASSERT_TRUE(test::pumpEventsUntil(
            [&] {
                return m_peer->requests(IpoMarginDesk::kHistoryPath).size() == asked && !tab().isLoading() &&
                       rows() == c.rows && (c.points == 0 || points() == c.points);
            },
            std::chrono::minutes(2)));
        // Cases expecting no points skipped the point check above; here they may satisfy it either
        // with an empty model or with the graph's noData state. The case with points passes at
        // once.
        ASSERT_TRUE(test::pumpEventsUntil(
            [&] { return c.points > 0 || points() == 0 || tab().marginGraphView()->graph().noData(); }));
        // Forces a full paint of whatever the replies produced. No pixels are compared; the point
        // is that painting gets through.
        const QImage shot = tab().shareView()->grab().toImage();
        EXPECT_FALSE(shot.isNull());
    }
    // The mistyped brokers' figures show as dashes (the small history again: the check reads the table only).
    m_peer->reply("POST", std::string(IpoMarginDesk::kMarginPath), HttpApiPeer::json(cases[0].margin.dump()));
    m_peer->reply("POST", std::string(IpoMarginDesk::kHistoryPath),
                  HttpApiPeer::json(cases[0].history.dump()));
    m_pane->tabView()->selectItemAtIndex(0);
    chooseMarginTab();
    // The last case left 0 rows, so a count of 2 can only come from the new reply.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return rows() == 2; }));
    // The named "5" (3) sorts first; the group "乙" lends no rows; "甲" reads its margin as 0.
    auto* cell = tab().brokerTable()->cellAt(1);
    ASSERT_NE(cell, nullptr);
    // An unreadable margin or rate shows as "--", even though the margin counts as 0 for sorting,
    // while an unreadable change leaves its label empty.
    EXPECT_EQ(cell->keyLabel()->text(), QStringLiteral("甲"));
    EXPECT_EQ(cell->volueLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(cell->rateLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(cell->changeLabel()->text(), QString());
}

}  // namespace
}  // namespace kq
