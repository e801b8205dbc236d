/*
 * Tests the news pane of a stock, from its lists and the article reader to the tabs and the F10
 * button, against an HTTP server on loopback. Requests really travel through the network code, so
 * tests change the stock and then pump events until the expected state appears. Web pages are
 * replaced by RecordingPage, which notes addresses and colours and lets a test report progress by
 * hand. The pane's side effects, such as sounds, errors and F10 windows, go through hooks into the
 * fixture's vectors. Where a call opens a modal window, a StepDriver set up beforehand inspects
 * and closes it.
 */
#include "features/news/ui/NewsNoticYanBaoFinancialAndF10ViewController.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "features/news/ui/MarketInformationViewController.h"
#include "features/news/ui/NewContentViewController.h"
#include "features/news/ui/NewsViewController.h"
#include "features/news/ui/StockNewInforTableCellView.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/ApiAnswer.h"
#include "localmarket/StockNewsDesk.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "peers/HttpTestServer.h"
#include "platform/ManualClock.h"
#include "platform/MarketClock.h"
#include "platform/NotificationCenter.h"
#include "support/QuietPort.h"
#include "ui/KQShareButton.h"
#include "ui/KQWindowFrameView.h"
#include "ui/Panel.h"
#include "ui/WebPage.h"
#include "ui/controls/KQTabView.h"
#include "ui/controls/PortfolioTabButtonView.h"
#include "ui/controls/XQToastView.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <atomic>
#include <chrono>

