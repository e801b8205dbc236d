/*
 * Drives the warrant search bar, the terms panel and the search dialog as real widgets, and checks
 * what they show, call back with and send. The bar and panel tests hand the widgets ready-made
 * models, so no server takes part. The dialog tests build a whole chain instead: a generated
 * market is written to disk, served by a local server and reached through a logged-in data
 * manager, so a search travels out as a frame and comes back as an answer. Time on that chain is a
 * manual clock, and the fixture's pump moves it forward, so waits for an answer have to go through
 * pump.
 */
#include "../WarrantWaits.h"
#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/ui/VQSearchCorrectStockViewController.h"
#include "features/warrant/ui/VQTermsDataViewController.h"
#include "features/warrant/ui/VQWarrantCorrectStockView.h"
#include "features/warrant/ui/VQWarrantRelatedStockView.h"
#include "features/warrant/ui/VQWarrantSearchTableView.h"
#include "features/warrant/ui/VQWarrantSearchView.h"
#include "features/warrant/ui/WarrantFeatureViewController.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/WarrantDesk.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/MarketClock.h"
#include "platform/NotificationCenter.h"
#include "support/MadeWithoutPort.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "ui/KQWindowFrameView.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSSelectedButton.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QWidgetAction>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>

namespace kq {
namespace {

using namespace std::chrono_literals;

// One call of the bar's query callback, kept so that a test can count the calls as well as look at
// what each carried. The two flags are the callback's booleans in their order, and follow the
// bar's two check boxes.
struct Query {
    std::optional<VQWarrantSearchModel> model;
    bool one = false;
    bool two = false;
};

// A warrant (bullBear -1) or CBBC (1) on 00700 priced by the model, as the terms panel is handed it.
std::shared_ptr<VQWarrantTableViewModel> termsModel(int32_t bullBear) {
    // Each choice in this function tests for a positive bullBear, so 0 would give the warrant
    // side, the same as -1.
    auto model = VQWarrantTableViewModel::objectWithStockCode(bullBear > 0 ? "E61234" : "E13579");
    auto info = std::make_shared<VQWarrantInfo>(model->stockCode());
    VQWarrantInfo::Inputs in;
    in.fund = {100.0f, 20270706, 1000.0f, 10000, "00700"};
    in.securityType = bullBear > 0 ? 'N' : 'W';
    in.direction = 1;
    in.bullBear = bullBear;
    in.callPrice = 95;
    // The same 0.8238 goes into the snapshot as its nominal below, so the calculated figures and
    // the displayed price describe one quote.
    in.warrantPrice = 0.8238f;
    in.corrStockPrice = 104;
    in.corrStockNominal = 104;
    in.corrStockSecurityType = 'I';
    // The calculation gets a fixed market date and time, not the running clock, so its results do
    // not shift with the day the tests are run.
    info->calcWarrantInfo(in, MarketClock::at(20270105, 100000));
    model->setWarrantInfo(info);
    auto snap = std::make_shared<SnapShotInternet>();
    snap->setItemCode(model->stockCode());
    snap->setStockName(bullBear > 0 ? "腾讯瑞银牛A" : "腾讯瑞银购A");
    snap->setNominal(0.8238f);
    snap->setLot(10000);
    model->setSnapShot(snap);
    return model;
}

// Stands in for what the panel would look up about the underlying. The price is the 104 that
// termsModel calculates with, so keep the two equal. The language is left at its default; the test
// of the titles sets it.
VQTermsDataRows::Lookups termsLookups() {
    VQTermsDataRows::Lookups lookups;
    lookups.corrStockCode = "E00700";
    lookups.corrStockName = "腾讯控股";
    lookups.corrStockNominal = 104;
    return lookups;
}

// Looks for one character from U+4E00 to U+9FFF, the main block of Chinese characters; 腾 (U+817E)
// counts. Full-width punctuation such as U+FF1A lies outside the range and is not reported.
bool holdsHan(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

class WarrantScreensTest : public test::ScreenTest {
protected:
    // The index goes in second place, not first, so a bar that merely took the first entry could
    // not pass for one that looks for the index.
    static std::vector<VQWarrantSearchModel> underlyings(bool withIndex) {
        std::vector<VQWarrantSearchModel> items{{"E00700", "腾讯控股"}, {"E00005", "汇丰控股"}};
        if (withIndex) {
            items.insert(items.begin() + 1, VQWarrantSearchModel("EHSI", "恒生指数"));
        }
        return items;
    }
    // Renders the widget off screen and reads one pixel. The point is in pixels of the image,
    // which differ from widget coordinates where the device pixel ratio is not 1.
    static QColor pixel(QWidget& widget, QPoint at) { return widget.grab().toImage().pixelColor(at); }
};

// Handing the bar its list is itself what runs the first query, so each case sets the callback
// before addItems; set afterwards, it would miss that query.
TEST_F(WarrantScreensTest, BarPreselectsTheIndexAndQueriesIt) {
    struct Case {
        const char* what;
        std::vector<VQWarrantSearchModel> items;
        // No value means that neither a query nor a selection is expected.
        std::optional<std::string> chosen;
    };
    const Case cases[] = {
        {"the index anywhere in the list", underlyings(true), "EHSI"},
        {"no index: the first", underlyings(false), "E00700"},
        {"no underlyings", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        VQWarrantSearchView bar(VQWarrantSearchView::kWarrantType);
        std::vector<Query> queries;
        bar.setDelegate({[&queries](const std::optional<VQWarrantSearchModel>& m, bool one, bool two) {
                             queries.push_back({m, one, two});
                         },
                         {}});
        bar.addItems(c.items);
        if (!c.chosen) {
            EXPECT_TRUE(queries.empty()) << c.what;
            EXPECT_FALSE(bar.selectedModel()) << c.what;
            continue;
        }
        // Asserted, not just expected, because the next lines read queries[0]. One call also
        // proves that filling the list does not query once per item.
        ASSERT_EQ(queries.size(), 1u) << c.what;
        EXPECT_EQ(queries[0].model->stockCode(), c.chosen) << c.what;
        EXPECT_TRUE(queries[0].one && queries[0].two);
    }

    VQWarrantSearchView bar(VQWarrantSearchView::kWarrantType);
    std::vector<Query> queries;
    bar.setDelegate({[&queries](const std::optional<VQWarrantSearchModel>& m, bool one, bool two) {
                         queries.push_back({m, one, two});
                     },
                     {}});
    bar.queryActionWithStockCode("EHSI");  // before the list: nothing
    EXPECT_TRUE(queries.empty());
    bar.addItems(underlyings(true));
    // The button shows the code without its leading market letter, then two spaces and the name:
    // EHSI becomes "HSI  恒生指数". Queries still need the full code, as the next calls show.
    EXPECT_EQ(bar.popUpButton2()->text().toStdString(), "HSI  恒生指数");
    bar.queryActionWithStockCode("HSI");  // without its market letter: nothing
    bar.queryActionWithStockCode("E99999");
    // The one query counted here is the one addItems ran; neither of the two unmatched codes added
    // another.
    EXPECT_EQ(queries.size(), 1u);
    // Unticked boxes go with the query; choosing in the drop-down runs none.
    bar.checkBox1()->button()->setSelected(false);
    bar.checkBox2()->button()->setSelected(false);
    bar.queryActionWithStockCode("E00005");
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_FALSE(queries[1].one || queries[1].two);
    // Row 0 is E00700, since the rows keep the order of the list. The selection moves away from
    // the E00005 just queried while the count stays at 2.
    bar.weakTableView()->tableView()->selectRow(0);
    EXPECT_EQ(bar.selectedModel()->stockCode(), "E00700");
    EXPECT_EQ(queries.size(), 2u);
    // The bar's background, and the CBBC bar shows its tip.
    bar.resize(700, VQWarrantSearchView::kHeight);
    EXPECT_EQ(pixel(bar, QPoint(2, 2)), ThemeColors::colorWithName("g-background1"));
    EXPECT_TRUE(bar.tipsLabel()->isHidden());
    VQWarrantSearchView cbbc(VQWarrantSearchView::kBullBearType);
    EXPECT_FALSE(cbbc.tipsLabel()->isHidden());
}

// The chosen underlying's name ends cut at the button's edge where it is longer than the button, whole in
// the tooltip; one that fits shows whole with none.
TEST_F(WarrantScreensTest, ALongUnderlyingEndsCutWithItsTooltip) {
    VQWarrantSearchView bar(VQWarrantSearchView::kWarrantType);
    // The cut depends on the button's width, so the bar is sized and shown before any name is put
    // on the button.
    bar.resize(900, 40);
    bar.show();
    const std::string name = "Tengyun Holdings International Technology Group";
    bar.addItems({{"E00700", name}, {"E00005", "HSBC"}});
    bar.queryActionWithStockCode("E00700");
    const QPushButton& button = *bar.popUpButton2();
    EXPECT_EQ(button.toolTip().toStdString(), "00700  " + name);
    // U+2026 is the single ellipsis character that marks cut text.
    EXPECT_TRUE(button.text().endsWith(QChar(0x2026))) << button.text().toStdString();
    // The cut text has to leave 5 pixels of the button free, not merely fit its full width.
    EXPECT_LE(button.fontMetrics().horizontalAdvance(button.text()) + 5, button.width());
    bar.queryActionWithStockCode("E00005");
    EXPECT_EQ(button.text().toStdString(), "00005  HSBC");
    // The short name must also clear the tooltip that the long one left behind.
    EXPECT_TRUE(button.toolTip().isEmpty());
}

// The link is made only where the configured address occurs word for word in the translated text,
// so the test plants a text with a known address and then tries none, the same one and a different
// one.
TEST_F(WarrantScreensTest, ContractTipLinksOnlyToTheIssuersPageItNames) {
    constexpr const char* kAddress = "https://issuers.example/big5/issuer.htm";
    {
        // Opened for appending, so the strings already in the table stay. The inner block closes
        // the stream, which flushes the new line to disk before the bundle is pointed at the
        // folder.
        std::ofstream table(m_dir / "resources" / "strings" / "Localizable.strings", std::ios::app);
        table << "\n\"bullBear_NZJZ_Tips\" = \"Issuers: " << kAddress << " (terms)\";\n";
    }
    Bundle::setResourcesPath(m_dir / "resources");
    VQWarrantSearchView bar(VQWarrantSearchView::kBullBearType);
    EXPECT_FALSE(bar.tipsLabel()->text().contains("<a "));  // no address set: plain text
    bar.setIssuerPageAddress(kAddress);
    EXPECT_TRUE(bar.tipsLabel()->text().contains(QString("<a href=\"") + kAddress));
    // The words after the address stay outside the link, at the very end of the label's text.
    EXPECT_TRUE(bar.tipsLabel()->text().endsWith(" (terms)"));
    // An address the text does not hold gives no link.
    bar.setIssuerPageAddress("https://elsewhere.example/big5/issuer.htm");
    // This also shows that the link made for the first address does not survive the change.
    EXPECT_FALSE(bar.tipsLabel()->text().contains("<a "));
}

TEST_F(WarrantScreensTest, ShotsOfTheBarWithItsDropDownAndTheTermsPanels) {
    VQWarrantSearchView bar(VQWarrantSearchView::kWarrantType);
    bar.addItems(underlyings(true));
    bar.resize(700, VQWarrantSearchView::kHeight);
    bar.show();
    bar.popUpButtonAction();
    // The menu becomes visible only as events are handled, and saving its picture earlier would
    // catch nothing, hence the wait and the hard stop if it never opens.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return bar.customMenu()->isVisible(); }, 30s));
    test::saveShot(bar, "warrant-search-bar");
    test::saveShot(*bar.customMenu(), "warrant-search-bar-drop-down");
    EXPECT_EQ(bar.weakTableView()->tableView()->rowCount(), 3);
    // Row 1 is the index, second in the list, and its cell drops the market letter just as the
    // button does.
    EXPECT_EQ(bar.weakTableView()->tableView()->item(1, 0)->text().toStdString(), "HSI");
    bar.customMenu()->close();

    for (const int32_t bullBear : {-1, 1}) {
        // Made before the panel in each pass, so it outlives the panel, which is handed a plain
        // reference to it.
        auto model = termsModel(bullBear);
        const VQTermsDataRows::Lookups lookups = termsLookups();
        VQTermsDataViewController panel;
        panel.resize(VQTermsDataViewController::kWidth, VQTermsDataViewController::kHeight);
        // The third argument tells the panel which set of rows to build: 1 for a CBBC, 0 for a
        // warrant.
        panel.setModel(*model, nullptr, bullBear > 0 ? 1 : 0, lookups);
        panel.show();
        QTableWidget* live = panel.bottomView();
        // A CBBC has 6 rows and a warrant 10. The test stops here on a wrong count, because item()
        // returns null for a missing cell and the lines below use the cells directly.
        ASSERT_EQ(live->rowCount(), bullBear > 0 ? 6 : 10);
        // In the money: the moneyness value in the fall colour (red rises here).
        const QTableWidgetItem* moneyness = bullBear > 0 ? live->item(0, 3) : live->item(9, 1);
        // Columns alternate between title and value, so the moneyness value sits in the second
        // pair of a CBBC's first row, but in the first pair of a warrant's last row.
        EXPECT_EQ(moneyness->foreground().color(), ThemeColors::colorWithValue(-1));
        EXPECT_EQ(live->item(0, 0)->foreground().color(), ThemeColors::colorWithName("g-appSecondColor"));
        if (bullBear < 0) {
            EXPECT_NE(live->item(5, 1)->text().toStdString(), "--%");  // the model's implied volatility
        }
        test::saveShot(panel, bullBear > 0 ? "warrant-terms-cbbc" : "warrant-terms-warrant");
    }
}

// Every title of both tables is the interface language's own text and shows whole in its column, for a
// warrant and a CBBC alike.
TEST_F(WarrantScreensTest, TermsPanelTitlesAreInTheLanguageAndFitTheirColumns) {
    for (const bool english : {false, true}) {
        // Declared inside the loop over languages, so it lives through both kinds of terms and
        // ends with the pass. The Chinese pass comes first and makes no such object.
        std::optional<test::EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        for (const int32_t bullBear : {-1, 1}) {
            SCOPED_TRACE(std::string(english ? "en " : "zh ") + (bullBear > 0 ? "cbbc" : "warrant"));
            auto model = termsModel(bullBear);
            VQTermsDataRows::Lookups lookups = termsLookups();
            // The rows take their language from this field, which has to agree with the language
            // of the screens: 3 goes with English and 1 with Chinese.
            lookups.lang = english ? 3 : 1;
            VQTermsDataViewController panel;
            // The English panel has a width of its own, and the fit is judged at the width that
            // belongs to the language.
            panel.resize(
                english ? VQTermsDataViewController::kWidthEnglish : VQTermsDataViewController::kWidth,
                VQTermsDataViewController::kHeight);
            panel.setModel(*model, nullptr, bullBear > 0 ? 1 : 0, lookups);
            panel.show();
            for (QTableWidget* table : {panel.topView(), panel.bottomView()}) {
                const QFontMetrics metrics(table->font());
                // The item delegate's own text margin.
                const int margin =
                    table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
                int columns = 0;
                for (int column = 0; column < table->columnCount(); ++column) {
                    columns += table->columnWidth(column);
                }
                // Each cell could fit its own column while the columns together ran past the
                // visible area and pushed the last one out of sight, so the sum is checked too.
                EXPECT_LE(columns, table->viewport()->width());
                for (int row = 0; row < table->rowCount(); ++row) {
                    for (int column = 0; column < table->columnCount(); ++column) {
                        const QString text = table->item(row, column)->text();
                        SCOPED_TRACE(text.toStdString());
                        // Even columns hold titles and odd ones values. Values are left out
                        // because they may rightly stay Chinese in English, such as the
                        // underlying's name 腾讯控股 given by termsLookups.
                        if (english && column % 2 == 0) {
                            EXPECT_FALSE(holdsHan(text));
                        }
                        EXPECT_TRUE(test::showsWhole(metrics, text, table->columnWidth(column), margin))
                            << metrics.horizontalAdvance(text) << " in " << table->columnWidth(column);
                    }
                }
            }
        }
    }
}

// The dialog on the real chain against the local market's warrant desk.
class WarrantDialogMarketTest : public WarrantScreensTest {
protected:
    // Builds the chain from the data outwards, and the order counts. The universe has to hold the
    // key-figure and warrant securities before it is written to disk and given to the quote desk,
    // the server needs the written folder, and the login needs the running server. An assertion
    // that fails here leaves the later members null, which TearDown allows for.
    void SetUp() override {
        WarrantScreensTest::SetUp();
        registerQuoteMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        localmarket::KeyFigureSecurities::addTo(*m_universe);
        localmarket::WarrantDesk::addTo(*m_universe);
        // One set of hours serves both the date written into the data root and the quote desk, so
        // the two agree on which trading day it is.
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 20.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        // Turned on before the login, so that frames are recorded from the start; the test of the
        // default search reads its request back from this record.
        m_server->peer().setLogging(true);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_manager->cacheManager()->setMarketGroup(std::make_shared<CMarketGroup>());
        // The login waits through pump as well, because timed steps on the manual clock would not
        // come due without it.
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "warrant-dialog", [this](const auto& p) { return pump(p); },
            &error);
        ASSERT_TRUE(m_smart) << error;
    }
    // Takes the chain down from the screen inwards. The dialog goes first: its callbacks refer to
    // locals of a test that has already returned, so nothing may run them once the queue is
    // drained. The server stops only after the client has disconnected and the queued work has
    // run. The null checks cover a SetUp that stopped half way.
    void TearDown() override {
        m_dialog.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        WarrantScreensTest::TearDown();
    }
    // Runs events and queued work until done() holds, or returns false after 20 seconds of real
    // time. Each turn also moves the manual clock by step, so 100 turns at the default make 100
    // seconds for the code under test. If done() already holds, nothing runs and the clock stays
    // put; if it comes true during a turn, the clock still takes that turn's step.
    bool pump(const std::function<bool()>& done, Clock::Duration step = 1s) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(done, 1ms);
            m_clock->advance(step);
        }
        return true;
    }

