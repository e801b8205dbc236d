/*
 * Runs the stock detail page against a recording data manager and checks what follows a change of
 * security, rights or settings: panel targets, row heights, strip positions, channel openings and
 * closings, and notifications. The fixture resets the shared user, preference and read-mark
 * objects and files a few securities in its own reference tables. The same recording manager goes
 * to the shared request proxy and to the port handed to the page, so traffic by either way lands
 * in one place. A test sets rights and cached reports first, builds a page with showPage, then
 * calls setStock and reads the panels back.
 */
#include "features/stockdetail/ui/StockDetailViewController.h"

#include "RecordingPort.h"
#include "ScreenTest.h"
#include "features/stockdetail/core/RightSetEditor.h"
#include "features/stockdetail/core/StockDetailCardList.h"
#include "features/stockdetail/ui/DetailCardViewController.h"
#include "features/stockdetail/ui/DetailPlaceholderPanel.h"
#include "features/stockdetail/ui/JZVBidAskViewController.h"
#include "features/stockdetail/ui/JZVTickViewController.h"
#include "features/stockdetail/ui/KQVCM_CASViewController.h"
#include "features/stockdetail/ui/StockDetailDataSourceDelegate.h"
#include "features/stockdetail/ui/StockDetailOfIndicatorsViewController.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceView.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceViewController.h"
#include "features/stockdetail/ui/StockDetailOfTickDataViewController.h"
#include "features/stockdetail/ui/StockDetailTableView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQAppHaveRead.h"
#include "foundation/RightSeting.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/AtomicFile.h"
#include "platform/KeyedUnarchiver.h"
#include "support/TestSupport.h"
#include "ui/controls/NSRefreshButton.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

// The mark after a price above its previous close.
const QString kPageRiseArrow = QStringLiteral("\u2B06\uFE0E");