namespace kq {
namespace {

using namespace std::chrono_literals;
using localmarket::StockNewsDesk;
using Server = peers::HttpTestServer;

// A page that shows in place and records what it is asked to load. Its view is blank white, as the engine's
// is before it has drawn a page.
class RecordingPage : public WebPage {
public:
    // With inPlace false there is no view, and view() returns null: the reader then has nowhere to
    // show the page and takes the route of showing the address outside.
    explicit RecordingPage(bool inPlace) : m_view(inPlace ? new QWidget() : nullptr) {
        if (!m_view) return;
        m_view->setAutoFillBackground(true);
        QPalette palette = m_view->palette();
        palette.setColor(QPalette::Window, Qt::white);
        m_view->setPalette(palette);
    }
    ~RecordingPage() override {
        // A view that was given a parent is deleted by that parent, so the page deletes only one
        // that was never placed.
        if (m_view && !m_view->parent()) delete m_view;
    }
    void setClient(WebPageClient* client) override { m_client = client; }
    QWidget* view() override { return m_view; }
    void addScriptMessageHandler(const std::string&) override {}
    // Nothing is fetched and no progress follows. A page counts as loaded only when a test says so
    // through m_client.
    bool loadUrl(const std::string& url) override {
        loaded.push_back(url);
        return true;
    }
    void setBackgroundColor(const QColor& color) override { background = color; }
    void setUserStyleSheet(const std::string& css) override { styleSheet = css; }
    std::vector<std::string> loaded;
    QColor background;
    std::string styleSheet;
    // Not owned. Tests call it to play the engine's part, reporting progress and the end of a
    // navigation to the reader.
    WebPageClient* m_client = nullptr;

private:
    QWidget* m_view;
};

// Builds the few fields the pane looks at. The first letter of the code carries the market, as in
// E00700, NAAPL or FHSI, and the name may stay empty.
std::shared_ptr<const StockBaseInfor> security(const char* code, const char* type, const char* name = "") {
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = code;
    row->SecurityType = type;
    row->stockName = name;
    return row;
}

// The pane against the local market's stock-news desk on loopback. News of E00005 are answered late, so
// that a change of stock can overtake them.
class StockInfoPaneTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        StockNewsDesk::addRoutes(m_server);
        // The news address gets a handler of its own after the desk's routes are added, so that
        // requests can be counted and certain codes can be answered late or with a failure.
        m_server.route("GET", std::string(StockNewsDesk::kNewsPath), [this](const Server::Request& request) {
            ++m_newsRequests;
            const std::string code = request.queryValue("code");
            const int page = std::stoi(request.queryValue("page"));
            auto reply = localmarket::apiAnswer(
                1, "", StockNewsDesk::page(code, page, std::stoi(request.queryValue("num")), true));
            if (code == "E00005") reply.delay = 400ms;
            // Two kinds of failure are kept apart. E99999 gets a well-formed reply with status 0
            // and no message, while E88888 below gets a 502 with an HTML body that isn't a reply
            // at all. The lists show a different tip for each.
            if (code == "E99999") reply = localmarket::apiAnswer(0, "", nlohmann::json());
            // A gateway's page instead of the reply: the exchange failed.
            if (code == "E88888") reply = Server::Reply{502, {}, "<html>Bad Gateway</html>", "text/html"};
            return reply;
        });
        std::string error;
        // The server has to be started first, because its port goes into the address set below.
        ASSERT_TRUE(m_server.start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.stockNewsBase = "http://127.0.0.1:" + std::to_string(m_server.port());
        // This host is never contacted, since the recording page merely notes the addresses it is
        // given.
        hosts.h5Base = "https://h5.test";
        ResponseServersDomain::setHosts(hosts);
    }
    void TearDown() override {
        ResponseServersDomain::setHosts({});
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    static std::string firstTitleOf(const char* code) {
        // Asks the desk with the same arguments as a first request for 20 rows, so the expected
        // title follows the desk's data instead of being written out here.
        return StockNewsDesk::page(code, 1, 20, true)["list"][0]["title"].get<std::string>();
    }
    // `ownF10Panel`: the pane opens its own F10 window instead of recording the request.
    std::unique_ptr<NewsNoticYanBaoFinancialAndF10ViewController> makePane(bool ownF10Panel = false) {
        NewsNoticYanBaoFinancialAndF10ViewController::Hooks hooks;
        hooks.readF10Map = [this] {
            ++m_f10MapReads;
            return std::optional<F10Address::UrlMap>(F10Address::UrlMap{{"hk", "https://f10.test/hk"}});
        };
        // Leaving showF10 unset is what makes the pane open its own window. With the hook set, a
        // click ends in m_f10 and no modal window blocks the test.
        if (!ownF10Panel) {
            hooks.showF10 = [this](const std::string& url, const std::string& title) {
                m_f10.push_back(url);
                m_f10Title = title;
            };
        }
        hooks.showError = [this](const std::string& message) { m_errors.push_back(message); };
        hooks.playSound = [this](std::string_view name) { m_sounds.emplace_back(name); };
        NewsNoticYanBaoFinancialAndF10ViewController::Makers makers;
        // Stands in for one tab with an empty controller and two callbacks. The codes it receives
        // show when the pane passes a security on to its children, and the cleans show when it
        // tells them to clear.
        makers.industry = [this] {
            auto tab = std::make_unique<ViewController>();
            return NewsNoticYanBaoFinancialAndF10ViewController::TabChild{
                std::move(tab), [this](const auto& row) { m_industryCodes.push_back(row->stockCode); },
                [this] { ++m_industryCleans; }};
        };
        return std::make_unique<NewsNoticYanBaoFinancialAndF10ViewController>(
            m_reference, 4, std::move(makers), std::move(hooks), m_center.get());
    }
    static std::vector<bool> visibleTabs(NewsNoticYanBaoFinancialAndF10ViewController& pane) {
        std::vector<bool> shown;
        // isHidden tells whether the button itself was hidden, so the answer is the same when the
        // pane's window was never shown.
        for (int index = 0; index < 3; ++index)
            shown.push_back(!pane.tabView()->tabButtonView()->buttonAtIndex(index)->isHidden());
        return shown;
    }

    Server m_server;
    // The screens' own security master, handed to them through their reference port.
    StockBaseInfroManager m_securities;
    // The initialiser uses m_securities, so this member must stay declared after it.
    std::shared_ptr<test::QuietPort> m_reference = [this] {
        auto port = std::make_shared<test::QuietPort>();
        port->useSecurities(m_securities);
        return port;
    }();
    // Atomic, so that the server's handler may count on another thread than the one the test reads
    // from.
    std::atomic<int> m_newsRequests{0};
    // Each test has its own centre, so a posted login or reset reaches that test's pane alone.
    // Panes hold it by plain pointer, and being locals of the test they are gone before it is.
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::vector<std::string> m_f10;
    std::string m_f10Title;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_sounds;
    std::vector<std::string> m_industryCodes;
    int m_industryCleans = 0;
    int m_f10MapReads = 0;
};

TEST_F(StockInfoPaneTest, ListPagesOnScrollingOneRequestPerBurst) {
    NewsViewController list(m_reference);
    list.setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNewsObject>("新闻", "news", 1));
    list.view()->resize(400, 245);
    list.view()->show();
    list.changeStockItem("E00700", "腾讯控股");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return list.dataSource().size() == 20; }, 20s));
    // page() is the next page to ask for: it stands at 2 as soon as page 1 has arrived.
    EXPECT_EQ(list.page(), 2);
    EXPECT_TRUE(list.lastUpdateTimeLabel()->text().startsWith(QStringLiteral("最后更新 ")))
        << list.lastUpdateTimeLabel()->text().toStdString();
    EXPECT_EQ(list.tableView()->rowCount(), 20);
    EXPECT_EQ(m_newsRequests.load(), 1);

    // The rows lay out later than they arrive: scroll once the bar has room below.
    QScrollBar* bar = list.tableView()->verticalScrollBar();
    const auto scrollToEnd = [&](int steps) {
        // Waiting for more room than the number of steps makes sure that every setValue below
        // really moves the bar. A call with the value unchanged sends no signal, and nothing would
        // be asked for.
        EXPECT_TRUE(test::pumpEventsUntil([&] { return bar->maximum() > bar->value() + steps; }, 20s));
        // For steps = 5 the bar goes through six positions, from maximum - 5 to maximum, as a
        // wheel or trackpad would send them.
        for (int step = steps; step >= 0; --step)
            bar->setValue(bar->maximum() - step);
    };
    // A burst of scroll steps to the end asks once.
    scrollToEnd(5);
    ASSERT_TRUE(test::pumpEventsUntil([&] { return list.dataSource().size() == 40; }, 20s));
    EXPECT_EQ(m_newsRequests.load(), 2);
    // A later page clears the last-update text.
    EXPECT_TRUE(list.lastUpdateTimeLabel()->text().isEmpty());
    EXPECT_EQ(list.page(), 3);

    scrollToEnd(0);
    // The stock has 57 rows, so the three pages bring 20, 20 and 17. A fourth request finds
    // nothing, which is how the list learns that it has reached the end.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return list.dataSource().size() == 57; }, 20s));
    // The end of the list: the toast says so and the page still advances.
    scrollToEnd(0);
    ASSERT_TRUE(
        test::pumpEventsUntil([&] { return m_newsRequests.load() == 4 && !list.logic()->isBusy(); }, 20s));
    ASSERT_TRUE(test::pumpEventsUntil([&] { return list.page() == 5; }, 20s));
    EXPECT_EQ(list.dataSource().size(), 57u);
    EXPECT_TRUE(list.tableView()->isEnabled());
}

