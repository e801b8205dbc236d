/*
 * Drives the recommend screens against a local API server, while market data goes to a recorder
 * that notes page requests and answers nothing. The fixture starts the server, points the HTTP
 * client at it and builds the main screen on demand through showScreen. Tests of the whole screen
 * then pump the event loop until loaded() holds, and hand quote rows to the table themselves.
 * Other tests fill a single cell, list or panel, often from JSON through subjectOf. Time is moved
 * by hand, through m_seconds for reloads on appearance and a ManualClock for the refresh timer.
 * Process-wide settings are put back in TearDown, so the order of its steps matters.
 */
#include "features/recommend/ui/HaveLookAmountHeadView.h"
#include "features/recommend/ui/KQBNewRecommendationsViewController.h"
#include "features/recommend/ui/KQRecommendsStockOfView.h"
#include "features/recommend/ui/KQRecommendsStockOf_StockView.h"
#include "features/recommend/ui/KQRecommendsStockOf_briefView.h"
#include "features/recommend/ui/KQRecommendsStockView.h"
#include "features/recommend/ui/KQRecommendsStockViewCell.h"
#include "features/recommend/ui/KQRecommendsStockViewController.h"
#include "features/recommend/ui/SubjectListTable.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "WatchlistTestSupport.h"
#include "WholeTexts.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/HttpClient.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/PortLookups.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"
#include "ui/Window.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;

namespace kq::test {
namespace {

// The market data as far as the constituents table uses it: the page requests sent are written down.
class RecordingDataManager : public PortLookups {
public:
    // Routes nothing: the test reads what is sent.
    KQSubscription subscribe(QuoteInterest, QuoteHandler) override { return {}; }
    // Drops the request without noting it, so a page asked this way would not show up in pages.
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    // Keeps page snapshot requests and drops other types. The shared pointer keeps a request
    // alive, so its codes can be read after the sender is done with it.
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string&, std::weak_ptr<void>) override {
        if (auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request))
            pages.push_back(page);
    }

    // In the order sent. Nothing empties it during a test, so tests compare its size before and
    // after a step.
    std::vector<std::shared_ptr<VEZQueryPageSnapShotRequest>> pages;
};

// Builds a subject straight from its own JSON, without the reply around it. The keys are the
// server's, such as "stockcount", "labels" and "zdf".
std::shared_ptr<SubjectInList> subjectOf(const nlohmann::json& dic) {
    return std::make_shared<SubjectInList>(dic);
}

// The texts of the success and error prompts on screen now.
std::vector<QString> promptsShown() {
    std::vector<QString> texts;
    // Goes through the widgets of the whole application, so prompts are found whatever their
    // parent. The visibility check leaves out those that exist but are hidden.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* prompt = dynamic_cast<XQPromptView*>(widget); prompt && prompt->isVisible())
            texts.push_back(prompt->contentTextField()->text());
    }
    return texts;
}

// Prompts show over one plain window of the test's.
class WindowPromptHost : public PromptHost {
public:
    // The window has to be shown: a child widget counts as visible only while its ancestors are,
    // and promptsShown relies on that.
    WindowPromptHost() {
        window.resize(400, 300);
        window.show();
    }
    bool isMainWindowVisible() override { return true; }
    QWidget* mainWindowContentView() override { return &window; }
    QWidget* loginWindowContentView() override { return &window; }
    bool isMainWindowKey() override { return true; }
    void deliverNotification(const QString&, const QString&) override {}

    QWidget window;
};

// Each test gets its own server, user state and recorder. The screen is not made in SetUp, so a
// test can first set the clock, the open markets or the security master.
class RecommendScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        // Read before it is replaced, as TearDown needs the old value to restore the setting for
        // the whole process.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        ResponseServersDomain::Hosts hosts;
        const std::string base = m_api->baseUrl();
        hosts.mainApiHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        AppUser::defaultUser().setUid("demo");
    }
    // The window goes first because it holds a plain pointer to the screen. The screen goes before
    // the clock, the prompt host and the server are withdrawn, so it does not outlive what it
    // works with.
    void TearDown() override {
        m_window.reset();
        m_screen.reset();
        OwnerTimers::setClock(nullptr);
        XQPromptView::setHost(nullptr);
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Returns while the lists may still be loading, so callers wait for loaded() before they read
    // them. The time source is set before the window shows, because the first appearance already
    // records the time.
    KQRecommendsStockViewController& showScreen() {
        m_screen = std::make_unique<KQRecommendsStockViewController>(m_manager);
        // Read through the fixture at each call, so a test moves time by assigning m_seconds.
        m_screen->setNow([this] { return m_seconds; });
        m_screen->view();
        // The two opening hooks stay empty. The market check looks in m_openMarkets whenever it is
        // called, so a test can open or close a market between timer ticks.
        table().setHooks(
            {.openStock = nullptr, .openStockCode = nullptr, .isOpenMarket = [this](const std::string& code) {
                 return m_openMarkets.count(code) > 0;
             }});
        m_window = std::make_unique<Window>();
        m_window->resize(1100, 700);
        // The window gets a plain pointer; the fixture remains the owner of the screen.
        m_window->setContentViewController(m_screen.get());
        m_window->show();
        QApplication::processEvents();
        return *m_screen;
    }
    // Usable only after showScreen, as it goes through m_screen.
    KQRecommendsStockOf_StockView& table() {
        return m_screen->mKQRecommendsStockOfView()->mKQRecommendsStockOf_StockView();
    }
    QString brief() {
        return m_screen->mKQRecommendsStockOfView()
            ->mKQRecommendsStockOf_briefView()
            ->miaoShu_Label2()
            ->text()
            .value_or(QString());
    }
    // The page request is part of the condition because it comes last: the lists arrive, the first
    // subject's detail follows, and its codes are then asked. The sizes are those of the local
    // server, 3 subjects of today and 15 on the first classic page.
    bool loaded() {
        return m_screen->todayRecommedArray().size() == 3 && m_screen->classicRecommedArray().size() == 15 &&
               !m_manager->pages.empty();
    }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::string m_previousCaFile;
    // The screens' own security master, empty unless a test fills it.
    StockBaseInfroManager m_securities;
    // Declared after m_securities because members are initialised in order and this initialiser
    // hands that object to the manager.
    std::shared_ptr<RecordingDataManager> m_manager = [this] {
        auto manager = std::make_shared<RecordingDataManager>();
        manager->useSecurities(m_securities);
        return manager;
    }();
    std::unique_ptr<KQRecommendsStockViewController> m_screen;
    // Declared after m_screen, so that it is also destroyed before the screen it points to.
    std::unique_ptr<Window> m_window;
    // Hides and shows the window, as leaving the screen and coming back does.
    void reappear() {
        m_window->hide();
        m_window->show();
        QApplication::processEvents();
    }

    double m_seconds = 1000;  // the appearance throttle's clock
    // Holds index codes that stand for whole markets. Hong Kong starts open; a test that needs
    // closed markets clears the set before showing the screen.
    std::set<std::string> m_openMarkets{std::string(KQRecommendsStockOf_StockView::kHongKongIndex)};
};