class StockDetailPageTest : public ScreenTest {
protected:
    // The base set-up runs first, and the security table is emptied before the five records go in,
    // so each test starts from the same list. The user and preference singletons outlive a test,
    // which is why they are reset here as well as in TearDown.
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        KQAppHaveRead::resetDefaultReadForTesting();
        // This id becomes the front of the preference file's name: the dialog test reads
        // "7AppUserPreference" back from disk.
        AppUser::defaultUser().setUAPID("7");
        // Real-time rights everywhere unless a test takes them away: no package banner.
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
        AppUser::defaultUser().setUSBMP(false);
        m_tables->securities->clean();
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        // The type character decides which cards a page lists: the 'A' records get the bid/ask
        // ladder, while the 'I' record EHSI loses it and gains ContributionOfStock.
        stock("E00700", 'A', "腾讯控股");
        stock("E00005", 'A', "汇丰控股");
        stock("NAAPL", 'A', "Apple");
        stock("EHSI", 'I', "恒生指数");
        stock("EHSF", 'I', "恒生金融");
    }
    // Pages are locals of the test bodies, so they are gone before this runs. The shared proxy
    // must let go of the manager here, or it would carry this test's recorder into the next one.
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_tables->securities->clean();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        ScreenTest::TearDown();
    }

    // Files one security in the fixture's table. The type is stored twice, as a number and as a
    // one-character string, and the two must agree.
    void stock(const std::string& code, char type, const std::string& name) const {
        auto record = std::make_shared<StockBaseInfor>();
        record->stockCode = code;
        record->stockName = name;
        record->cSecurityType = static_cast<uint8_t>(type);
        record->SecurityType = std::string(1, type);
        m_tables->securities->insertStockBaseInfo(record);
    }
    // Caches a report in the manager without pushing it. The returned object is the one in the
    // cache, so changing it later alters what the next push makes the page show; a second call for
    // the same code replaces the entry.
    std::shared_ptr<ItemReport> report(const std::string& code, float last, float prevClose) {
        auto item = std::make_shared<ItemReport>();
        item->setStockCode(code);
        item->setNominal(last);
        item->setPrevclose(prevClose);
        item->setTime(93512);
        BidAskLadder ladder;
        for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
            // Levels are 0.2 apart on both sides of the last price. With last 352.4, level 0 gets
            // bid 352.2 with quantity 1000 and ask 352.6 with quantity 500; level 1 gets 352.0
            // with 2000 and 352.8 with 1000.
            ladder.bid[i] = last - 0.2f * static_cast<float>(i + 1);
            ladder.ask[i] = last + 0.2f * static_cast<float>(i + 1);
            ladder.BidQunlity[i] = 1000.0f * static_cast<float>(i + 1);
            ladder.AskQunlity[i] = 500.0f * static_cast<float>(i + 1);
        }
        item->setBid_Ask(ladder);
        m_manager->reports[code] = item;
        return item;
    }
    // The user, setting and card defaults in parts are overwritten, so a caller only supplies
    // extras such as darkPoolPanel. Parts come by value, which lets one test build two pages from
    // the same set. With hiddenKline true the row list has no KLineView. The fixed size keeps the
    // geometry checks steady, and the caller owns the page.
    std::unique_ptr<StockDetailViewController> showPage(bool hiddenKline, StockDetailParts parts = {}) {
        parts.user = &AppUser::defaultUser();
        parts.setting = &AppSetting::defaultSetting();
        parts.cardDefaults = &AppSetting::userDefaults();
        auto page = std::make_unique<StockDetailViewController>(hiddenKline, m_port, std::move(parts));
        page->view()->resize(360, 1400);
        page->view()->show();
        return page;
    }
    // Every placeholder of the page writes into the journal.
    void journal(StockDetailViewController& page) {
        // The callback holds the fixture's this pointer, which is valid for as long as any page
        // made in a test body.
        const auto note = [this](const std::string& entry) { m_journal.push_back(entry); };
        for (const char* id : {"KLineView", "TickDataView", "FoundFlow", "FounDistribution",
                               "ContributionOfStock", "RelatedShares", "RelevantAuthorityCard"}) {
            // An id that has no panel, or whose panel is a real controller instead of a
            // placeholder, gives a null cast and is passed over.
            if (auto* panel = dynamic_cast<DetailPlaceholderPanel*>(page.dataSourceDelelegate()->panel(id))) {
                panel->setJournal(note);
            }
        }
    }
    // Row ids in display order, taken from the data source and not from the table widget.
    Strings rowIds(StockDetailViewController& page) { return page.dataSourceDelelegate()->array(); }
    // Writes a picture of the page below the build root, creating the folder when needed. A failed
    // save is recorded as a test failure but does not stop the shots that follow.
    void saveShot(StockDetailViewController& page, const std::string& name) {
        const auto shots = kq::test::buildRoot() / KQ_STOCKDETAIL_SCREENSHOTS;
        std::filesystem::create_directories(shots);
        const QImage image = page.view()->grab().toImage();
        EXPECT_TRUE(image.save(QString::fromStdString((shots / name).string())));
    }

    // The port's tables, the test's own: its securities are filed here.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    // Holds the cached reports by code, keeps the requests sent as text lines in sent, and passes
    // pushes on through deliver.
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();

    // Must stay declared after m_tables and m_manager: members are initialised in declaration
    // order, and this initialiser reads both.
    std::shared_ptr<MarketDataPort> m_port =
        std::make_shared<RecordingPort>(m_manager, *m_tables->securities);
    // One entry per retargeted placeholder, in call order, as panel id, space, code.
    Strings m_journal;
};

