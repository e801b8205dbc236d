#include "features/brokerqueue/ui/KQDalishiWindowControllerManager.h"

#include "ScreenTest.h"
#include "features/brokerqueue/ui/EconomySeatsView.h"
#include "features/brokerqueue/ui/KQBrokerSeatSetting2ViewController.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"
#include "features/brokerqueue/ui/KQDalishiBidAskView.h"
#include "features/brokerqueue/ui/KQDalishiReportView.h"
#include "features/brokerqueue/ui/KQDalishiTitleView.h"
#include "features/brokerqueue/ui/KQDalishiTransactionDetailsView.h"
#include "features/brokerqueue/ui/KQDalishiViewController.h"
#include "features/brokerqueue/ui/KQMultipleDalishiViewController.h"
#include "foundation/AppUser.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/MarketDataRoundTrip.h"
#include "support/QueuedWork.h"
#include "ui/KQShareButton.h"
#include "ui/LocalizedText.h"
#include "ui/SharePicture.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

constexpr auto kWindowWait = std::chrono::seconds(20);

// The pinned chart of these tests: a plain view that says when it has gone.
class PinnedChartOfTest : public ViewController {
public:
    explicit PinnedChartOfTest(bool* gone) : m_gone(gone) {}
    ~PinnedChartOfTest() override { *m_gone = true; }

protected:
    std::unique_ptr<QWidget> loadView() override {
        auto view = std::make_unique<QWidget>();
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
        view->setPalette(palette);
        view->setAutoFillBackground(true);
        return view;
    }

private:
    bool* m_gone;
};

// The broker-queue window and its panels on the real market-data chain against the local market's quote
// server on loopback.
class KQDalishiWindowMarketTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
        registerQuoteMessages();
        registerHistoryMessages();
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(m_universe, 7, 0.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_server->peer().setLogging(true);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "markets").string(), "E");
        for (const char* code : {"E00700", "E00005", "E00001"}) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "dalishi", [this](const auto& p) { return pumpUntil(p); },
            &error);
        ASSERT_TRUE(m_smart) << error;

        m_hooks.showError = [this](const QString& message) { m_errors.push_back(message.toStdString()); };
        m_hooks.guideShown = [this] { return m_guideShown; };
        m_hooks.setGuideShown = [this] { m_guideShown = true; };
        m_hooks.view.storedFilters = [] { return std::optional<EconomySeatFilters::Filters>(); };
        m_hooks.view.storeFilters = [](const EconomySeatFilters::Filters&) {};
        m_hooks.view.storedShowType = [] { return std::optional<std::string>(); };
        m_hooks.view.storeShowType = [](int16_t) {};
        m_hooks.view.hasPermission = [](const std::string&) { return true; };
        m_hooks.view.popUp = [](QMenu&, const QPoint&) -> QAction* { return nullptr; };
        m_hooks.view.center = m_center.get();
        m_hooks.chart = [this] {
            KQDalishiViewController::Chart chart;
            chart.controller = std::make_unique<PinnedChartOfTest>(&m_chartGone);
            chart.showCode = [this](const std::string& code) { m_chartCodes.push_back(code); };
            chart.stop = [] {};
            chart.setItemFSData = [this](const std::vector<DayBarDiao>& minutes, const std::string& code,
                                         float prevClose, int64_t date) {
                m_chartPoints.push_back({minutes.size(), code, prevClose, date});
            };
            return chart;
        };
    }
    void TearDown() override {
        m_windows.reset();
        m_panel.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    bool pumpUntil(const std::function<bool()>& predicate, std::chrono::milliseconds limit = kWindowWait) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            m_clock->advance(std::chrono::milliseconds(10));
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(predicate, std::chrono::milliseconds(1));
        }
        return true;
    }
    void openWindows(DalishiGrid::Size visible) {
        m_windows = std::make_unique<KQDalishiWindowControllerManager>([this, visible] {
            return std::make_unique<KQMultipleDalishiViewController>(m_manager, AppUser::defaultUser(),
                                                                     settings(), m_hooks,
                                                                     [visible](QWidget*) { return visible; });
        });
    }
    // "code action channel" of every channel request the server received.
    std::vector<std::string> channels() const {
        std::vector<std::string> out;
        for (const auto& frame : m_server->peer().frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            const std::string code(reinterpret_cast<const char*>(frame.body.data()));
            const int channel = frame.body.at(12) | (frame.body.at(13) << 8);
            out.push_back(code + " " + std::to_string(frame.body.at(11)) + " " + std::to_string(channel));
        }
        return out;
    }
    size_t count(const std::string& channel) const {
        const auto all = channels();
        return static_cast<size_t>(std::count(all.begin(), all.end(), channel));
    }
    static bool filled(KQDalishiViewController& panel) {
        const QString bid = panel.bidAskView()->bestBidLabel()->text();
        return !bid.isEmpty() && bid != "--" && !panel.reportView()->valueLabel(0)->text().isEmpty() &&
               panel.reportView()->valueLabel(0)->text() != "--";
    }

    const localmarket::SecurityUniverse m_universe = localmarket::SecurityUniverse::generate(7);
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    KQDalishiViewController::Hooks m_hooks;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_chartCodes;
    struct ChartPoints {
        size_t count = 0;
        std::string code;
        float prevClose = 0;
        int64_t date = 0;
    };
    std::vector<ChartPoints> m_chartPoints;
    bool m_chartGone = false;
    bool m_guideShown = true;
    std::unique_ptr<KQDalishiWindowControllerManager> m_windows;
    std::unique_ptr<KQDalishiViewController> m_panel;
};