TEST_F(RecommendScreensTest, MadeWithoutItsPortTheScreenAndItsTableFailAtOnce) {
    EXPECT_THROW(KQRecommendsStockViewController(nullptr), std::invalid_argument);
    EXPECT_THROW(KQRecommendsStockOfView(nullptr), std::invalid_argument);
    EXPECT_THROW(KQRecommendsStockOf_StockView(nullptr), std::invalid_argument);
}

TEST_F(RecommendScreensTest, BadgeStartsOrangeThenTakesTheRampColour) {
    // The value given to the constructor does not colour the badge. It keeps the initial colour
    // until setHaveLookedValue is called, even with the same 20000.
    HaveLookAmountHeadView badge(20000, nullptr);
    badge.resize(55, 55);
    EXPECT_EQ(badge.bgColor(), HaveLookAmountHeadView::kInitialColor);
    const QImage first = badge.grab().toImage();
    // In a circle 55 wide the point (27, 50) lies about 22 below the centre, inside the radius of
    // 27.5. The point (1, 1) used further down is about 37 away and so outside.
    EXPECT_TRUE(sameRgb(pixel(first, 27, 50), HaveLookAmountHeadView::kInitialColor, 2));
    badge.setHaveLookedValue(20000);
    const QImage ramp = badge.grab().toImage();
    EXPECT_TRUE(sameRgb(pixel(ramp, 27, 50), QColor(255, 100, 0), 2));
    EXPECT_EQ(pixel(ramp, 1, 1).alpha(), 0);  // outside the circle
    EXPECT_EQ(HaveLookAmountHeadView::hexStringToColor(" #ff8c00 "), QColor(255, 140, 0));
}

TEST_F(RecommendScreensTest, CellShowsFourTagsTheCountAndTheLeadersSignColour) {
    KQRecommendsStockViewCell cell(m_manager);
    struct Case {
        const char* change;
        const char* key;
    };
    // The colour follows the sign of the change text: red above zero, green below it and the
    // application's own colour at zero.
    for (const Case& c : {Case{"0.85", "g-red"}, Case{"-0.40", "g-green"}, Case{"0.00", "g-appColor"}}) {
        cell.reloadDataByHotViewSubjectArr(
            subjectOf(
                {{"name", "<b>AI</b>"},
                 {"hit", 1234.9},
                 {"stockcount", 12},
                 {"stocks", {{{"code", "E00700"}, {"name", "腾讯控股"}, {"zdf", c.change}}}},
                 {"labels",
                  {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}, {{"name", "d"}}, {{"name", "e"}}}}}),
            true);
        EXPECT_EQ(cell.chg_stockLead_Label()->text(), QString(c.change) + " %");
        EXPECT_TRUE(sameRgb(cell.chg_stockLead_Label()->textColor(), skinColor(c.key, 0))) << c.change;
    }
    EXPECT_EQ(cell.nameLabel()->text(), QString("「<b>AI</b>」"));
    EXPECT_EQ(cell.number_YX_Label()->text(), QString("12个"));
    // Five labels go in and four come out, each with three spaces in front.
    EXPECT_EQ(cell.biaoqian_Label()->text(), QString("   a   b   c   d"));
    // The count is cut, not rounded: 1234.9 shows as 1234.
    EXPECT_EQ(cell.mHaveLookAmountHeadView()->haveLookedValue(), 1234);
    // The same cell is filled again with a subject that has neither stocks nor labels. The leader
    // and tags of the previous subject must be cleared, since one cell serves many rows.
    cell.reloadDataByHotViewSubjectArr(subjectOf({{"name", "x"}}), true);
    EXPECT_EQ(cell.name_stockLead_Label()->text(), QString());
    EXPECT_EQ(cell.biaoqian_Label()->text(), QString());
}