// Placeholders report through the journal, which proves both the count and the order of calls; the
// real controllers are asked for the code they hold. Both are needed, since a real controller
// leaves no journal entry.
TEST_F(StockDetailPageTest, SwitchingStockRetargetsEveryPanelOnceInOrder) {
    auto page = showPage(false);
    journal(*page);
    page->setStock("E00700");
    EXPECT_EQ(m_journal, (Strings{"KLineView E00700"}));
    EXPECT_EQ(page->vcmPanel()->strip().mStockCode(), "E00700");
    for (const char* id : {"FoundFlow", "FounDistribution"}) {
        auto* card = dynamic_cast<DetailCardViewController*>(page->dataSourceDelelegate()->panel(id));
        ASSERT_NE(card, nullptr) << id;
        EXPECT_EQ(card->card().mStockCode(), "E00700") << id;
    }
    EXPECT_EQ(page->indicatorsPanel()->mStockCode(), "E00700");
    EXPECT_EQ(page->quoteHeader()->stockCode(), "E00700");
    EXPECT_EQ(page->dataSourceDelelegate()->mStockDetailOfBuySellViewController()->stockCode(), "E00700");
    auto* ticks = dynamic_cast<StockDetailOfTickDataViewController*>(
        page->dataSourceDelelegate()->panel("TickDataView"));
    ASSERT_NE(ticks, nullptr);
    EXPECT_EQ(ticks->mStockCode(), "E00700");
    EXPECT_EQ(ticks->m_TickDataViewC()->stockCode(), "E00700");
    m_journal.clear();
    // Setting the same code again must not reach the chart placeholder a second time.
    page->setStock("E00700");
    EXPECT_TRUE(m_journal.empty());
    // Going from a stock to an index changes the card list as well as the code, so this covers
    // cards that stay (FoundFlow), arrive (ContributionOfStock) and leave (the ladder).
    page->setStock("EHSI");
    EXPECT_EQ(m_journal, (Strings{"KLineView EHSI"}));
    EXPECT_EQ(page->vcmPanel()->strip().mStockCode(), "EHSI");
    EXPECT_EQ(
        dynamic_cast<DetailCardViewController*>(page->dataSourceDelelegate()->panel("ContributionOfStock"))
            ->card()
            .mStockCode(),
        "EHSI");
    EXPECT_EQ(dynamic_cast<DetailCardViewController*>(page->dataSourceDelelegate()->panel("FoundFlow"))
                  ->card()
                  .mStockCode(),
              "EHSI");
    EXPECT_EQ(page->indicatorsPanel()->mStockCode(), "EHSI");
    // The ladder left the list and heard nothing of the index.
    EXPECT_EQ(page->dataSourceDelelegate()->mStockDetailOfBuySellViewController()->stockCode(), "E00700");
}

// The page's own refresh spins its quote header's refresh button while the header is on screen.
TEST_F(StockDetailPageTest, ThePagesRefreshSpinsTheQuoteHeadersRefreshButton) {
    auto page = showPage(false);
    NSRefreshButton* button = page->quoteHeader()->nominalPriceView()->refreshButton();
    // Checked before the refresh so that the spinning seen afterwards can only come from
    // refreshViewController.
    EXPECT_FALSE(button->isAnimating());
    page->refreshViewController();
    EXPECT_TRUE(button->isAnimating());
}

TEST_F(StockDetailPageTest, RowHeightsFollowTheCardsAndAChangeResizesOnlyThatRow) {
    auto page = showPage(false);
    page->setStock("E00700");
    auto* table = page->tableview();
    // Stops the test here if the count differs, because the loops below dereference rows 0 to 4.
    ASSERT_EQ(table->numberOfRows(), 5);
    std::vector<int> heights;
    for (int row = 0; row < 5; ++row) {
        heights.push_back(table->rowView(row)->height());
    }
    // In row order: KLineView 250, BuySellView 140, TickDataView 220, FoundFlow 244,
    // FounDistribution 416.
    EXPECT_EQ(heights, (std::vector<int>{250, 140, 220, 244, 416}));
    // The widget pointers are kept to show that a height change reuses the row views and does not
    // rebuild the table.
    std::vector<QWidget*> views;
    std::vector<QRect> before;
    for (int row = 0; row < 5; ++row) {
        views.push_back(table->rowView(row));
        before.push_back(table->rowView(row)->geometry());
    }
    // Asking for ten levels takes the ladder row from 140 to 240. Row 0 keeps its whole geometry,
    // and row 2 moves down by those 100 points.
    page->dataSourceDelelegate()->mStockDetailOfBuySellViewController()->setWantedLevels(10);
    EXPECT_EQ(table->rowView(1)->height(), 240);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(table->rowView(row), views[static_cast<size_t>(row)]);
        // Rows below the ladder shift, so only their size is compared here; positions are checked
        // separately after the loop.
        if (row != 1) {
            EXPECT_EQ(table->rowView(row)->size(), before[static_cast<size_t>(row)].size()) << row;
        }
    }
    EXPECT_EQ(table->rowView(0)->geometry(), before[0]);
    EXPECT_EQ(table->rowView(2)->y(), before[2].y() + 100);
}