// The last-update time is China time whatever the machine's zone.
TEST_F(StockInfoPaneTest, LastUpdateTimeIsChinaTime) {
    // 13:30:05 UTC.
    MarketClock::setClock(std::make_shared<ManualClock>(),
                          std::chrono::system_clock::time_point(std::chrono::seconds(1782912605)));
    // The guard puts the system clock back even when an ASSERT leaves the test early.
    const auto systemClock = qScopeGuard([] { MarketClock::useSystemClock(); });
    NewsViewController list(m_reference);
    list.setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNewsObject>("新闻", "news", 1));
    list.view()->resize(400, 245);
    list.view()->show();
    list.changeStockItem("E00700", "腾讯控股");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !list.lastUpdateTimeLabel()->text().isEmpty(); }, 20s));
    // China is eight hours ahead of UTC, so 13:30:05 becomes 21:30:05 on the same day.
    EXPECT_EQ(list.lastUpdateTimeLabel()->text(), QStringLiteral("最后更新 07/01 21:30:05"));
}

// In a half of the information tab too narrow for the caption and the time, in either language, the line
// shows the time alone with the whole line as its tooltip, and the whole line again once the half grows.
TEST_F(StockInfoPaneTest, ANarrowListShowsTheTimeAloneWithTheWholeLineAsTooltip) {
    MarketClock::setClock(std::make_shared<ManualClock>(),
                          std::chrono::system_clock::time_point(std::chrono::seconds(1782912605)));
    const auto systemClock = qScopeGuard([] { MarketClock::useSystemClock(); });
    for (const bool inEnglish : {true, false}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        // Held in an optional outside the if, so that the English screens last for the whole round
        // and end before the Chinese one begins.
        std::optional<test::EnglishScreens> english;
        if (inEnglish)
            english.emplace(m_dir / "resources");
        else
            settings().setLang(AppSetting::kLangSimplifiedChinese);
        const QString whole = inEnglish ? QStringLiteral("Last updated 07/01 21:30:05")
                                        : QStringLiteral("最后更新 07/01 21:30:05");
        NewsViewController list(m_reference);
        list.setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNewsObject>("新闻", "news", 1));
        list.view()->resize(180, 245);
        list.view()->show();
        list.changeStockItem("E00700", "腾讯控股");
        const QLabel* line = list.lastUpdateTimeLabel();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return !line->text().isEmpty(); }, 20s));
        // The text is set before the layout has settled; this turn of the event loop lets the line
        // take its final width.
        QApplication::processEvents();
        EXPECT_EQ(line->text(), QStringLiteral("07/01 21:30:05"));
        EXPECT_EQ(line->toolTip(), whole);
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
        // QRect::right() is the last column inside the rectangle, so a line that just fits ends at
        // the parent's width minus one.
        EXPECT_LE(line->geometry().right(), line->parentWidget()->width() - 1);
        list.view()->resize(400, 245);
        ASSERT_TRUE(test::pumpEventsUntil([&] { return line->text() == whole; }, 20s));
        EXPECT_TRUE(line->toolTip().isEmpty());
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
        // The round waits for the request to end, so the list isn't destroyed and the language
        // changed while one is under way.
        ASSERT_TRUE(test::pumpEventsUntil([&] { return !list.logic()->isBusy(); }, 20s));
    }
}

TEST_F(StockInfoPaneTest, QuickChangeOfStockDropsTheLateReplyAndLoadsTheNewOne) {
    NewsViewController list(m_reference);
    list.setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNewsObject>("新闻", "news", 1));
    list.view()->resize(400, 245);
    list.view()->show();
    list.changeStockItem("E00005", "");
    // Shows that the first request is still open. Its answer is held back for 400 ms, so the
    // change of stock below overtakes it.
    ASSERT_TRUE(list.logic()->isBusy());
    list.changeStockItem("E00700", "");
    ASSERT_TRUE(test::pumpEventsUntil(
        [&] { return m_newsRequests.load() == 2 && list.dataSource().size() == 20; }, 20s));
    EXPECT_EQ(StockListItemText::titleOf(list.dataSource()[0]), firstTitleOf("E00700"));
    // Both requests went out, but one reply alone moved the page on. Had the reply for E00005 been
    // taken as well, the page would be past 2 or the rows would be of the wrong stock.
    EXPECT_EQ(list.page(), 2);
}