// In English the leader goes by its name in the security master the cell is handed, in Chinese by the
// server's.
TEST_F(RecommendScreensTest, InEnglishTheLeaderIsNamedFromTheHandedSecurityMaster) {
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = "E09988";
    row->stockName = "BABA-W";
    m_securities.insertStockBaseInfo(row);
    const auto subject = subjectOf(
        {{"name", "AI"}, {"stocks", {{{"code", "E09988"}, {"name", "阿里巴巴"}, {"zdf", "0.85"}}}}});
    KQRecommendsStockViewCell cell(m_manager);
    cell.reloadDataByHotViewSubjectArr(subject, true);
    EXPECT_EQ(cell.name_stockLead_Label()->text(), QStringLiteral("阿里巴巴"));
    // The language holds for the life of this object. The cell is then filled again with the same
    // subject, so the language alone accounts for the other name.
    EnglishScreens language(m_dir / "resources");
    cell.reloadDataByHotViewSubjectArr(subject, true);
    EXPECT_EQ(cell.name_stockLead_Label()->text(), QStringLiteral("BABA-W"));
}

// In English a leader's name or a tag line cut in the row's width shows whole in its tooltip; one that
// fits has none.
TEST_F(RecommendScreensTest, ALeadersNameCutInItsRowShowsWholeInItsTooltip) {
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = "E00001";
    row->stockName = "Cheung Wing Group Holdings";
    m_securities.insertStockBaseInfo(row);
    EnglishScreens language(m_dir / "resources");
    KQRecommendsStockViewCell cell(m_manager);
    cell.resize(276, 78);
    // The server's name is short and the same for each code, so the code decides the outcome:
    // E00001 finds the long name in the security master, while E09999 is not there and keeps the
    // short one.
    const auto subject = [](const char* code, const char* tag) {
        return subjectOf(
            {{"name", "AI"},
             {"stockcount", 3},
             {"stocks", {{{"code", code}, {"name", "长荣"}, {"zdf", "1.76"}}}},
             {"labels", {{{"name", tag}}, {{"name", "Money Inflow"}}, {{"name", "Going Global"}}}}});
    };
    cell.reloadDataByHotViewSubjectArr(subject("E00001", "Re-rating"), true);
    EXPECT_EQ(cell.name_stockLead_Label()->toolTip(), QStringLiteral("Cheung Wing Group Holdings"));
    EXPECT_EQ(cell.biaoqian_Label()->toolTip(), QStringLiteral("Re-rating   Money Inflow   Going Global"));
    cell.reloadDataByHotViewSubjectArr(subject("E09999", "A"), true);
    EXPECT_TRUE(cell.name_stockLead_Label()->toolTip().isEmpty()) << "长荣 fits";

    // The list draws its rows as pictures of its one cell: the pointer resting on a row's leader reads it.
    SubjectListTable list(m_manager, "columnJinri");
    list.resize(276, 400);
    list.setSubjects({subject("E00001", "Re-rating"), subject("E09999", "A")});
    list.show();
    QApplication::processEvents();
    // The leader's place is taken in the cell's own coordinates. Added to the top left of a row,
    // it gives the point in the list where that row's picture shows the leader.
    const QRect leader = list.stampCell().name_stockLead_Label()->geometry();
    const QPoint onFirst = list.visualRect(list.model()->index(0, 0)).topLeft() + leader.center();
    EXPECT_EQ(list.toolTipAt(onFirst), QStringLiteral("Cheung Wing Group Holdings"));
    const QPoint onSecond = list.visualRect(list.model()->index(1, 0)).topLeft() + leader.center();
    EXPECT_TRUE(list.toolTipAt(onSecond).isEmpty());
    // The event is sent by hand, so the test does not depend on a real pointer or on the hover
    // delay.
    QHelpEvent help(QEvent::ToolTip, onFirst, list.viewport()->mapToGlobal(onFirst));
    QCoreApplication::sendEvent(list.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Cheung Wing Group Holdings"));
    // The tooltip belongs to the whole application, so it is taken down before other tests run.
    QToolTip::hideText();
}

// The screen's own captions, the theme's brackets and its count read in the interface's language; in English
// no text of the terminal's own is left in Chinese (the themes, tags and names are the server's).
TEST_F(RecommendScreensTest, TheCaptionsAndTheCountReadInTheInterfacesLanguage) {
    const struct {
        bool english;
        const char* name;
        const char* count;
    } cases[] = {{false, "「AI」", "12个"}, {true, "AI", "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        // An optional, so that the switch is made in the English round only and ends with that
        // round.
        std::optional<EnglishScreens> language;
        if (c.english) language.emplace(m_dir / "resources");
        KQRecommendsStockViewCell cell(m_manager);
        // The subject's texts are Latin on purpose: a Chinese character found in the English round
        // must then come from a caption.
        cell.reloadDataByHotViewSubjectArr(
            subjectOf({{"name", "AI"},
                       {"hit", 12},
                       {"stockcount", 12},
                       {"stocks", {{{"code", "E09988"}, {"name", "Alibaba"}, {"zdf", "0.85"}}}},
                       {"labels", {{{"name", "Cloud"}}}}}),
            true);
        EXPECT_EQ(cell.nameLabel()->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(cell.number_YX_Label()->text(), QString::fromUtf8(c.count));
        // The bottom line's captions and count show whole, one after another, in a row of the list's width.
        cell.resize(310, 78);
        // Shown again after the resize, so the places measured below belong to the width of 310.
        cell.show(KQRecommendsStockViewCell::contentsOf(*cell.allSubjectArr(), cell.securities()));
        // Listed from left to right, as the loop compares each label with the one before it.
        const std::vector<NSLabel*> line = {cell.noticeLabel(), cell.number_YX_Label(),
                                            cell.leadNoticeLabel(), cell.name_stockLead_Label(),
                                            cell.chg_stockLead_Label()};
        for (size_t i = 0; i < line.size(); ++i) {
            const QString text = line[i]->text().value_or(QString());
            SCOPED_TRACE(text.toStdString());
            if (i != 3) {  // the leader's name is the data's, and gives way
                EXPECT_LE(QFontMetricsF(line[i]->font()).horizontalAdvance(text), line[i]->width());
            }
            if (i > 0) {
                // right() is x + width - 1: a label at 10 with width 20 ends at 29, so the next
                // must start at 29 or later.
                EXPECT_LE(line[i - 1]->geometry().right(), line[i]->x());
            }
            EXPECT_LE(line[i]->x() + QFontMetricsF(line[i]->font()).horizontalAdvance(text), cell.width());
        }
        KQRecommendsStockView lists(m_manager);
        KQRecommendsStockOf_briefView brief;
        // The lists and the description pane are checked without data, so their texts are
        // captions.
        for (const QWidget* screen : std::vector<const QWidget*>{&cell, &lists, &brief}) {
            for (const QWidget* child : screen->findChildren<QWidget*>()) {
                const auto* label = dynamic_cast<const NSLabel*>(child);
                if (!label) continue;
                const QString text = label->text().value_or(QString());
                EXPECT_TRUE(!c.english || !hasHan(text)) << text.toStdString();
            }
        }
    }
}

TEST_F(RecommendScreensTest, ListRowsRepaintWhatTheyNowShowWhateverTheRecord) {
    SubjectListTable list(m_manager, "columnJingdian");
    list.resize(KQRecommendsStockView::kWidth, 2 * KQRecommendsStockViewCell::kHeight);
    list.show();
    // Reads one pixel of a row's badge, in the middle across and 50 below the badge's top. Pending
    // events run first, so that the picture shows the repainted row.
    const auto badgeOfRow = [&list](int row) {
        QApplication::processEvents();
        const QImage shot = list.viewport()->grab().toImage();
        return pixel(shot, KQRecommendsStockViewCell::kBadgeLeft + KQRecommendsStockViewCell::kBadgeSize / 2,
                     row * KQRecommendsStockViewCell::kHeight +
                         (KQRecommendsStockViewCell::kHeight - KQRecommendsStockViewCell::kBadgeSize) / 2 +
                         50);
    };
    const auto subject = [](double hit, const char* name) {
        return subjectOf({{"name", name}, {"hit", hit}});
    };
    const QColor few = HaveLookAmountHeadView::mapColorWithValue(50);
    const QColor many = HaveLookAmountHeadView::mapColorWithValue(90000);
    // If both counts gave nearly the same colour, the comparisons below would pass without proving
    // a repaint.
    ASSERT_FALSE(sameRgb(few, many, 10));
    struct Case {
        std::vector<std::shared_ptr<SubjectInList>> rows;
        QColor first;
        QColor second;
    };
    for (const Case& c : {Case{{subject(50, "a"), subject(90000, "b")}, few, many},
                          Case{{subject(90000, "b"), subject(50, "a")}, many, few},
                          // Records of equal contents, new objects: the same rows.
                          Case{{subject(90000, "b"), subject(50, "a")}, many, few},
                          Case{{subject(90000, "a"), subject(90000, "a")}, many, many}}) {
        // One list takes the cases in turn, so each starts from the pictures of the one before. In
        // the last case row 1 keeps the name "a" and just its count goes from 50 to 90000, which
        // must still repaint it.
        list.setSubjects(c.rows);
        EXPECT_TRUE(sameRgb(badgeOfRow(0), c.first, 2)) << c.rows[0]->m_hit();
        EXPECT_TRUE(sameRgb(badgeOfRow(1), c.second, 2)) << c.rows[1]->m_hit();
    }
}

TEST_F(RecommendScreensTest, ListsLoadAndTheFirstTodaySubjectsCodesAreAsked) {
    auto& screen = showScreen();
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded(); }));
    // page() is the next page to ask for, so it reads 2 once page 1 is in.
    EXPECT_EQ(screen.page(), 2);
    EXPECT_EQ(screen.mKQRecommendsStockView()->tableView_toDay()->selectedRow(), 0);
    // The two lists share one selection: a row chosen in one leaves the other with none, which
    // reads as -1.
    EXPECT_EQ(screen.mKQRecommendsStockView()->tableView_jingDian()->selectedRow(), -1);
    const auto& first = *screen.todayRecommedArray()[0];
    EXPECT_EQ(brief(), QString::fromStdString(*first.m_desc()));
    ASSERT_EQ(m_manager->pages.size(), 1u);
    const auto& request = *m_manager->pages[0];
    EXPECT_EQ(request.type(), 18015);
    EXPECT_EQ(request.byType(), VEZQueryPageSnapShotRequest::kByBlock);
    EXPECT_EQ(request.className(), "custom");
    std::vector<std::string> codes;
    // The codes come from the cached detail, keyed by serialno, and not from the list's subject.
    // at() throws if that detail has not been stored.
    for (const auto& stock : screen.saveDictonary().at(*first.m_serialno())->m_stocks())
        codes.push_back(*stock->m_code());
    EXPECT_EQ(request.itemCodes(), codes);
    // The page is as long as the list of codes, so one reply can hold them all.
    EXPECT_EQ(request.pageCount(), static_cast<int16_t>(codes.size()));

    // Each refresh asks again for the same codes.
    table().requestData();
    EXPECT_EQ(m_manager->pages.size(), 2u);

    // A reply's rows come sorted by change, descending, with row 0 selected.
    KQRecommendsStockOf_StockView::Rows rows;
    // Handed over unsorted, with changes of 1.5, 3.25 and -2, so that the table's own sorting
    // shows.
    const std::vector<std::tuple<std::string, std::string, float>> quotes = {
        {"E00700", "长荣集团", 1.5f}, {"E00005", "Alpha Bank", 3.25f}, {"B600000", "浦江银行", -2.0f}};
    for (const auto& [code, name, change] : quotes) {
        auto row = std::make_shared<SnapShotInternet>();
        row->setItemCode(code);
        row->setStockName(name);
        row->setPrvClose(10);
        // Keeps the price in step with the change: a previous close of 10 and a change of 1.5 give
        // 10.15.
        row->setNominal(10 * (1 + change / 100));
        row->setZdf(change);
        rows.push_back(row);
    }
    // Called directly, because the recorder passes no replies on.
    table().onReceiveVEZQueryPageSnapShotResponse(rows);
    const auto column = [this](const char* identifier) {
        std::vector<std::string> texts;
        for (int64_t row = 0; row < 3; ++row)
            texts.push_back(table().cellText(identifier, row).text.toStdString());
        return texts;
    };
    EXPECT_EQ(column("column5"), (std::vector<std::string>{"3.25%", "1.50%", "-2.00%"}));
    EXPECT_EQ(table().tableView()->currentIndex().row(), 0);
    EXPECT_TRUE(sameRgb(table().cellText("column5", 0).color, skinColor("g-red", 0)));
    saveShot(*m_window, "recommendations-screen");
    // With true the rows go upwards, here by code: 00005, 00700, 600000.
    table().sortWithTableColumnIdentifier_reloadData("column2", true);
    EXPECT_EQ(column("column2"), (std::vector<std::string>{"00005.HK", "00700.HK", "600000.SH"}));
    table().sortWithTableColumnIdentifier_reloadData("column3", true);
    EXPECT_EQ(column("column3").front(), "Alpha Bank");  // a Latin name before the Chinese ones
    // The mainland rule: an overseas user sees dashes for a Shanghai stock.
    AppUser::defaultUser().setOverSea(true);
    for (int64_t row = 0; row < 3; ++row) {
        const bool shanghai = table().cellText("column2", row).text.endsWith(".SH");
        // Checks both directions: the Shanghai row must show dashes and the Hong Kong rows must
        // not.
        EXPECT_EQ(table().cellText("column4", row).text == "--", shanghai) << row;
    }
}