// The cards of a newly shown security start at their top; a refresh of the same one keeps the place.
TEST_F(StockDetailPageTest, AnotherSecurityShowsItsCardsFromTheTop) {
    auto page = showPage(false);
    // The five cards add up to 1270 points, so a 700-point page has to scroll; at the usual 1400
    // there might be nothing to scroll.
    page->view()->resize(360, 700);
    page->setStock("E00700");
    QScrollBar* scroll = page->tableview()->verticalScrollBar();
    // The scroll range is set by layout, which may need turns of the event loop. setValue clamps
    // to the maximum, so setting 200 too early would leave a smaller value.
    ASSERT_TRUE(QTest::qWaitFor([scroll] { return scroll->maximum() > 200; }));
    scroll->setValue(200);
    page->setStock("E00700");
    EXPECT_EQ(scroll->value(), 200);
    page->setStock("E00005");
    EXPECT_EQ(scroll->value(), 0);
}

TEST_F(StockDetailPageTest, LayoutOfTheHeaderAndCollapsedStrips) {
    auto page = showPage(true);
    page->setStock("NAAPL");
    // The header is 110 points high for the US stock and 90 for the Hong Kong one, so the switch
    // below also proves that the strips move up with it.
    EXPECT_EQ(page->currentPriceView()->height(), 110);
    EXPECT_EQ(rowIds(*page), (Strings{"BuySellView", "TickDataView", "FoundFlow", "FounDistribution"}));
    page->setStock("E00700");
    EXPECT_EQ(page->currentPriceView()->height(), 90);
    const QRect indicators = page->indicatorsView()->geometry();
    // The strip starts right under the 90-point header. That holds only without the package
    // banner, which the rights given in SetUp keep away.
    EXPECT_EQ(indicators.top(), 90);
    EXPECT_EQ(indicators.height(), 161);
    // The quick-trade bar's 25 points share a border with the strip above; the two collapsed strips each
    // shift the next one up by a point.
    EXPECT_EQ(page->fastTransactionView()->height(), 25);
    // QRect::bottom() is top + height - 1, here 90 + 161 - 1 = 250, and adding 1 gives the first
    // free line, 251. Taking off 2 for the collapsed strips, adding the 25-point bar and taking
    // off 2 for shared borders puts the table at 272.
    EXPECT_EQ(page->tableview()->y(), indicators.bottom() + 1 - 2 + 25 - 2);
}

// Both pages are alive when the notification goes out. The one with the chart in its list follows
// it; the one made with hiddenKline keeps its empty code.
TEST_F(StockDetailPageTest, StockSwitchNotificationOnlyForPagesBesideNoChart) {
    auto listPage = showPage(false);
    auto panePage = showPage(true);
    NotificationCenter::defaultCenter().post(std::string(StockDetailViewController::kNotificationChangeStock),
                                             nullptr, {{"stock", "E00005"}});
    EXPECT_EQ(listPage->quoteHeader()->stockCode(), "E00005");
    EXPECT_EQ(panePage->quoteHeader()->stockCode(), "");
    // A post that carries no "stock" entry must leave the shown security alone.
    NotificationCenter::defaultCenter().post(
        std::string(StockDetailViewController::kNotificationChangeStock));
    EXPECT_EQ(listPage->quoteHeader()->stockCode(), "E00005");
}

// The editor is never handed the pages. They follow because the setting is shared, so an edit made
// for one security also changes the page that shows another.
TEST_F(StockDetailPageTest, DialogEditsSaveTheFileAndRebuildEveryOpenPage) {
    auto first = showPage(false);
    auto second = showPage(true);
    first->setStock("E00700");
    second->setStock("E00005");
    RightSetEditor editor(4, m_tables->securities->searchStockByCode("E00700"), false);
    // The index counts the editor's rows from 0: KLineView, BuySellView, TickDataView, then
    // FoundFlow at 3.
    editor.cellButionAction(3, true);  // money flow hidden
    EXPECT_EQ(rowIds(*first), (Strings{"KLineView", "BuySellView", "TickDataView", "FounDistribution"}));
    EXPECT_EQ(rowIds(*second), (Strings{"BuySellView", "TickDataView", "FounDistribution"}));
    EXPECT_EQ(first->tableview()->numberOfRows(), 4);

    // This moves a row and does not swap two: the ticks go to the front, and the chart and ladder
    // each slide down one place. A swap would have put the ladder ahead of the chart.
    editor.exChangeOne(2, 0);  // ticks first
    EXPECT_EQ(rowIds(*first), (Strings{"TickDataView", "KLineView", "BuySellView", "FounDistribution"}));
    // Brings back the default order and the hidden money-flow card in one call.
    editor.backMoren();
    EXPECT_EQ(rowIds(*first),
              (Strings{"KLineView", "BuySellView", "TickDataView", "FoundFlow", "FounDistribution"}));

    // Nothing here asks for a save, so finding the restored setting on disk shows that the edits
    // themselves write the file. Decoding it again avoids trusting the copy in memory.
    const auto data =
        AtomicFile::readAll(m_dir / "data" / "kqterminal" / "AppUserPreference" / "7AppUserPreference");
    ASSERT_TRUE(data);
    const auto coder = KeyedUnarchiver::fromData(*data);
    ASSERT_TRUE(coder);
    const auto stored = coder->decodeObjectOfClass<RightSeting>("individualRightSetting");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->liuxiang());
    EXPECT_EQ(stored->sort(),
              (Strings{"KLineView", "BuySellView", "TickDataView", "FoundFlow", "FounDistribution"}));
}