TEST_F(StockInfoPaneTest, EmptyAndFailedListsShowTheirTips) {
    NewsViewController list(m_reference);
    list.setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNewsObject>("新闻", "news", 1));
    list.view()->resize(400, 245);
    list.view()->show();
    const auto tipText = [&] {
        // Looks at direct children only, so text inside the table or other nested widgets isn't
        // taken for the tip.
        for (QLabel* label : list.view()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->isVisible() && !label->text().isEmpty()) return label->text().toStdString();
        }
        return std::string();
    };
    list.changeStockItem("EHSI", "");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !tipText().empty(); }, 20s));
    EXPECT_EQ(tipText(), "暂无数据");
    // An empty answer doesn't move the page on, unlike the end of a list that already has rows.
    EXPECT_EQ(list.page(), 1);
    list.changeStockItem("E99999", "");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return tipText() == "请求超时"; }, 20s)) << tipText();
    // The menu: "查看" needs a row, "刷新" does not.
    list.changeStockItem("E00700", "");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return list.dataSource().size() == 20; }, 20s));
    EXPECT_TRUE(tipText().empty()) << tipText();
    ASSERT_EQ(list.contextMenu()->actions().size(), 2);
    EXPECT_EQ(list.contextMenu()->actions().at(0)->text().toStdString(), "查看");
    EXPECT_EQ(list.contextMenu()->actions().at(1)->text().toStdString(), "刷新");

    // A double click opens the reader on that row, titled with the list, the name and the bare code.
    std::string title;
    int64_t opened = -1;
    int16_t type = 0;
    // With an opener set, a double click calls it instead of running the modal reader, so the
    // arguments can be checked in place.
    list.setReaderOpener([&](const std::string& t, std::vector<StockListItem> items, int64_t index,
                             int16_t kind, const std::string& code) {
        title = t;
        opened = index;
        type = kind;
        EXPECT_EQ(items.size(), 20u);
        EXPECT_EQ(code, "E00700");
    });
    // The calls above gave no name. This one does, and it is the name that ends up in the reader's
    // title.
    list.changeStockItem("E00700", "腾讯控股");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return list.dataSource().size() == 20; }, 20s));
    // Row 2 is the third, counted from 0. The rectangle is in viewport coordinates, which is why
    // the clicks go to the viewport and not to the table.
    const QRect third = list.tableView()->visualRect(list.tableView()->model()->index(2, 0));
    QTest::mouseClick(list.tableView()->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(list.tableView()->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(title, "新闻－腾讯控股(00700)");
    // "刷新" starts again at page 1.
    list.contextMenu()->actions().at(1)->trigger();
    // The rows are dropped at once, before any answer. Without this check, the wait below could be
    // met by the old 20 rows.
    EXPECT_TRUE(list.dataSource().empty());
    ASSERT_TRUE(test::pumpEventsUntil([&] { return list.dataSource().size() == 20; }, 20s));
}

TEST_F(StockInfoPaneTest, AFailedExchangeTellsSoInTheUserLanguage) {
    for (const bool english : {false, true}) {
        const test::ScreensInLanguage language(english, m_dir / "resources");
        NewsViewController list(m_reference);
        list.setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNewsObject>("新闻", "news", 1));
        list.view()->resize(400, 245);
        list.view()->show();
        // Looks the label up anew on each call, because a change of stock may hide one tip and
        // show another.
        const auto tip = [&]() -> QLabel* {
            for (QLabel* label : list.view()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (label->isVisible() && !label->text().isEmpty()) return label;
            }
            return nullptr;
        };
        const auto tipText = [&] { return tip() ? tip()->text().toStdString() : std::string(); };
        const struct {
            const char* code;
            const char* chinese;
            const char* inEnglish;
        } cases[] = {
            {"E88888", "加载失败", "Loading failed"},
            // The server's failure without a message of its own.
            {"E99999", "请求超时", "Request timed out"},
        };
        for (const auto& c : cases) {
            const std::string expected = english ? c.inEnglish : c.chinese;
            list.changeStockItem(c.code, "");
            // Waits for the exact text, as the tip of the case before may still be showing when
            // the stock has just changed.
            ASSERT_TRUE(test::pumpEventsUntil([&] { return tipText() == expected; }, 20s))
                << tipText() << " english " << english;
            // Tips differ in length between the languages, so each must also fit the list's width
            // without being cut.
            EXPECT_TRUE(test::showsWhole(tip()->fontMetrics(), tip()->text(), list.view()->width()))
                << expected;
        }
    }
}

TEST_F(StockInfoPaneTest, ReaderShowsTheChosenItemAndRefetchesFifty) {
    std::vector<StockListItem> items;
    const nlohmann::json first = StockNewsDesk::page("E00700", 1, 20, true);
    for (const auto& row : first["list"])
        items.emplace_back(NewsInList::initWithDictionary(row));
    auto page = std::make_unique<RecordingPage>(true);
    // The reader takes over the page below. This plain pointer stays usable for as long as the
    // reader lives.
    RecordingPage* recorded = page.get();
    NewContentViewController reader(items, 2, 1, std::move(page));
    reader.setStockCode("E00700");
    reader.titleLabel()->setText("新闻－腾讯控股(00700)");
    reader.view()->resize(NewContentViewController::kWidth, NewContentViewController::kHeight);
    reader.view()->show();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return reader.dataSource().size() == 50; }, 20s));
    // The reader starts with the 20 items it was handed and fetches 50 of its own. The chosen
    // article must not load a second time when the longer list replaces the first.
    ASSERT_EQ(recorded->loaded.size(), 1u) << reader.shownAddresses().size();
    const std::string nid = std::get<NewsInList>(items[2]).m_nid;
    EXPECT_TRUE(recorded->loaded[0].starts_with("https://h5.test/web/H5News.aspx?")) << recorded->loaded[0];
    // The address ends with the id of items[2], the row asked for in the constructor, followed by
    // the font size and the theme for the white skin.
    EXPECT_TRUE(recorded->loaded[0].ends_with("&id=" + nid + "&fontsize=16&theme=white"))
        << recorded->loaded[0];
    EXPECT_EQ(reader.currentIndex(), 2);
    EXPECT_EQ(reader.tableView()->currentRow(), 2);
    // Choosing the row already shown loads nothing, while moving to row 5 below loads once.
    reader.selectRow(2);
    EXPECT_EQ(recorded->loaded.size(), 1u);
    reader.tableView()->setCurrentCell(5, 0);
    ASSERT_EQ(recorded->loaded.size(), 2u);
    EXPECT_EQ(reader.currentIndex(), 5);
    // Progress 0.1, 0.6, then done.
    for (const double progress : {0.1, 0.6}) {
        // The test plays the engine here: the bar shows for any progress short of 1.0 and hides at
        // 1.0.
        recorded->m_client->estimatedProgressChanged(progress);
        EXPECT_FALSE(reader.progressView()->isHidden());
    }
    recorded->m_client->estimatedProgressChanged(1.0);
    EXPECT_TRUE(reader.progressView()->isHidden());
    test::saveShot(*reader.view(), "news-reader");
}