TEST_F(RecommendScreensTest, TheClassicEndLoadsTheNextPageOnceAfterScrollingRests) {
    auto& screen = showScreen();
    SubjectListTable* classic = screen.mKQRecommendsStockView()->tableView_jingDian();
    // The view lays out the new rows on a later pass of the loop: until then its scroll range is the old one.
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded() && classic->verticalScrollBar()->maximum() > 0; }));
    // Two moves in a row, to the middle and then to the end, must bring in one page: 15 and 15
    // make 30.
    classic->verticalScrollBar()->setValue(classic->verticalScrollBar()->maximum() / 2);
    classic->verticalScrollBar()->setValue(classic->verticalScrollBar()->maximum());
    ASSERT_TRUE(pumpEventsUntil([&] { return screen.classicRecommedArray().size() == 30; }));
    EXPECT_EQ(screen.page(), 3);
    // Two asks for the same page while it is in flight append it once.
    const uint64_t replies = screen.pageRepliesHandled();
    screen.requestMoreData();
    screen.requestMoreData();
    // Waits for both replies, including the one whose rows are not used; stopping after the first
    // would miss a double append.
    ASSERT_TRUE(pumpEventsUntil([&] { return screen.pageRepliesHandled() == replies + 2; }));
    EXPECT_EQ(screen.page(), 4);
    // This page brings 10 subjects, so 30 becomes 40; appended twice it would be 50.
    EXPECT_EQ(screen.classicRecommedArray().size(), 40u);
    EXPECT_EQ(classic->subjects().size(), 40u);
}