TEST_F(StockDetailPageTest, UsHiddenChartDialogKeepsTheChartFirstInTheStoredOrder) {
    auto page = showPage(true);
    page->setStock("NAAPL");
    RightSetEditor editor(8, m_tables->securities->searchStockByCode("NAAPL"), true);
    // The chart is left out of this editor's rows, so four remain and 3 is the last valid index
    // for the move below.
    ASSERT_EQ(editor.dataArray().size(), 4u);
    editor.exChangeOne(3, 0);
    // Indexes refer to the four listed rows: moving 3 to 0 brings FounDistribution to the front.
    // The stored order still has KLineView ahead of it, so hiding the chart here does not cost it
    // its place.
    EXPECT_EQ(rowIds(*page), (Strings{"FounDistribution", "BuySellView", "TickDataView", "FoundFlow"}));
    EXPECT_EQ(AppUserPreference::defaultPreference()->individualRightSetting()->sort()->front(), "KLineView");
}

// The reports are cached before the page exists, so setStock alone has to bring up the price, with
// no push.
TEST_F(StockDetailPageTest, HeaderAndLadderShowTheLiveReportOfTheirCodeOnly) {
    report("E00700", 352.4f, 350.0f);
    report("E00005", 60.0f, 61.0f);
    auto page = showPage(false);
    page->setStock("E00700");
    auto* header = page->quoteHeader()->nominalPriceView();
    // 352.4 against a previous close of 350 is a rise: two decimals, the arrow and the "rise"
    // colour.
    EXPECT_EQ(header->priceText(), QString("352.40") + kPageRiseArrow);
    EXPECT_EQ(header->priceColorKey(), "rise");
    EXPECT_EQ(header->nameText(), QString::fromUtf8("腾讯控股"));
    EXPECT_EQ(header->codeText(), "00700.HK");
    auto* ladder = page->dataSourceDelelegate()->mStockDetailOfBuySellViewController();
    // Level 0 of the cached ladder, 352.4 - 0.2. A tolerant comparison is used because the float
    // subtraction need not land exactly on 352.2.
    EXPECT_FLOAT_EQ(ladder->bidAskView()->ladder().bid[0], 352.2f);
    // One channel-8 opening each for the header, the ladder, the tick list and the two money-flow cards.
    EXPECT_EQ(std::count(m_manager->sent.begin(), m_manager->sent.end(), "channel E00700 1 8"), 5);

    // A push for another code changes nothing; one for the code shows the cached report.
    m_manager->reports["E00700"]->setNominal(353.0f);
    auto other = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
    other->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
    other->setItemCode("E00005");
    m_manager->deliver(other);
    // The cached price is already 353, so the old text proves that the foreign push did not even
    // cause a redraw from the cache.
    EXPECT_EQ(header->priceText(), QString("352.40") + kPageRiseArrow);
    // The push is given a type and a code but no price, so the 353.00 shown next has to come from
    // the cached report.
    auto own = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
    own->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
    own->setItemCode("E00700");
    m_manager->deliver(own);
    EXPECT_EQ(header->priceText(), QString("353.00") + kPageRiseArrow);

    // Emptied so that the count below covers only what the switch to the other stock sends.
    m_manager->sent.clear();
    page->setStock("E00005");
    // The five openers close; the auction strip, which opened nothing, closes nothing: a close from a sender
    // that holds nothing still goes out once nobody holds the channel, a second close at the server.
    EXPECT_EQ(std::count(m_manager->sent.begin(), m_manager->sent.end(), "channel E00700 0 8"), 5);
    // 60 is below the previous close of 61.
    EXPECT_EQ(header->priceColorKey(), "fall");
}