// The reader's first picture is its own background where the page will be, never the page's blank (or, on a
// screen, an uninitialised surface) before the first page has loaded; the page shows once it has.
TEST_F(StockInfoPaneTest, ReaderShowsItsBackgroundUntilThePageHasLoaded) {
    for (const bool english : {false, true}) {
        const test::ScreensInLanguage language(english, m_dir / "resources");
        std::vector<StockListItem> items;
        const nlohmann::json listed = StockNewsDesk::page("E00700", 1, 20, true);
        for (const auto& row : listed["list"])
            items.emplace_back(NewsInList::initWithDictionary(row));
        auto page = std::make_unique<RecordingPage>(true);
        RecordingPage* recorded = page.get();
        NewContentViewController reader(items, 0, 1, std::move(page));
        reader.view()->resize(NewContentViewController::kWidth, NewContentViewController::kHeight);
        reader.view()->show();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return recorded->loaded.size() == 1; }, 5s));
        const QColor frame = skinColor("main-frame", 0);
        EXPECT_TRUE(sameRgb(recorded->background, frame)) << recorded->background.name().toStdString();
        // 100 points above the bottom edge lies in the page's area below the list, so this pixel
        // tells which of the two is showing: the reader's ground or the page.
        const QPoint middle(NewContentViewController::kWidth / 2, NewContentViewController::kHeight - 100);
        const QImage first = reader.view()->grab().toImage();
        EXPECT_TRUE(sameRgb(pixel(first, middle.x(), middle.y()), frame))
            << pixel(first, middle.x(), middle.y()).name().toStdString() << " english " << english;
        EXPECT_TRUE(reader.pageView()->isHidden());
        test::saveShot(*reader.view(), english ? "news-reader-first-frame-en" : "news-reader-first-frame-zh");

        // Both signals are sent, as an engine would at the end of a load. Progress hides the bar,
        // and the finished navigation belongs to showing the page.
        recorded->m_client->estimatedProgressChanged(1.0);
        recorded->m_client->didFinishNavigation();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return reader.pageView()->isVisible(); }, 5s));
        // The page fills all below the list.
        EXPECT_EQ(reader.pageView()->geometry().bottom(), NewContentViewController::kHeight - 1);
        const QImage loaded = reader.view()->grab().toImage();
        // White is the recording page's own ground, so seeing it in place of the frame colour
        // proves that the page is now on top.
        EXPECT_TRUE(sameRgb(pixel(loaded, middle.x(), middle.y()), Qt::white))
            << pixel(loaded, middle.x(), middle.y()).name().toStdString();
    }
}

// The article pages set no colours: the reader gives them the skin's text on the skin's ground, so that no
// skin shows the engine's black text on its dark ground.
TEST_F(StockInfoPaneTest, ReaderGivesThePageTheSkinsTextOnItsGround) {
    for (const bool english : {false, true}) {
        const test::ScreensInLanguage language(english, m_dir / "resources");
        for (const int64_t skin :
             {AppSetting::kSkinWhite, AppSetting::kSkinBlack, AppSetting::kSkinDarkMode}) {
            SCOPED_TRACE("skin " + std::to_string(skin) + (english ? " English" : " Chinese"));
            settings().setSkinType(skin);
            auto page = std::make_unique<RecordingPage>(true);
            RecordingPage* recorded = page.get();
            NewContentViewController reader({}, 0, 1, std::move(page));
            // Called for its effect: building the view is what hands the page its style sheet and
            // background, and nothing needs to be shown for that.
            reader.view();
            const std::string& css = recorded->styleSheet;
            // QColor::name() gives the #rrggbb form, the same text the style sheet must contain.
            // The colour is taken for the skin of this round, not the first one.
            const auto hex = [&](const char* key) { return skinColor(key, skin).name().toStdString(); };
            EXPECT_NE(css.find("html{color:" + hex("g-appColor") + ";"), std::string::npos) << css;
            EXPECT_NE(css.find("background-color:" + hex("main-frame")), std::string::npos) << css;
            EXPECT_NE(css.find("a{color:" + hex("g-blue") + "}"), std::string::npos) << css;
            EXPECT_TRUE(sameRgb(recorded->background, skinColor("main-frame", skin)));
        }
    }
    settings().setSkinType(AppSetting::kSkinWhite);
}

TEST_F(StockInfoPaneTest, ReaderRunsInAModalPanelOverTheList) {
    NewsViewController list(m_reference);
    list.setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNoticeObject>("公告", "gonggao", 2));
    list.view()->resize(400, 245);
    list.view()->show();
    list.changeStockItem("E00700", "腾讯控股");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return list.dataSource().size() == 20; }, 20s));
    const auto readerPanel = [] {
        // The panel is made inside showNewsContentAtIndex and no pointer to it comes back, so it
        // is found among the top-level windows by its object name.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "content" && window->isVisible()) return window;
        }
        return static_cast<QWidget*>(nullptr);
    };
    int rows = 0;
    std::string title;
    test::StepDriver steps({
        [&] {
            QWidget* panel = readerPanel();
            // A step that returns false is tried again. This one waits for the panel, then for all
            // 50 rows, before it looks at anything.
            if (!panel) return false;
            auto* table = test::findChildOfType<QTableWidget>(panel);
            if (!table || table->rowCount() != 50) return false;
            rows = table->rowCount();
            // The panel's own title is hidden: the reader shows it over its list.
            for (QLabel* label : panel->findChildren<QLabel*>()) {
                // Copied out before the panel is closed, because the checks run after its widgets
                // may be gone.
                if (label->text().startsWith(QStringLiteral("公告－"))) title = label->text().toStdString();
            }
            test::saveShot(*panel, "news-reader-panel");
            // Closing the panel ends the modal loop. Without it the call below wouldn't return.
            panel->close();
            return true;
        },
    });
    // Blocks until the step above has closed the reader, so the steps have to be set up first.
    list.showNewsContentAtIndex(1);
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(rows, 50);
    EXPECT_EQ(title, "公告－腾讯控股(00700)");
}