// On a screen whose visible area is 1440 × 877 the window takes four panels; each Hong Kong code goes to the
// first empty panel once, another market's code leaves its panel empty for the next, and a refused panel
// leaves the window as it was. Closing the window closes every panel's channels; the next request makes a
// fresh window of one panel.
TEST_F(KQDalishiWindowMarketTest, FourPanelsFitASmallScreenAndCloseWithTheWindow) {
    openWindows({1440, 877});
    m_windows->openDalishiWithStockCode("E00700");
    ASSERT_TRUE(m_windows->window());
    EXPECT_EQ(m_windows->window()->windowTitle(), localizedText("zir"));
    EXPECT_EQ(m_windows->window()->size(), QSize(592, 410));
    // The window is not resizable: a window manager could only stretch it around panels of fixed size.
    EXPECT_EQ(m_windows->window()->minimumSize(), m_windows->window()->maximumSize());
    m_windows->openDalishiWithStockCode("E00700");
    m_windows->openDalishiWithStockCode("NAAPL");
    m_windows->openDalishiWithStockCode("E00005");
    auto* content = m_windows->content();
    ASSERT_EQ(content->vcArray().size(), 4u);
    EXPECT_EQ(m_windows->window()->size(), QSize(1190, 826));
    EXPECT_EQ(m_windows->window()->minimumSize(), QSize(1190, 826));
    EXPECT_EQ(m_windows->window()->maximumSize(), QSize(1190, 826));
    std::vector<std::string> codes;
    for (auto* panel : content->vcArray())
        codes.push_back(panel->stockCode());
    EXPECT_EQ(codes, (std::vector<std::string>{"E00700", "E00005", "", ""}));
    // A fifth panel does not fit: the code still goes to the first empty panel.
    m_windows->openDalishiWithStockCode("E00001");
    ASSERT_EQ(content->vcArray().size(), 4u);
    EXPECT_EQ(m_windows->window()->size(), QSize(1190, 826));
    EXPECT_EQ(content->vcArray()[2]->stockCode(), "E00001");
    EXPECT_EQ(content->vcArray()[1]->view()->geometry(), QRect(598, 0, 592, 410));
    EXPECT_EQ(content->vcArray()[3]->view()->geometry(), QRect(598, 416, 592, 410));
    ASSERT_TRUE(pumpUntil([&] {
        return count("E00700 1 2") == 1 && count("E00005 1 2") == 1 && count("E00001 1 2") == 1 &&
               filled(*content->vcArray()[0]) && filled(*content->vcArray()[1]);
    }));
    saveShot(*m_windows->window(), "brokerqueue-window-2x2");

    m_windows->window()->close();
    EXPECT_FALSE(m_windows->window());
    ASSERT_TRUE(pumpUntil([&] {
        return count("E00700 0 8") == 1 && count("E00700 0 2") == 1 && count("E00005 0 2") == 1 &&
               count("E00001 0 2") == 1;
    }));
    m_windows->openDalishi();
    ASSERT_TRUE(m_windows->window());
    EXPECT_EQ(m_windows->content()->vcArray().size(), 1u);
    EXPECT_EQ(m_windows->window()->size(), QSize(592, 410));
    EXPECT_TRUE(m_windows->content()->vcArray()[0]->stockCode().empty());
}