// Rights are lowered before the page is made, then changed one at a time, so each step shows which
// input the offer depends on.
TEST_F(StockDetailPageTest, PackageBannerFollowsTheRightsAndTheSecurity) {
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
    AppUser::defaultUser().setApplyPkgForFreeOver(false);
    AppUser::defaultUser().setUSBMP(true);
    auto page = showPage(false);
    page->setStock("E00700");
    EXPECT_TRUE(page->showApplyView());
    EXPECT_EQ(page->packageOffer(), StockDetailViewController::PackageOffer::applyHK);
    // The banner pushes the header down by 25 points; without an offer the header returns to 0.
    EXPECT_EQ(page->currentPriceView()->y(), 25);
    AppUser::defaultUser().setApplyPkgForFreeOver(true);
    // The security stays the same here, so setStock is not the trigger; authorityChanged makes the
    // page work out its offer again.
    page->authorityChanged();
    EXPECT_EQ(page->packageOffer(), StockDetailViewController::PackageOffer::buyHK);
    page->setStock("NAAPL");
    EXPECT_EQ(page->packageOffer(), StockDetailViewController::PackageOffer::buyUS);
    EXPECT_EQ(page->currentPriceView()->y(), 25);
    // Added only for this test: a code that starts with neither E nor N, for which no package is
    // offered even though the Hong Kong rights are still delayed.
    stock("A000001", 'A', "平安银行");
    page->setStock("A000001");
    EXPECT_FALSE(page->showApplyView());
    EXPECT_EQ(page->currentPriceView()->y(), 0);
    // The US flag is still set at this point, so the missing banner shows that it has no bearing
    // on a Hong Kong stock.
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    page->setStock("E00005");
    EXPECT_FALSE(page->showApplyView());
}

TEST_F(StockDetailPageTest, GreyMarketVenueRowsMoveTheStripsBelowThem) {
    auto page = showPage(false);
    // Each venue's value is its own code, made from the stock code and the letter, such as
    // "E00700B". NAAPL gets an empty list, which stands for no venue rows.
    page->setDarkPoolVenues([](const std::string& code) {
        std::vector<KQNameValueObject> venues;
        if (code == "E00700" || code == "E00005") {
            for (const char* venue : {"A", "B", "C"}) {
                venues.push_back(KQNameValueObject::objectWithName(venue, code + venue));
            }
        }
        return venues;
    });
    page->setStock("E00700");
    const int indicatorsBottom = page->indicatorsView()->geometry().bottom() + 1;
    EXPECT_EQ(page->showDarkPoolView(), 3);
    // Three rows of 24 points each make the 72.
    EXPECT_EQ(page->stockDetailOf_AH_View()->y(), indicatorsBottom + 72);
    // The first row overlaps the strip above by one point, and the third sits two rows, 48 points,
    // further down.
    EXPECT_EQ(page->darkPoolRow(0)->panelView()->y(), indicatorsBottom - 1);
    EXPECT_EQ(page->darkPoolRow(2)->panelView()->y(), indicatorsBottom - 1 + 48);
    EXPECT_EQ(dynamic_cast<DetailPlaceholderPanel&>(*page->darkPoolRow(1)).stockCode(), "E00700B");
    page->setStock("E00005");
    // The number of rows is unchanged between these two stocks, so the rows must take new codes
    // even when none is added or removed.
    EXPECT_EQ(dynamic_cast<DetailPlaceholderPanel&>(*page->darkPoolRow(1)).stockCode(), "E00005B");
    EXPECT_EQ(page->showDarkPoolView(), 3);
    page->setStock("NAAPL");
    EXPECT_EQ(page->showDarkPoolView(), 0);
    // bottom() is the strip's last line, so with no venue rows the next strip overlaps it by one
    // point.
    EXPECT_EQ(page->stockDetailOf_AH_View()->y(), page->indicatorsView()->geometry().bottom());
}