TEST_F(RecommendScreensTest, StaleRepliesNeitherRepaintTheDetailNorDoubleTheList) {
    auto& screen = showScreen();
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded(); }));
    // A page asked before a full reload belongs to the old list.
    const uint64_t replies = screen.pageRepliesHandled();
    // The order matters: the page is asked for first, so its reply belongs to the list that the
    // reload then replaces.
    screen.requestMoreData();
    screen.requestData();
    // Page 2 with 15 subjects is also the state before these two calls, so the counter of handled
    // replies has to be part of the wait.
    ASSERT_TRUE(pumpEventsUntil([&] {
        return screen.pageRepliesHandled() == replies + 1 && screen.page() == 2 &&
               screen.classicRecommedArray().size() == 15;
    }));
    EXPECT_EQ(screen.classicRecommedArray().size(), 15u);

    // Two uncached subjects chosen one after the other: the pane ends on the second, whichever reply is last.
    const auto a = screen.classicRecommedArray()[3];
    const auto b = screen.classicRecommedArray()[4];
    screen.reFlshRecommendsStockView(a, false, 3);
    screen.reFlshRecommendsStockView(b, false, 4);
    // Both details must be in the cache before the pane is read. Until then a late reply for the
    // first subject could still repaint it.
    ASSERT_TRUE(pumpEventsUntil([&] {
        return screen.saveDictonary().count(*a->m_serialno()) &&
               screen.saveDictonary().count(*b->m_serialno());
    }));
    EXPECT_EQ(brief(), QString::fromStdString(*b->m_desc()));
    EXPECT_EQ(screen.mKQRecommendsStockView()->tableView_jingDian()->selectedRow(), 4);
    EXPECT_EQ(screen.mKQRecommendsStockView()->tableView_toDay()->selectedRow(), -1);
}