    // Declared before the quote desk and the server, so it is destroyed after both; the desk is
    // built from it.
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    // Declared last, so that it is destroyed before the manager it was given even where TearDown
    // did not reset it.
    std::unique_ptr<VQSearchCorrectStockViewController> m_dialog;
};

// The underlying's list opens as wide as its button, and no narrower than its least width, in both
// languages and both dialogs.
TEST_F(WarrantDialogMarketTest, UnderlyingListIsAsWideAsItsButton) {
    for (const bool english : {false, true}) {
        std::optional<test::EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        for (const int type : {VQSearchCorrectStockViewController::kWarrantType,
                               VQSearchCorrectStockViewController::kBullBearType}) {
            m_dialog = std::make_unique<VQSearchCorrectStockViewController>(
                m_manager, std::vector<std::string>{"瑞银"}, nullptr, type);
            m_dialog->addItems({{"E00005", "汇丰控股"}, {"EHSI", "恒生指数"}});
            m_dialog->resize(430, 470);
            m_dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
            QPushButton* button = m_dialog->zichanButton();
            QMenu* menu = button->menu();
            ASSERT_TRUE(menu);
            // value(0) gives null for an empty menu and the cast passes null on, so the assertion
            // below catches both a missing action and one of another kind.
            auto* action = qobject_cast<QWidgetAction*>(menu->actions().value(0));
            ASSERT_TRUE(action);
            QWidget* list = action->defaultWidget();
            // 0 keeps the width the layout gave the button. 120 is below the least width, so the
            // list is expected at 154; 300 is above it, so the list follows the button to 300.
            for (const int width : {0, 120, 300}) {
                SCOPED_TRACE((english ? "en " : "zh ") + std::to_string(type) + " " + std::to_string(width));
                if (width > 0) button->setFixedWidth(width);
                // popup() returns at once, where exec() would block the test until the menu
                // closed.
                menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
                ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
                const int expected = std::max(button->width(), 154);
                EXPECT_EQ(list->width(), expected);
                // The menu may be wider than the list inside it, for instance by its frame, so
                // only a lower bound is checked.
                EXPECT_GE(menu->width(), expected);
                menu->close();
                // Waits until the menu is really gone, so that the next width is tested on a fresh
                // opening.
                EXPECT_TRUE(test::pumpEventsUntil([&] { return !menu->isVisible(); }));
            }
            // Ends the dialog while its language is still in force, before the outer loop moves
            // on.
            m_dialog.reset();
        }
    }
}

// In the panel the page opens it in, the dialog's title strip runs along its top edge, whichever of the two
// dialogs it is: the room the form does not use stays under the buttons, not over the strip.
TEST_F(WarrantDialogMarketTest, TheTitleStripIsAtTheTopOfThePanel) {
    for (const int type : {VQSearchCorrectStockViewController::kWarrantType,
                           VQSearchCorrectStockViewController::kBullBearType}) {
        SCOPED_TRACE(type);
        m_dialog = std::make_unique<VQSearchCorrectStockViewController>(
            m_manager, std::vector<std::string>{"瑞银"}, nullptr, type);
        m_dialog->resize(430, 470);
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
        EXPECT_EQ(m_dialog->windowFrameView()->geometry(), QRect(0, 0, 430, 22));
        // The first control has to start within 40 pixels below the 22-pixel strip, that is above
        // y = 62. Spare height of the 470-pixel panel placed over the form would push it further
        // down.
        EXPECT_LT(m_dialog->zichanButton()->y(), 22 + 40);
        m_dialog.reset();
    }
}

// Follows one search from the untouched form to the bytes the server received, then repeats it
// with two choices changed. Callbacks only count and record, so the dialog is still there for the
// second search after it has asked to be closed.
TEST_F(WarrantDialogMarketTest, UntouchedDialogSendsDefaultsAndClosesOnItsAnswer) {
    m_dialog = std::make_unique<VQSearchCorrectStockViewController>(m_manager,
                                                                    std::vector<std::string>{"瑞银", "法兴"});
    m_dialog->addItems({{"E00005", "汇丰控股"}, {"EHSI", "恒生指数"}});
    // The index is preselected though it is second in the list, the same rule as in the search
    // bar.
    EXPECT_EQ(m_dialog->zichanButton()->text().toStdString(), "HSI  恒生指数");
    int closed = 0;
    int answers = 0;
    std::vector<std::string> found;
    m_dialog->setClose([&closed] { ++closed; });
    m_dialog->setCallBack(
        [&](const std::string& code, const std::string&, const std::vector<std::string>& items) {
            ++answers;
            EXPECT_EQ(code, "EHSI");
            found = items;
        });
    m_dialog->resize(430, 470);
    m_dialog->show();
    test::saveShot(*m_dialog, "warrant-search-dialog");
    EXPECT_EQ(m_dialog->faxingshangButton()->currentText().toStdString(), "所有");
    EXPECT_FALSE(m_dialog->rangeField(WarrantSearchConditions::Range::Moneyness, false)->isEnabled());
    // Letters are refused by the range fields.
    QLineEdit* premium = m_dialog->rangeField(WarrantSearchConditions::Range::Premium, false);
    premium->setFocus();
    QTest::keyClicks(premium, "a1x");
    EXPECT_EQ(premium->text().toStdString(), "1");
    // Emptied again, because the digit left from the typing test would go out as a premium limit
    // and the search would no longer be the default one.
    premium->clear();

    m_dialog->confirmAction();
    // The button is off from the moment the search is sent, before any event is handled, which
    // keeps a second press from sending it again. It comes back on with the answer.
    EXPECT_FALSE(m_dialog->confirmButton()->isEnabled());
    ASSERT_TRUE(pump([&] { return answers > 0; }));
    // Every search the dialog sent has reached the server by now (the one below), so no second answer comes.
    ASSERT_TRUE(test::requestsReachedServer(
        *m_manager, *m_server, [this](const auto& p) { return pump(p, KQGroupManager::kPaceInterval); }));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(m_dialog->confirmButton()->isEnabled());
    EXPECT_EQ(found, localmarket::WarrantDesk::warrantsOf("EHSI"));
    const auto frames = m_server->peer().frames(localmarket::WarrantDesk::kTypeRequest);
    // Exactly one request may have gone out; a repeated one would show here even if its answer was
    // dropped.
    ASSERT_EQ(frames.size(), 1u);
    const Bytes& body = frames.front().body;
    // Bytes 9 to 13 of the body: two characters of two bytes each, closed by a zero byte. The type
    // letter follows directly at 14.
    EXPECT_EQ(test::toHex(Bytes(body.begin() + 9, body.begin() + 14)), "cbf9d3d000");  // 所有
    EXPECT_EQ(body[14], 'W');
    float lower = 0;
    // Copied out byte by byte because offset 27 is not aligned for a float. An empty lower limit
    // is sent as -1000000, a value low enough to exclude nothing, and not as 0.
    std::memcpy(&lower, body.data() + 27, sizeof lower);
    EXPECT_EQ(lower, -1000000.0f);

    // A narrowed search: puts of one issuer.
    m_dialog->rengourenguButton()->setCurrentIndex(2);
    m_dialog->faxingshangButton()->setCurrentIndex(2);
    m_dialog->confirmAction();
    // The count is not reset after the first search, so the second answer is the one that takes it
    // past 1.
    ASSERT_TRUE(pump([&] { return answers > 1; }));
    EXPECT_EQ(found, (std::vector<std::string>{"E15005"}));
}

// The warrant page and its header and list are made with their market-data port; one made without fails at
// once, naming what is missing it.
TEST(WarrantScreensPort, MadeWithoutItsPortAScreenFailsAtOnce) {
    // Each entry pairs the name the failure is expected to carry with a function that makes the
    // object. Construction is put off until the helper calls it, so the helper can observe the
    // failure.
    const std::vector<test::PortlessMaker> makers = {
        {"WarrantFeatureViewController",
         [] { WarrantFeatureViewController page(VQWarrantSearchView::kWarrantType, nullptr); }},
        {"WarrantCorrStockFeed",
         [] { VQWarrantCorrectStockView header(VQWarrantColumns::kWarrantPage, nullptr); }},
        {"WarrantRelatedFeed",
         [] { VQWarrantRelatedStockView list(VQWarrantColumns::kWarrantPage, nullptr); }},
    };
    test::expectEachFailsWithoutItsPort(makers);
}

}  // namespace
}  // namespace kq