// Without a window manager the window has no close box: Escape closes it, from the window and from a panel's
// search field, whether it was opened empty (the menu's new window) or for a stock (the quote header's
// button).
TEST_F(KQDalishiWindowMarketTest, EscapeClosesTheWindowFromAnyPanel) {
    openWindows({1440, 877});
    const std::function<void()> opens[] = {[this] { m_windows->openDalishi(); },
                                           [this] { m_windows->openDalishiWithStockCode("E00700"); }};
    for (const auto& open : opens) {
        open();
        open();
        ASSERT_TRUE(m_windows->window());
        ASSERT_EQ(m_windows->content()->vcArray().size(), 2u);
        // Opened, it takes the keys.
        EXPECT_TRUE(pumpUntil([&] { return QApplication::activeWindow() == m_windows->window(); }));
        QTest::keyClick(m_windows->window(), Qt::Key_Escape);
        EXPECT_TRUE(pumpUntil([&] { return !m_windows->window(); }));

        open();
        ASSERT_TRUE(m_windows->window());
        EXPECT_TRUE(pumpUntil([&] { return QApplication::activeWindow() == m_windows->window(); }));
        QWidget* search = m_windows->content()->vcArray()[0]->titleView()->searchField();
        ASSERT_NE(search, nullptr);
        QTest::keyClick(search, Qt::Key_Escape);
        EXPECT_TRUE(pumpUntil([&] { return !m_windows->window(); }));
    }
}

// One panel fills its blocks from the security's cache; a code of another market, one too long for the wire
// and markup typed in the title bar change nothing but the prompt; the pinned chart stays when the pointer
// leaves, follows a new security and goes with the panel.
TEST_F(KQDalishiWindowMarketTest, APanelShowsItsCodeRefusesOthersAndPinsItsChart) {
    m_panel =
        std::make_unique<KQDalishiViewController>(m_manager, AppUser::defaultUser(), settings(), m_hooks);
    m_panel->view()->resize(592, 410);
    m_panel->view()->show();
    m_panel->onItemChangeWithStockCode("E00700");
    ASSERT_TRUE(pumpUntil([&] { return filled(*m_panel); }));
    EXPECT_EQ(m_panel->bidAskView()->bidRow(0)->text().right(1), ")");
    // The ratio bar: the bid share in the rise colour from the left, the rest in the fall colour.
    const float share = m_panel->bidAskView()->bidShare();
    const QImage block = m_panel->bidAskView()->grab().toImage();
    const int barY = KQDalishiBidAskView::kBarTop + KQDalishiBidAskView::kBarHeight / 2;
    if (share > 0.05f) {
        EXPECT_TRUE(sameRgb(pixel(block, 3, barY), ThemeColors::colorWithValue(1)));
    }
    if (share < 0.95f) {
        EXPECT_TRUE(sameRgb(pixel(block, block.width() - 4, barY), ThemeColors::colorWithValue(-1)));
    }
    saveShot(*m_panel->view(), "brokerqueue-panel");

    const std::string longCode = "E" + std::string(63, '7');
    for (const std::string& typed : {std::string("NAAPL"), longCode, std::string("<b>E0</b>")}) {
        auto* field = m_panel->titleView()->findChild<QLineEdit*>();
        ASSERT_TRUE(field);
        field->setText(QString::fromStdString(typed));
        QTest::keyClick(field, Qt::Key_Return);
    }
    ASSERT_EQ(m_errors.size(), 3u);
    EXPECT_EQ(m_errors[0], localizedText("仅支持港股").toStdString());
    EXPECT_EQ(m_panel->stockCode(), "E00700");

    // Pointing at the pin shows the chart, drawn at once from the service's points of the day; pressing pins
    // it; leaving no longer hides it.
    EXPECT_TRUE(m_chartPoints.empty());
    m_panel->addKlineView();
    ASSERT_TRUE(m_panel->isKlineShown());
    ASSERT_EQ(m_chartPoints.size(), 1u);
    const auto quote = m_panel->feed().cachedQuote();
    ASSERT_TRUE(quote);
    EXPECT_EQ(m_chartPoints[0].code, "E00700");
    EXPECT_EQ(m_chartPoints[0].prevClose, quote->prevclose);
    EXPECT_EQ(m_chartPoints[0].date, quote->date);
    EXPECT_EQ(m_chartPoints[0].count, m_panel->feed().cachedMinutes().size());
    m_panel->dingKline(m_panel->titleView()->klineButton());
    EXPECT_TRUE(m_panel->ding());
    m_panel->removeKlineView();
    EXPECT_TRUE(m_panel->isKlineShown());
    EXPECT_EQ(m_panel->klineController()->view()->geometry(), QRect(0, 25, 592, 385));
    m_panel->onItemChangeWithStockCode("E00005");
    EXPECT_EQ(m_chartCodes, (std::vector<std::string>{"E00700", "E00005"}));
    // The new security's ticks redraw the pinned chart for it.
    ASSERT_TRUE(pumpUntil([&] { return m_chartPoints.back().code == "E00005"; }));
    saveShot(*m_panel->view(), "brokerqueue-panel-pinned-chart");
    m_panel->dingKline(m_panel->titleView()->klineButton());
    EXPECT_FALSE(m_panel->isKlineShown());
    m_panel.reset();
    EXPECT_TRUE(m_chartGone);
}