TEST_F(RecommendScreensTest, PanelListsTheNewestAndAddsASubjectsCodesInOneClick) {
    std::vector<std::vector<std::string>> added;
    bool answer = true;
    // The callback's answer tells the panel whether codes were added. It is captured by reference,
    // so the test can change it between clicks.
    KQBNewRecommendationsViewController panel([&](const std::vector<std::string>& codes) {
        added.push_back(codes);
        return answer;
    });
    panel.view()->resize(KQBNewRecommendationsViewController::kWidth,
                         KQBNewRecommendationsViewController::kHeight);
    panel.view()->show();
    ASSERT_TRUE(pumpEventsUntil([&] { return panel.dataSource().size() == 3; }));
    EXPECT_FALSE(panel.mProgressIndicator1()->isLoading());
    KQBNewRecommendationsViewCell* cell = panel.cellAtRow(0);
    ASSERT_NE(cell, nullptr);
    const auto& subject = *panel.dataSource()[0];
    EXPECT_EQ(cell->nameLabel()->text(), QString::fromStdString("『" + *subject.m_name() + "』"));
    std::vector<std::string> codes;
    for (const auto& stock : subject.m_stocks())
        codes.push_back(*stock->m_code());
    QTest::mouseClick(cell->addButton(), Qt::LeftButton);
    // One click makes one call with all the subject's codes, not a call for each code.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], codes);
    EXPECT_TRUE(cell->addButton()->isSelected());
    // Every code present already, or the store full: nothing added and the button back to normal.
    answer = false;
    cell->addAction(*cell->addButton());  // a second click at once would arrive as a double click
    // The callback is asked again although the button was already selected; its answer of false is
    // what turns the button back.
    EXPECT_EQ(added.size(), 2u);
    EXPECT_FALSE(cell->addButton()->isSelected());
    saveShot(*panel.view(), "new-recommendations-panel");
}

TEST_F(RecommendScreensTest, PanelAddsMissingCodesAndTheStoreLimitRefusesAll) {
    watchlist::StoreFixture fixture;
    auto store = fixture.make();
    const PortfolioLogic logic(store);
    WindowPromptHost host;
    XQPromptView::setHost(&host);
    // As the shell hands it to the panel.
    KQBNewRecommendationsViewController panel([logic](const std::vector<std::string>& codes) {
        return logic.addStocksInPortfolioWithStockCodes(codes);
    });
    panel.view()->show();
    ASSERT_TRUE(pumpEventsUntil([&] { return panel.dataSource().size() == 3; }));
    const auto codesOf = [&](size_t row) {
        std::vector<std::string> codes;
        for (const auto& stock : panel.dataSource()[row]->m_stocks())
            codes.push_back(*stock->m_code());
        return codes;
    };
    const auto first = codesOf(0);
    // One code is put in the store beforehand and at least one must be missing, so the subject
    // needs two.
    ASSERT_GE(first.size(), 2u);
    ASSERT_TRUE(logic.addStockInPortfolioWithStockCode(first[1]));

    // Only the missing codes join, in front of the code that was there.
    KQBNewRecommendationsViewCell* cell = panel.cellAtRow(0);
    QTest::mouseClick(cell->addButton(), Qt::LeftButton);
    auto held = logic.stockCodesOfPortfo();
    // With codes A, B, C and B already held, the store ends with 3 codes and B last: nothing is
    // doubled, and the new ones stand in front.
    ASSERT_EQ(held.size(), first.size());
    EXPECT_EQ(held.back(), first[1]);
    // Compared as sets, since the order among the new codes is not fixed here.
    EXPECT_EQ(std::set<std::string>(held.begin(), held.end()),
              std::set<std::string>(first.begin(), first.end()));
    EXPECT_TRUE(cell->addButton()->isSelected());
    EXPECT_EQ(promptsShown(), std::vector<QString>{QStringLiteral("添加成功")});
    EXPECT_TRUE(fixture.alerts.empty());
    // Again: every code is there already, so nothing changes, no prompt, and the button turns normal.
    const size_t shown = promptsShown().size();
    cell->addAction(*cell->addButton());  // a second click at once would arrive as a double click
    EXPECT_EQ(logic.stockCodesOfPortfo(), held);
    EXPECT_FALSE(cell->addButton()->isSelected());
    // At most, not exactly, as many: the prompt of the first click may have gone by now.
    EXPECT_LE(promptsShown().size(), shown);

    // The store's count and the codes given reach 400: none of them joins, the store says why.
    const auto second = codesOf(1);
    // Leaves the store short by the size of the second subject. With a limit of 400, 5 codes held
    // and 5 to come, the filler is 390, so the store has 395 and the click would bring it to 400.
    // Reaching the limit is already refused.
    const auto filler =
        watchlist::numbered("X", JZVFavorContractService::kMaxCodes - held.size() - second.size());
    ASSERT_TRUE(logic.addStocksInPortfolioWithStockCodes(filler));
    // Read again after the filler went in, as the refused click must leave exactly this list.
    held = logic.stockCodesOfPortfo();
    const size_t prompts = promptsShown().size();
    KQBNewRecommendationsViewCell* full = panel.cellAtRow(1);
    QTest::mouseClick(full->addButton(), Qt::LeftButton);
    EXPECT_EQ(logic.stockCodesOfPortfo(), held);
    EXPECT_FALSE(full->addButton()->isSelected());
    EXPECT_EQ(fixture.alerts, std::vector<std::string>{"已达自选股个数上限！"});
    EXPECT_LE(promptsShown().size(), prompts);
}