// The page and its panels follow the user and the settings they are handed: a page made without either
// says so at once.
TEST_F(StockDetailPageTest, APageWithoutTheUserOrTheSettingsFailsAtOnce) {
    StockDetailParts parts;
    parts.cardDefaults = &AppSetting::userDefaults();
    parts.setting = &AppSetting::defaultSetting();
    // The constructor is called directly because showPage would fill in the user and the setting.
    // Passing parts as an lvalue leaves it usable for the second attempt.
    EXPECT_THROW(StockDetailViewController(false, m_port, parts), std::invalid_argument);
    // The user is supplied now, so the second exception can only be due to the missing setting.
    parts.user = &AppUser::defaultUser();
    parts.setting = nullptr;
    EXPECT_THROW(StockDetailViewController(false, m_port, parts), std::invalid_argument);
}

TEST_F(StockDetailPageTest, AVenueRowClickGoesToTheHostOrThePageItself) {
    std::vector<std::function<void(const std::string&)>> showCodes;
    StockDetailParts parts;
    // The factory keeps the callback each row is given, so the test can act as a click by calling
    // it. showCodes is declared before the pages and therefore outlives them.
    parts.darkPoolPanel = [&showCodes](std::function<void(const std::string&)> show) {
        showCodes.push_back(std::move(show));
        return std::make_unique<DetailPlaceholderPanel>("DarkPool",
                                                        StockDetailViewController::kDarkPoolRowHeight);
    };
    const auto venues = [](const std::string& code) {
        return std::vector<KQNameValueObject>{KQNameValueObject::objectWithName("A", code + "A")};
    };
    std::vector<std::string> announced;
    // Listens for the stock-change notification to prove that neither page broadcasts a venue
    // click; a post without a "stock" entry is ignored.
    const auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(StockDetailViewController::kNotificationChangeStock), [&](const Notification& note) {
            if (const auto stock = note.userInfo.find("stock"); stock != note.userInfo.end())
                announced.push_back(stock->get<std::string>());
        });

    // The main stock screen's pane hands the venue to its host and keeps its own stock.
    auto pane = showPage(true, parts);
    std::vector<std::string> opened;
    pane->setOpenInMainScreen([&](const std::string& code) { opened.push_back(code); });
    pane->setDarkPoolVenues(venues);
    pane->setStock("E00700");
    // One venue means one row and one callback. The check also guards back() on an empty vector.
    ASSERT_EQ(showCodes.size(), 1u);
    showCodes.back()("E00700A");
    EXPECT_EQ(opened, (Strings{"E00700A"}));
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(pane->quoteHeader()->stockCode(), "E00700");
    // Destroys the pane before the next page is built. Its callback stays in showCodes, so the
    // count below is 2 and only back() may be called from then on.
    pane.reset();

    // Any other page shows it itself, telling no other page.
    auto page = showPage(false, parts);
    page->setDarkPoolVenues(venues);
    page->setStock("E00005");
    ASSERT_EQ(showCodes.size(), 2u);
    showCodes.back()("E00005A");
    EXPECT_TRUE(announced.empty());
    // With no host handler set, the page takes the venue code as its own stock, though no security
    // is filed under "E00005A".
    EXPECT_EQ(page->quoteHeader()->stockCode(), "E00005A");
}

TEST_F(StockDetailPageTest, Screenshots) {
    report("E00700", 352.4f, 350.0f);
    report("NAAPL", 190.25f, 191.0f);
    report("EHSI", 16850.0f, 16790.0f);
    for (const auto& [code, file] : std::vector<std::pair<std::string, std::string>>{
             {"E00700", "page-hk-stock.png"}, {"NAAPL", "page-us-stock.png"}, {"EHSI", "page-index.png"}}) {
        // A new page for each security, so that nothing drawn for the previous one can show up in
        // the next picture.
        auto page = showPage(false);
        page->setStock(code);
        // Lets pending layout and paint events run before the page is grabbed.
        QApplication::processEvents();
        // The page drew the security it was given, not a blank or an earlier one.
        EXPECT_EQ(page->quoteHeader()->stockCode(), code);
        const QImage image = page->view()->grab().toImage();
        ASSERT_FALSE(image.isNull()) << code;
        std::set<QRgb> colours;
        // Every seventh pixel in both directions is enough to tell a drawn page from a blank one,
        // which would show only one or two colours.
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                colours.insert(image.pixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), 2u) << code;
        saveShot(*page, file);
    }
}

}  // namespace
}  // namespace kq::test