// In the public edition the title bar's share button shares a picture of the whole panel, titled with the
// security and its cached quote; before a code there is no title and the button's own stands.
TEST_F(KQDalishiWindowMarketTest, ShareButtonSharesThePanelTitledWithItsQuote) {
    AppUser::defaultUser().setLedrinox(true);
    m_panel =
        std::make_unique<KQDalishiViewController>(m_manager, AppUser::defaultUser(), settings(), m_hooks);
    m_panel->view()->resize(592, 410);
    m_panel->view()->show();
    KQShareButton* share = m_panel->titleView()->shareButton();
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->isVisible());
    KQShareButtonDelegate* owner = share->delegate();
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->shareTypeForShareButton(share), KQShareButton::kShareTypeView);
    EXPECT_EQ(owner->viewForShareButton(share), m_panel->view());
    EXPECT_EQ(owner->shareTitleForShareButton(share), std::nullopt);

    m_panel->onItemChangeWithStockCode("E00700");
    ASSERT_TRUE(pumpUntil([&] { return filled(*m_panel); }));
    const auto title = owner->shareTitleForShareButton(share);
    ASSERT_TRUE(title);
    const std::string display = ReportBase::getStockTypeWithCode("E00700");
    EXPECT_NE(title->find(display), std::string::npos) << *title;
    EXPECT_NE(title->find(localizedText("Market_zuixinjia").toStdString() + ":"), std::string::npos)
        << *title;

    // Copying puts the panel with the share band on the clipboard, and the button comes back.
    share->shareButtonAction();
    ASSERT_TRUE(share->shareMenu());
    QAction* copy = nullptr;
    for (QAction* item : share->shareMenu()->actions()) {
        if (!item->isSeparator() && item->data().toInt() == KQShareButton::kTagCopy) copy = item;
    }
    ASSERT_TRUE(copy);
    share->menuItemAction(copy);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_EQ(share->imageToShared().deviceIndependentSize().toSize(),
              QSize(592, 410 + SharePicture::kBandHeight));
    EXPECT_TRUE(share->shareButton()->isVisible());
    share->shareMenu()->close();
}