TEST_F(RecommendScreensTest, RefreshEvery5sOnlyWhileHongKongOrShanghaiTrades) {
    const auto clock = std::make_shared<ManualClock>();
    // Set before the screen is shown, so that its refresh timer runs on this clock.
    OwnerTimers::setClock(clock);
    m_openMarkets.clear();
    auto& screen = showScreen();
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded(); }));
    const std::string constituent = table().requestArray().front();
    const std::string hongKong(KQRecommendsStockOf_StockView::kHongKongIndex);
    const std::string shanghai(KQRecommendsStockOf_StockView::kShanghaiIndex);
    struct Step {
        std::set<std::string> open;
        std::chrono::milliseconds after;
        size_t asks;
    };
    // The timer ticks at 5 s, 10 s, ...; a constituent's own market does not count.
    const std::vector<Step> steps = {
        {{}, 5000ms, 0},         {{constituent}, 5000ms, 0}, {{shanghai}, 4900ms, 0},
        {{shanghai}, 100ms, 1},  {{hongKong}, 5000ms, 1},    {{hongKong, shanghai}, 5000ms, 1},
        {{hongKong}, 4999ms, 0},
    };
    // The steps add up on one clock: 5 s, 10 s, 14.9 s, 15 s, 20 s, 25 s and 29.999 s. The third
    // and the last end just short of a tick, so they ask nothing although a market is open. Two
    // open markets still make one request.
    for (size_t i = 0; i < steps.size(); ++i) {
        // The market set is changed before time moves, because the tick looks at it when it fires.
        m_openMarkets = steps[i].open;
        const size_t before = m_manager->pages.size();
        clock->advance(steps[i].after);
        EXPECT_EQ(m_manager->pages.size() - before, steps[i].asks) << "step " << i;
    }
    EXPECT_EQ(m_manager->pages.back()->itemCodes(), table().requestArray());
    // Off screen the timer stops.
    m_window->hide();
    // Hong Kong is still open from the last step and 20 s covers four ticks, so just the hidden
    // window can account for the silence.
    const size_t hidden = m_manager->pages.size();
    clock->advance(20s);
    EXPECT_EQ(m_manager->pages.size(), hidden);
    (void)screen;
}

TEST_F(RecommendScreensTest, ReloadsOnReLoginResetOnScreenAndAppearanceAfter30s) {
    auto& screen = showScreen();
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded(); }));
    // Holds the time of the last load; the first appearance took it from m_seconds.
    EXPECT_EQ(screen.timeThrottle(), 1000);
    const size_t cached = screen.saveDictonary().size();
    ASSERT_GT(cached, 0u);
    // A full load restarts the classic list at page 1, so page() tells whether one started.
    m_seconds = 1030;
    reappear();
    // 1030 - 1000 is exactly 30 and does not reload; 30.5 does.
    EXPECT_EQ(screen.page(), 2) << "a second appearance within 30 s loads nothing";
    m_seconds = 1030.5;
    reappear();
    EXPECT_EQ(screen.page(), 1);
    // The reload moves the mark, so the next 30 s count from here.
    EXPECT_EQ(screen.timeThrottle(), 1030.5);
    ASSERT_TRUE(pumpEventsUntil([&] { return screen.page() == 2; }));

    for (const std::string_view name : {kNotificationDidReLogin, kNotificationWillResetSystem}) {
        m_window->hide();
        NotificationCenter::defaultCenter().post(std::string(name));
        // A notification that arrives while the window is hidden starts nothing, and it is not
        // made up for when the window shows again.
        EXPECT_EQ(screen.page(), 2) << name << " off screen";
        m_window->show();  // within 30 s of the last load: no reload of its own
        QApplication::processEvents();
        EXPECT_EQ(screen.page(), 2) << name;
        NotificationCenter::defaultCenter().post(std::string(name));
        EXPECT_EQ(screen.page(), 1) << name;
        // The old lists already satisfy loaded(), so page() going back to 2 is what shows that the
        // new ones are in.
        ASSERT_TRUE(pumpEventsUntil([&] { return screen.page() == 2 && loaded(); })) << name;
        EXPECT_EQ(screen.classicRecommedArray().size(), 15u) << name;
    }
    EXPECT_GE(screen.saveDictonary().size(), cached);
}

TEST_F(RecommendScreensTest, DoubleClickOpensTheRowWithItsListReturnTheRowAlone) {
    showScreen();
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded(); }));
    std::vector<std::pair<size_t, int64_t>> paged;
    std::vector<std::string> alone;
    // Replaces the hooks set in showScreen. The two opening hooks write to separate lists, so the
    // test can tell which way a row was opened.
    table().setHooks({.openStock = [&](const KQRecommendsStockOf_StockView::Rows& rows,
                                       int64_t index) { paged.emplace_back(rows.size(), index); },
                      .openStockCode = [&](const std::string& code) { alone.push_back(code); },
                      .isOpenMarket = nullptr});
    KQRecommendsStockOf_StockView::Rows rows;
    for (const char* code : {"E00700", "E00005", "B600000"}) {
        auto row = std::make_shared<SnapShotInternet>();
        row->setItemCode(code);
        rows.push_back(row);
    }
    table().onReceiveVEZQueryPageSnapShotResponse(rows);
    QuoteTableView* view = table().tableView();
    // visualRect gives viewport coordinates, which is why the mouse events go to the viewport and
    // not to the view.
    const QPoint third = view->visualRect(view->model()->index(2, 1)).center();
    // A user's double click: a click, then the double click (the test's double click is that event alone).
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, third);
    // The double click hands over all 3 rows and the index 2 of the one clicked.
    EXPECT_EQ(paged, (std::vector<std::pair<size_t, int64_t>>{{3, 2}}));
    view->selectRow(1);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    // Read from the table's own rows, as their order need not be the order handed in.
    EXPECT_EQ(alone, std::vector<std::string>{table().rows()[1]->itemCode()});
    EXPECT_EQ(paged.size(), 1u);
}