// Given a code alone, the pane and a list name the security from the security master they are handed.
TEST_F(StockInfoPaneTest, ACodeAloneIsNamedFromTheHandedSecurityMaster) {
    // The security has to be in the master before the pane and the list are given the code, since
    // both look the name up there.
    m_securities.insertStockBaseInfo(security("E00700", "EQTY", "腾讯控股"));
    auto pane = makePane();
    pane->changeStockItemWithCode("E00700");
    ASSERT_TRUE(pane->currentSecurity());
    EXPECT_EQ(pane->currentSecurity()->stockName, "腾讯控股");

    NewsViewController list(m_reference);
    list.setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNoticeObject>("公告", "gonggao", 2));
    std::string title;
    list.setReaderOpener([&title](const std::string& opened, std::vector<StockListItem>, int64_t, int16_t,
                                  const std::string&) { title = opened; });
    list.view()->resize(400, 245);
    list.view()->show();
    // The empty name makes the list look it up. Passing one, as other tests do, would hide a
    // failed lookup.
    list.changeStockItem("E00700", "");
    ASSERT_TRUE(test::pumpEventsUntil([&] { return list.dataSource().size() == 20; }, 20s));
    list.showNewsContentAtIndex(0);
    EXPECT_EQ(title, "公告－腾讯控股(00700)");
}

// The reader's title joins the list's title and the name with the language's own dash: a full-width one
// reads as a stray mark between English words.
TEST_F(StockInfoPaneTest, ReaderTitleJoinsWithTheLanguagesDash) {
    for (const bool inEnglish : {true, false}) {
        SCOPED_TRACE(inEnglish ? "en" : "zh");
        const test::ScreensInLanguage language(inEnglish, m_dir / "resources");
        NewsViewController list(m_reference);
        list.setLogic(KQStockNewsAndNoticeBaseObject::objectWithTitle<KQStockNewsObject>("新闻", "news", 1));
        std::string title;
        list.setReaderOpener([&title](const std::string& opened, std::vector<StockListItem>, int64_t, int16_t,
                                      const std::string&) { title = opened; });
        list.view()->resize(400, 245);
        list.view()->show();
        // The name is the same in both rounds, so the two titles differ just in the list's own
        // title and in the dash.
        list.changeStockItem("E00700", "Tencent");
        ASSERT_TRUE(test::pumpEventsUntil([&] { return list.dataSource().size() == 20; }, 20s));
        list.showNewsContentAtIndex(0);
        EXPECT_EQ(title, inEnglish ? "News - Tencent(00700)" : "新闻－Tencent(00700)");
    }
}

TEST_F(StockInfoPaneTest, ReaderOutsideDropsTheSessionAndRefusesOtherSchemes) {
    NoticeInList bad;
    bad.m_title = "a";
    bad.m_atta_url = "file:///etc/passwd";
    NewsInList news;
    news.m_nid = "n1";
    news.m_title = "b";
    AppUser::defaultUser().setSession("SECRET-SESSION");
    // A page without a view sends the reader to the outside route, whose addresses are kept in
    // shownAddresses. Nothing may reach loadUrl, hence the check that loaded is empty.
    auto page = std::make_unique<RecordingPage>(false);
    RecordingPage* recorded = page.get();
    NewContentViewController reader({news, bad}, 0, 1, std::move(page));
    reader.view()->show();
    // Showing the view opens item 0, the news. That gives the one address whose text is searched
    // for the session.
    ASSERT_EQ(reader.shownAddresses().size(), 1u);
    EXPECT_EQ(reader.shownAddresses()[0].find("SECRET-SESSION"), std::string::npos)
        << reader.shownAddresses()[0];
    EXPECT_TRUE(recorded->loaded.empty());
    // Item 1 carries a file: address. It is refused, so the number of shown addresses stays at 1.
    reader.selectRow(1);
    EXPECT_EQ(reader.shownAddresses().size(), 1u);
}