// A delayed user sees the queue's covers, no level rows and at most four ticks; a storm of pushes on the
// panel crashes nothing.
TEST_F(KQDalishiWindowMarketTest, ADelayedUserSeesCoversAndFourTicksInAStorm) {
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
    m_panel =
        std::make_unique<KQDalishiViewController>(m_manager, AppUser::defaultUser(), settings(), m_hooks);
    m_panel->view()->resize(592, 410);
    m_panel->view()->show();
    m_panel->onItemChangeWithStockCode("E00700");
    ASSERT_TRUE(pumpUntil([&] { return filled(*m_panel); }));
    EXPECT_TRUE(m_panel->economySeatsView()->isMasked());
    EXPECT_EQ(m_panel->bidAskView()->bidRow(0)->text(), "--");
    for (int round = 0; round < 10; ++round) {
        m_quotes->tick(100);
        QApplication::processEvents();
        kq::test::drainMainQueue();
    }
    // The server answers and pushes in turn on the link: once another security's answer is in, the storm
    // has been heard.
    ASSERT_TRUE(roundTripOnMarketData(*m_manager, "E00005", [this](const auto& p) { return pumpUntil(p); }));
    EXPECT_LE(m_panel->transDetailsView()->shownCount(), DalishiPanelFeed::kDelayedTicks);
    EXPECT_EQ(m_panel->bidAskView()->bidRow(0)->text(), "--");
    EXPECT_TRUE(m_panel->economySeatsView()->isMasked());
}

// The first-use guide covers the first panel ever made, once; a key press stays with it and a left click
// takes it away for good.
TEST_F(KQDalishiWindowMarketTest, TheGuideCoversTheFirstPanelOnceUntilClicked) {
    m_guideShown = false;
    openWindows({4000, 3000});
    m_windows->openDalishi();
    m_windows->openDalishi();
    auto* first = m_windows->content()->vcArray()[0];
    auto* second = m_windows->content()->vcArray()[1];
    ASSERT_TRUE(first->guideView());
    EXPECT_FALSE(second->guideView());
    EXPECT_TRUE(m_guideShown);
    EXPECT_EQ(first->guideView()->geometry(), QRect(0, 0, 592, 410));
    saveShot(*first->view(), "brokerqueue-panel-guide");
    QTest::keyClick(first->guideView(), Qt::Key_A);
    ASSERT_TRUE(first->guideView());
    QTest::mouseClick(first->guideView(), Qt::RightButton);
    ASSERT_TRUE(first->guideView());
    QTest::mouseClick(first->guideView(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !first->guideView(); }));
}

// A filter deleted in the settings panel that a broker-queue panel opens leaves the panel's own queue and,
// through the one-key-track notification, every other open queue view, as one deleted from the stock
// page's tab does.
TEST_F(KQDalishiWindowMarketTest, DeletingInAPanelsSettingsClearsEveryView) {
    auto stored = std::make_shared<EconomySeatFilters::Filters>(
        EconomySeatFilters::Filters{std::make_shared<KQBrokerSeatSettingModel>(1101, "金鸿", 0)});
    m_hooks.view.storedFilters = [stored] { return std::optional<EconomySeatFilters::Filters>(*stored); };
    m_hooks.view.storeFilters = [stored](const EconomySeatFilters::Filters& filters) { *stored = filters; };
    m_panel =
        std::make_unique<KQDalishiViewController>(m_manager, AppUser::defaultUser(), settings(), m_hooks);
    m_panel->view()->resize(592, 410);
    m_panel->view()->show();
    m_panel->economySeatsView()->reloadStoredFilters();
    // Over the same port as the panel, whose broker table names the seats.
    EconomySeatsView::Environment otherEnvironment = m_hooks.view;
    otherEnvironment.port = m_manager;
    otherEnvironment.user = &AppUser::defaultUser();
    otherEnvironment.setting = &settings();
    EconomySeatsView other(otherEnvironment);
    other.reloadStoredFilters();
    ASSERT_EQ(other.filters().filterArray().size(), 1u);

    m_panel->settingButtonAction();
    KQBrokerSeatSetting2ViewController* settings = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = dynamic_cast<KQBrokerSeatSetting2ViewController*>(window)) settings = form;
    }
    ASSERT_NE(settings, nullptr);
    QTableWidget* table = settings->recordView()->tableView();
    ASSERT_EQ(table->rowCount(), 1);
    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_Delete);

    EXPECT_TRUE(stored->empty());
    EXPECT_TRUE(m_panel->economySeatsView()->filters().filterArray().empty());
    EXPECT_TRUE(other.filters().filterArray().empty()) << "the other view kept the deleted filter";
    m_panel.reset();
}

}  // namespace
}  // namespace kq::test