TEST_F(RecommendScreensTest, PanelRowsShowFourOfEachAndNoStocksAddNothing) {
    int calls = 0;
    // Answers true at each call, so a call made by mistake would show twice: in the count and in a
    // selected button.
    KQBNewRecommendationsViewCell cell([&](const std::vector<std::string>&) { return ++calls > 0; });
    nlohmann::json stocks = nlohmann::json::array();
    nlohmann::json labels = nlohmann::json::array();
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        labels.push_back({{"name", name}});
        stocks.push_back({{"code", std::string("E0000") + name}, {"name", name}});
    }
    cell.showDataWithModel(subjectOf({{"name", "n"}, {"labels", labels}, {"stocks", stocks}}));
    // Six labels and six stocks go in and the first four of each are shown, the labels in quotes
    // after three spaces and the stocks after four.
    EXPECT_EQ(cell.introduceLabel()->text(), QString("   'a'   'b'   'c'   'd'"));
    EXPECT_EQ(cell.stockLabel()->text(), QString("    a    b    c    d"));
    cell.showDataWithModel(subjectOf({{"name", "empty"}}));
    EXPECT_EQ(cell.introduceLabel()->text(), QString());
    // A subject without stocks does not reach the callback at all, and the button stays normal.
    QTest::mouseClick(cell.addButton(), Qt::LeftButton);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(cell.addButton()->isSelected());
}

// The description keeps its 600-point column: in a band narrower than the column's right edge (the page at
// 1024 × 700), or with more lines than the band's height holds, its whole text is its tooltip; a description
// the band shows whole has none.
TEST_F(RecommendScreensTest, ADriverLineTheBandCutsShowsWholeInItsTooltip) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const ScreensInLanguage language(english, m_dir / "resources");
        const std::string whole =
            english
                ? "New Energy Vehicles: a demo theme of the local market. Its stocks are simulated Hong Kong "
                  "and Shanghai ones; changes and view counts are generated."
                : "新能源汽车：本地市场的演示题材，其成分股为模拟的香港与上海股票，涨跌与浏览次数均为生成的数"
                  "据。";
        KQRecommendsStockOf_briefView brief;
        brief.resize(640, KQRecommendsStockOf_briefView::kHeight);
        brief.show();
        brief.showData(subjectOf({{"desc", whole}, {"ptime", "t"}}));
        EXPECT_EQ(brief.miaoShu_Label2()->toolTip().toStdString(), whole);
        // Widening the band is enough to drop the tooltip; the subject is not shown again.
        brief.resize(900, KQRecommendsStockOf_briefView::kHeight);
        EXPECT_TRUE(brief.miaoShu_Label2()->toolTip().isEmpty());
        EXPECT_TRUE(showsWhole(QFontMetrics(brief.miaoShu_Label1()->font()),
                               brief.miaoShu_Label1()->text().value_or(QString()),
                               brief.miaoShu_Label1()->width()));
        // Twelve short lines fit the width of 900, so here the height is what cuts the text.
        const std::string many = [] {
            std::string text;
            for (int i = 0; i < 12; ++i)
                text += "line " + std::to_string(i) + "\n";
            return text;
        }();
        brief.showData(subjectOf({{"desc", many}, {"ptime", "t"}}));
        EXPECT_EQ(brief.miaoShu_Label2()->toolTip().toStdString(), many) << "more lines than the band holds";
        brief.removeDataSource();
        EXPECT_TRUE(brief.miaoShu_Label2()->toolTip().isEmpty());
    }
}

TEST_F(RecommendScreensTest, AHugeBriefAndMarkupAreShownAsCutPlainText) {
    KQRecommendsStockOf_briefView brief;
    brief.resize(900, KQRecommendsStockOf_briefView::kHeight);
    brief.showData(subjectOf({{"desc", "<img src=x>" + std::string(5u << 20, 'y')}, {"ptime", "t"}}));
    // The markup's 11 characters and 5,242,880 more are cut to the limit before they reach the
    // label.
    EXPECT_EQ(brief.miaoShu_Label2()->text()->size(), KQRecommendsStockOf_briefView::kMaxDescriptionLength);
    EXPECT_TRUE(brief.miaoShu_Label2()->text()->startsWith("<img src=x>"));
    EXPECT_FALSE(brief.grab().isNull());
    // isHidden is true when the label itself was hidden. isVisible would prove nothing, as the
    // pane is not on screen in this test.
    EXPECT_TRUE(brief.timeLabel()->isHidden());
    brief.removeDataSource();
    EXPECT_EQ(brief.miaoShu_Label2()->text(), QString());
    // Removing the data empties the description but leaves its caption standing.
    EXPECT_EQ(brief.miaoShu_Label1()->text(), QString("驱动力描述:"));
}

}  // namespace
}  // namespace kq::test