TEST_F(StockInfoPaneTest, TabsFollowTheKindOfSecurityAndTheChoiceIsKept) {
    auto pane = makePane();
    pane->view()->resize(900, 245);
    pane->view()->show();
    // Before the first security every tab shows and F10 does nothing.
    EXPECT_EQ(visibleTabs(*pane), (std::vector<bool>{true, true, true}));
    pane->f10ButtonAction();
    EXPECT_TRUE(m_f10.empty());
    EXPECT_TRUE(m_errors.empty());

    pane->changeStockItem(security("E00700", "A", "腾讯控股"));
    EXPECT_EQ(pane->stockType(), 4);
    // For a Hong Kong stock the pane stands on the third tab, index 2.
    EXPECT_EQ(pane->tabView()->selectedIndex(), 2);
    test::saveShot(*pane->view(), "info-pane-hk-stock");
    // The F10 button's blue title stands at the right of the tab row.
    const QImage shot = pane->view()->grab().toImage();
    const QRect button = pane->f10Button()->geometry();
    EXPECT_GT(button.left(), 900 - 120);
    bool blue = false;
    // Searches the button's area for one pixel near the blue, since the glyphs' edges are blended
    // and their exact place depends on the font. The search stops at the first hit.
    for (int x = button.left(); x < button.right() && !blue; ++x) {
        for (int y = button.top(); y < button.bottom() && !blue; ++y)
            blue = sameRgb(pixel(shot, x, y), QColor(48, 143, 255), 8);
    }
    EXPECT_TRUE(blue);

    pane->changeStockItem(security("NAAPL", "A"));
    EXPECT_EQ(visibleTabs(*pane), (std::vector<bool>{true, true, false}));
    // The third tab is hidden for a US stock, so the selection can't stay at 2 and goes to the
    // first.
    EXPECT_EQ(pane->tabView()->selectedIndex(), 0);
    pane->tabView()->selectViewControllerAtIndex(1);
    test::saveShot(*pane->view(), "info-pane-us-stock");
    pane->changeStockItem(security("A000001", "A"));
    // Tab 1 was chosen on NAAPL and holds for A000001, another security whose kind has that tab.
    EXPECT_EQ(pane->tabView()->selectedIndex(), 1);

    pane->changeStockItem(security("EHSI", "I"));
    EXPECT_EQ(visibleTabs(*pane), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(pane->tabView()->selectedIndex(), 0);
    test::saveShot(*pane->view(), "info-pane-index");
    pane->changeStockItem(security("NAAPL", "A"));
    // The index had room for the first tab alone, and that selection now stands: tab 1, chosen
    // before it, doesn't come back.
    EXPECT_EQ(pane->tabView()->selectedIndex(), 0);

    // A futures code: every child gets it, the tabs stay, clicks are not kept.
    pane->changeStockItem(security("FHSI", "F"));
    EXPECT_EQ(visibleTabs(*pane), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(m_industryCodes.back(), "FHSI");
    pane->f10ButtonAction();
    EXPECT_EQ(m_errors, std::vector<std::string>{std::string(F10Address::kMsgUnsupportedMarket)});

    pane->changeStockItem(security("E00700", "A"));
    // Hong Kong stocks return to tab 2 although the securities in between stood on tabs 0 and 1.
    EXPECT_EQ(pane->tabView()->selectedIndex(), 2);
    // The F10 key does what the button does.
    pane->view()->window()->activateWindow();
    // Shortcuts go to the active window, so the key must wait until this one has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane->view()->window()));
    pane->tabView()->setFocus();
    QTest::keyClick(pane->tabView(), Qt::Key_F10);
    // A shortcut presses the button for a moment before it clicks.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_f10.empty(); }, 20s));
    ASSERT_EQ(m_f10.size(), 1u);
    // Every part follows a setting or the security: style=w is the light skin, CN the language,
    // and Code the full code with its market letter.
    EXPECT_EQ(m_f10[0], "https://f10.test/hk?style=w&Lan=CN&ver=1.1&Code=E00700");
    EXPECT_EQ(m_f10Title, "F10资料");
    pane->changeStockItem(security("NAAPL", "A"));
    pane->f10ButtonAction();
    // The map that was read holds an address for "hk" alone. A US stock is a supported market
    // without an address, so the prompt differs from the one for the futures code above.
    EXPECT_EQ(m_errors.back(), F10Address::kMsgLinkMissing);

    // The same code again, even as another type, changes nothing; a re-login sends it again.
    const size_t sent = m_industryCodes.size();
    pane->changeStockItem(security("NAAPL", "I"));
    // An empty code is ignored too, so the children have been sent nothing since the count was
    // taken.
    pane->changeStockItem(security("", "A"));
    EXPECT_EQ(m_industryCodes.size(), sent);
    // The counts are read straight after each post with no events pumped in between, so the pane
    // must react within the post itself.
    m_center->post(std::string(kNotificationDidReLogin));
    EXPECT_EQ(m_industryCodes.size(), sent + 1);
    m_center->post(std::string(kNotificationLogout));
    EXPECT_EQ(m_industryCleans, 1);
    // After a reset the children get the security again and the F10 addresses are read afresh.
    const int reads = m_f10MapReads;
    m_center->post(std::string(kNotificationDidResetSystem));
    EXPECT_EQ(m_industryCodes.size(), sent + 2);
    EXPECT_EQ(m_f10MapReads, reads + 1);
}

TEST_F(StockInfoPaneTest, AClickOnF10PlaysSubmarineThenOpensOrPrompts) {
    auto pane = makePane();
    pane->view()->resize(900, 245);
    pane->view()->show();
    pane->changeStockItem(security("E00700", "A", "腾讯控股"));
    // A real click rather than f10ButtonAction(), because the sound belongs to the button and not
    // to the action behind it.
    QTest::mouseClick(pane->f10Button(), Qt::LeftButton);
    EXPECT_EQ(m_sounds, std::vector<std::string>{"Submarine"});
    EXPECT_EQ(m_f10.size(), 1u);

    // The sound is the button's: a code without a page sounds as well, then prompts.
    pane->changeStockItem(security("FHSI", "F"));
    QTest::mouseClick(pane->f10Button(), Qt::LeftButton);
    EXPECT_EQ(m_sounds.size(), 2u);
    EXPECT_EQ(m_errors, std::vector<std::string>{std::string(F10Address::kMsgUnsupportedMarket)});
}

TEST_F(StockInfoPaneTest, EnglishNamesTheBrokersAndDarkSkinsAskDarkF10Pages) {
    // Language and skin are set before the pane is made, so that its tab titles are built in
    // English from the start.
    settings().setLang(AppSetting::kLangEnglish);
    settings().setSkinType(AppSetting::kSkinBlack);
    auto pane = makePane();
    pane->view()->resize(900, 245);
    EXPECT_EQ(pane->tabView()->tabViewItems()[2].title.value_or(""), "Brokers");
    pane->changeStockItem(security("E00700", "A"));
    pane->f10ButtonAction();
    ASSERT_EQ(m_f10.size(), 1u);
    // Differs from the address for the white skin in Chinese in two places: style=b instead of w,
    // and EN instead of CN.
    EXPECT_EQ(m_f10[0], "https://f10.test/hk?style=b&Lan=EN&ver=1.1&Code=E00700");
}

// Three English tabs (450 points) fit a 540-point pane but not beside the F10 button and the fold button's
// room: the tabs share what is left, so "Brokers" ends before the button instead of under it.
TEST_F(StockInfoPaneTest, EnglishTabsEndBeforeTheF10ButtonInANarrowPane) {
    settings().setLang(AppSetting::kLangEnglish);
    auto pane = makePane();
    pane->view()->resize(540, 245);
    pane->view()->show();
    pane->changeStockItem(security("E00700", "A"));
    ASSERT_TRUE(test::pumpEventsUntil([] { return true; }));
    test::saveShot(*pane->view(), "info-pane-english-narrow");
    PortfolioTabButtonView* strip = pane->tabView()->tabButtonView();
    const QRect brokers = strip->buttonAtIndex(2)->geometry();
    // The tab's rectangle is in the strip's coordinates. It is mapped into the pane's before being
    // compared with the button's left edge.
    const int brokersRight = strip->mapTo(pane->view(), brokers.topRight()).x();
    EXPECT_LT(brokersRight, pane->f10Button()->geometry().left());
    // At full width each of the three tabs has 150 points. They may shrink here, but not below
    // 100, or the word would no longer have room.
    EXPECT_GE(brokers.width(), 100);
    // Wide enough, the strip keeps its full width.
    pane->view()->resize(900, 245);
    EXPECT_EQ(strip->width(), KQTabView::stripWidth(3, AppSetting::kLangEnglish));
}

TEST_F(StockInfoPaneTest, InformationTabSplitsInHalfAndRowsShowTheirAge) {
    MarketInformationViewController tab(m_reference);
    tab.view()->resize(801, 245);
    tab.view()->show();
    ASSERT_TRUE(test::pumpEventsUntil([] { return true; }));
    // Of 801 points one goes to the gap between the halves: 400 + 1 + 400, so the notices begin at
    // x = 401.
    EXPECT_EQ(tab.newsViewController()->view()->width(), 400);
    EXPECT_EQ(tab.noticeViewController()->view()->x(), 401);
    EXPECT_EQ(tab.noticeViewController()->view()->width(), 400);
    tab.changeStockItem("", "");
    // An empty code is passed over and leaves the news list without a stock.
    EXPECT_TRUE(tab.newsViewController()->stockCode().empty());
    tab.changeStockItem("E00700", "腾讯控股");
    ASSERT_TRUE(test::pumpEventsUntil(
        [&] {
            return tab.newsViewController()->dataSource().size() == 20 &&
                   tab.noticeViewController()->dataSource().size() == 20;
        },
        20s));
    EXPECT_EQ(tab.noticeViewController()->titleLabel()->text().toStdString(), "公告");
    test::saveShot(*tab.view(), "info-pane-information");

    StockNewInforTableCellView cell;
    cell.resize(200, 30);
    cell.show();
    NewsInList row;
    row.m_title = std::string(200, 'x');
    // The server's times are China time.
    row.m_time = QDateTime::currentDateTimeUtc()
                     .addSecs(8 * 3600 - 5 * 60)
                     .toString("yyyy-MM-dd HH:mm:ss")
                     .toStdString();
    cell.reloadNoticeListData(row);
    EXPECT_TRUE(cell.timeLabel()->text().startsWith("5")) << cell.timeLabel()->text().toStdString();
    // 200 letters can't fit a cell 200 points wide, so the title is cut and ends in the ellipsis
    // character U+2026.
    EXPECT_TRUE(cell.contentLabel()->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(cell.timeLabel()->width(), StockNewInforTableCellView::kTimeWidth);
    NoticeInList notice;
    notice.m_title = "short";
    // The same cell is filled a second time, as a table does with its cells. A notice without a
    // time must clear the age left by the row before.
    cell.reloadNoticeListData(notice);
    EXPECT_EQ(cell.contentLabel()->text().toStdString(), "short");
    EXPECT_TRUE(cell.timeLabel()->text().isEmpty());
}

// The F10 window is the page window with its own title strip and, in the public edition, its share button.
TEST_F(StockInfoPaneTest, F10WindowHasTheTitleStripAndTheShareButton) {
    // The pane makes the F10 window's page itself, so the recording page has to come in through
    // the factory, set before the button is pressed.
    WebPage::setFactory([] { return std::make_unique<RecordingPage>(true); });
    AppUser::defaultUser().setLedrinox(true);
    const auto restore = qScopeGuard([] {
        WebPage::setFactory(nullptr);
        AppUser::defaultUser().setLedrinox(false);
    });
    // No showF10 hook this time: the pane opens its real window, and the title and share button
    // are read from that.
    auto pane = makePane(true);
    pane->view()->resize(900, 245);
    pane->view()->show();
    pane->changeStockItem(security("E00700", "A", "腾讯控股"));
    QString stripTitle;
    bool shareShown = false;
    test::StepDriver steps({
        [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                // Windows that aren't Panels, or aren't visible, are passed over, so the pane's
                // own window is not the one that gets closed.
                if (!window->isVisible() || !dynamic_cast<Panel*>(window)) continue;
                if (auto* strip = test::findChildOfType<KQWindowFrameView>(window))
                    stripTitle = strip->title();
                auto* share = test::findChildOfType<KQShareButton>(window);
                // Asks whether the button shows within its window. A missing button leaves the
                // result false rather than being followed as a null pointer.
                shareShown = share && share->isVisibleTo(window);
                window->close();
                return true;
            }
            return false;
        },
    });
    // Returns once the step has closed the window, so the title and the flag have been filled in
    // by the time they are checked.
    pane->f10ButtonAction();
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(stripTitle, QStringLiteral("F10资料"));
    EXPECT_TRUE(shareShown);
}

}  // namespace
}  // namespace kq
