/*
 * Checks the older bid and ask ladder at three depths: the card, which fetches and follows a
 * security through the port, the view, which is handed quotes directly, and single row cells.
 * Requests are recorded as text by the data manager, and pushes are played back through it. The
 * chosen number of levels is shared state: it lives in the user's preference and is announced on
 * the default notification centre, so one view's click affects the others. Timed behaviour runs on
 * a manual clock that the tests advance.
 */
#include "features/stockdetail/ui/JZVBidAskCell.h"
#include "features/stockdetail/ui/StockDetailOfBuySellTableCell.h"
#include "features/stockdetail/ui/StockDetailOfBuySellView.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewChooseDController.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewChooseDView.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewController.h"
#include "features/stockdetail/ui/StockDetailOfIndicatorsView.h"
#include "features/stockdetail/ui/StockDetailOfIndicatorsViewController.h"

#include "RecordingPort.h"
#include "ScreenTest.h"
#include "features/stockdetail/core/DetailQuote.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/RightSeting.h"
#include "foundation/Rightdangwei.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;
using Cell = StockDetailOfBuySellTableCell;

// The older ladder card, view, rows and chooser on the test skin, over a recording data manager whose
// reports the tests fill. The user "7" keeps preferences in the test's XDG tree.
class OlderLadderTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Installed before a view is built, so that flashes and delayed closes wait for advance()
        // and not for real time.
        OwnerTimers::setClock(m_clock);
        registerQuoteMessages();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
        // The table is emptied and filled with one security for each case the tests tell apart:
        // Hong Kong stocks, a Hong Kong future, a US stock, a mainland stock and EHSI, which gets
        // no levels.
        m_tables->securities->clean();
        for (const auto& [code, type] : std::vector<std::pair<std::string, char>>{{"E00700", 'A'},
                                                                                  {"E00005", 'A'},
                                                                                  {"EHSI", 'I'},
                                                                                  {"EHSIF4", 'F'},
                                                                                  {"NAAPL", 'A'},
                                                                                  {"B600000", 'A'}}) {
            auto record = std::make_shared<StockBaseInfor>();
            record->stockCode = code;
            record->cSecurityType = static_cast<uint8_t>(type);
            record->SecurityType = std::string(1, type);
            m_tables->securities->insertStockBaseInfo(record);
        }
        // The proxy is shared by the whole process, so TearDown has to take this test's manager
        // out again.
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        // Collects the level number carried by each change notification, in order of posting, for
        // the tests to compare with what was stored.
        m_token = NotificationCenter::defaultCenter().addObserver(
            std::string(StockDetailOfBuySellView::kDangweiChangeNotification),
            [this](const Notification& note) {
                m_posted.push_back(note.userInfo.value("object", std::string()));
            });
    }
    void TearDown() override {
        // The observer goes first, so that nothing done by the later resets can reach m_posted.
        m_token = {};
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_tables->securities->clean();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // A report of `code` whose ten levels carry the given volumes and broker counts on both sides.
    std::shared_ptr<ItemReport> report(const std::string& code, float bidVolume, float askVolume,
                                       int16_t brokers = 3) {
        auto item = std::make_shared<ItemReport>();
        item->setStockCode(code);
        item->setPrevclose(10.0f);
        item->setNominal(10.0f);
        BidAskLadder ladder;
        // Prices step away from 10 by 0.01: level 0 has bid 9.99 and ask 10.01, level 9 has bid
        // 9.90 and ask 10.10. A side's volume is the same on all its levels, so the buy share is
        // simply bid / (bid + ask).
        for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
            ladder.bid[i] = 10.0f - 0.01f * static_cast<float>(i + 1);
            ladder.ask[i] = 10.0f + 0.01f * static_cast<float>(i + 1);
            ladder.BidQunlity[i] = bidVolume;
            ladder.AskQunlity[i] = askVolume;
            ladder.BidBrokerSize[i] = brokers;
            ladder.AskBrokerSize[i] = brokers;
        }
        item->setBid_Ask(ladder);
        return item;
    }
    // The report reaches the card as the manager hands on a quote push of its code.
    void push(const std::shared_ptr<ItemReport>& item) {
        // The report is filed before the frame is delivered, because the frame is given just a
        // type and a code; the figures have to be looked up in the manager.
        m_manager->reports[item->stockCode()] = item;
        auto frame = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
        frame->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
        frame->setItemCode(item->stockCode());
        m_manager->deliver(frame);
    }
    std::unique_ptr<StockDetailOfBuySellViewController> card(const std::string& code) {
        auto ladder = std::make_unique<StockDetailOfBuySellViewController>(m_port, AppUser::defaultUser(),
                                                                           AppSetting::defaultSetting());
        ladder->view()->resize(300, 260);
        // The card is on screen before it gets its security, so tests that use this helper see the
        // requests of a visible card.
        ladder->view()->show();
        ladder->onItemChangeWithStockCode(code);
        return ladder;
    }
    // The view is given no port. It has no rows to check until a test hands it a quote through
    // showL5L1L10Data.
    std::unique_ptr<StockDetailOfBuySellView> view(const std::string& code, int32_t type) {
        auto ladder =
            std::make_unique<StockDetailOfBuySellView>(AppUser::defaultUser(), AppSetting::defaultSetting());
        ladder->resize(300, 260);
        ladder->show();
        ladder->changeStockItem(code, type);
        return ladder;
    }
    static std::shared_ptr<const DetailQuote> quote(const ItemReport& item) {
        return DetailQuote::of(item.report());
    }
    // Gives 0 when there is no preference, no setting or no level choice yet, so 0 in a test means
    // that nothing has been stored.
    static int32_t storedChoice() {
        const auto preference = AppUserPreference::defaultPreference();
        const auto settings = preference ? preference->individualRightSetting() : nullptr;
        return settings && settings->rightdangwei() ? settings->rightdangwei()->nowDangwei() : 0;
    }
    // A picture that cannot be saved fails the test. The folder is made first, as a new build tree
    // may not have it.
    void saveShot(QWidget& widget, const std::string& name) {
        const auto shots = kq::test::buildRoot() / KQ_STOCKDETAIL_SCREENSHOTS;
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(widget.grab().toImage().save(QString::fromStdString((shots / name).string())));
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    // The port's tables, the test's own: its securities are filed here.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    // Built from m_manager and m_tables, so it must stay declared after both: members are
    // initialised in the order of declaration.
    std::shared_ptr<MarketDataPort> m_port =
        std::make_shared<RecordingPort>(m_manager, *m_tables->securities);
    ObserverToken m_token;
    Strings m_posted;
};

TEST_F(OlderLadderTest, CardHeightFollowsTheLevelsInForce) {
    StockDetailOfBuySellViewController ladder(m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
    // The height is 40 plus 20 for each level: none gives 40, one gives 60, five give 140 and ten
    // give 240.
    EXPECT_EQ(ladder.high(), 40);
    int heard = 0;
    ladder.setHighObserver([&] { ++heard; });
    ladder.view()->resize(300, 260);
    ladder.view()->show();
    ladder.onItemChangeWithStockCode("E00700");
    EXPECT_EQ(ladder.high(), 140);
    QTest::mouseClick(ladder.mStockDetailOfBuySellView()->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(ladder.high(), 240);
    // The click above chose ten levels, yet a US stock has one, so the height falls to 40 + 20.
    ladder.onItemChangeWithStockCode("NAAPL");
    EXPECT_EQ(ladder.high(), 60);
    ladder.onItemChangeWithStockCode("EHSI");
    EXPECT_EQ(ladder.high(), 40);
    // One call for each change of height: to 140, 240, 60 and back to 40.
    EXPECT_EQ(heard, 4);
}

TEST_F(OlderLadderTest, CardFetchesFollowsAndSwitchesItsSecurity) {
    auto ladder = card("E00700");
    // The full report's requests, then the ten-level channel.
    ASSERT_GE(m_manager->sent.size(), 2u);
    EXPECT_EQ(m_manager->sent.front(), "11032 E00700");
    // In the recorded text the figure after the code is 1 when the channel is opened and 0 when it
    // is closed.
    EXPECT_EQ(m_manager->sent.back(), "channel E00700 1 8");
    push(report("E00700", 12.5f, 10));
    EXPECT_EQ(ladder->mStockDetailOfBuySellView()->numberOfRows(), 5);
    // Hong Kong volumes are shown times 100, so 12.5 reads "1250". The mainland stock below shows
    // the same 12.5 without the factor and without its fraction, as "12".
    EXPECT_EQ(ladder->mStockDetailOfBuySellView()->cell(0, true)->volumeText(), "1250");

    // A push of another code changes nothing; the same code again changes nothing either.
    push(report("E00005", 1, 1));
    EXPECT_EQ(ladder->mStockDetailOfBuySellView()->cell(0, true)->volumeText(), "1250");
    // Emptying the record makes the next check cover just the repeated code.
    m_manager->sent.clear();
    ladder->onItemChangeWithStockCode("E00700");
    EXPECT_TRUE(m_manager->sent.empty());

    // Another code closes the old channel, empties the rows and fetches the new one.
    ladder->onItemChangeWithStockCode("B600000");
    ASSERT_GE(m_manager->sent.size(), 2u);
    // The close of the old channel has to be the first thing sent and the opening of the new one
    // the last, with the fetches in between.
    EXPECT_EQ(m_manager->sent.front(), "channel E00700 0 8");
    EXPECT_EQ(m_manager->sent.back(), "channel B600000 1 8");
    EXPECT_EQ(ladder->mStockDetailOfBuySellView()->numberOfRows(), 0);
    push(report("B600000", 12.5f, 10));
    EXPECT_EQ(ladder->mStockDetailOfBuySellView()->cell(0, true)->volumeText(), "12");
}

TEST_F(OlderLadderTest, ForbiddenSecurityShowsNothingAndAQuickHideKeepsTheChannel) {
    // The right is withdrawn before the card is made, so the card must refuse at its first
    // security: it sends no request and ignores the push that follows.
    AppUser::defaultUser().setUSBMP(true);  // no US data: rule 0
    auto us = card("NAAPL");
    EXPECT_FALSE(us->isShowData());
    EXPECT_TRUE(m_manager->sent.empty());
    push(report("NAAPL", 5, 5));
    EXPECT_EQ(us->mStockDetailOfBuySellView()->numberOfRows(), 0);

    auto ladder = card("E00700");
    m_manager->sent.clear();
    ladder->view()->hide();
    // The view is back after 150 ms. The further 300 ms give a close left pending by the hide time
    // to fire, and none may be sent.
    m_clock->advance(std::chrono::milliseconds(150));
    ladder->view()->show();
    m_clock->advance(std::chrono::milliseconds(300));
    EXPECT_TRUE(m_manager->sent.empty());
    // Unlike hiding the view, this call closes the channel at once, with no advance of the clock.
    ladder->_viewWillDisappear();
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00700 0 8"}));
    // The US card is still alive here too, so the zero also shows that it never left a
    // subscription behind.
    EXPECT_EQ(m_manager->subscriberCount(), 0u);
}

TEST_F(OlderLadderTest, LevelButtonStepsStoresAndTellsTheOtherCards) {
    auto ladder = view("E00700", 4);
    ladder->showL5L1L10Data(quote(*report("E00700", 10, 10)), 4);
    Strings rows;
    Strings stored;
    // With nothing stored the ladder starts at five levels, and the clicks go round from 5 to 10
    // to 1 and back to 5. Rows, stored number and posted number must agree after each click.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(ladder->chooseButton(), Qt::LeftButton);
        rows.push_back(std::to_string(ladder->numberOfRows()));
        stored.push_back(std::to_string(storedChoice()));
    }
    EXPECT_EQ(rows, (Strings{"10", "1", "5"}));
    EXPECT_EQ(stored, (Strings{"10", "1", "5"}));
    EXPECT_EQ(m_posted, (Strings{"10", "1", "5"}));
    EXPECT_EQ(ladder->chooseButtonImage(), "档位5");
}

TEST_F(OlderLadderTest, FixedLevelTypesStoreTheirOwnCount) {
    // A Hong Kong future offers the choice but has five levels: the click stores five again.
    auto future = view("EHSIF4", 9);
    QTest::mouseClick(future->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(storedChoice(), 5);
    EXPECT_EQ(future->chooseButtonImage(), "档位5");
    // The post carries the next step of the button, ten, while the stored number is the future's
    // own five.
    EXPECT_EQ(m_posted, (Strings{"10"}));

    // A US stock stores its one level for every type, and tells nobody.
    auto us = view("NAAPL", 8);
    QTest::mouseClick(us->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(storedChoice(), 1);
    EXPECT_EQ(m_posted.size(), 1u);
    // The choice is one number for all security types, so the 1 stored by the US view now limits a
    // Hong Kong stock to one row.
    auto hongKong = view("E00700", 4);
    hongKong->showL5L1L10Data(quote(*report("E00700", 10, 10)), 4);
    EXPECT_EQ(hongKong->numberOfRows(), 1);

    // A stored ten shows one row on a US stock, the button on ten.
    us->saveDangweiWithD(10);
    hongKong->saveDangweiWithD(10);
    EXPECT_EQ(storedChoice(), 10);
    us->showL5L1L10Data(quote(*report("NAAPL", 10, 10)), 8);
    EXPECT_EQ(us->numberOfRows(), 1);
    // Rows and button answer to different things: the market caps the rows at one, while the image
    // follows the stored ten.
    EXPECT_EQ(us->chooseButtonImage(), "档位10");
}

TEST_F(OlderLadderTest, RecordsWithoutVolumeAndDelayedQuotesKeepTheirRules) {
    auto ladder = view("E00700", 4);
    ladder->showL5L1L10Data(quote(*report("E00700", 30, 10)), 4);
    ASSERT_EQ(ladder->numberOfRows(), 5);
    // The share is 30 / (30 + 10).
    EXPECT_FLOAT_EQ(ladder->percentView()->buyShare(), 0.75f);
    // A record whose volumes are all zero is passed over, so the rows and the share of the record
    // before it stay on show.
    ladder->showL5L1L10Data(quote(*report("E00700", 0, 0)), 4);
    EXPECT_EQ(ladder->numberOfRows(), 5);
    EXPECT_EQ(ladder->cell(0, true)->volumeText(), "3000");
    EXPECT_FLOAT_EQ(ladder->percentView()->buyShare(), 0.75f);

    // Delayed Hong Kong quotes: the best level's price only, unless the record is of the grey market.
    Cell::Rights delayed = Cell::defaultRights(AppUser::defaultUser());
    // Only the Hong Kong authority is replaced; the other rights stay those of the default user.
    delayed.hkAuthority = [] { return AppUser::kHkAuthorityDelayed; };
    ladder->setRights(delayed);
    ladder->showL5L1L10Data(quote(*report("E00700", 30, 10)), 4);
    EXPECT_EQ(ladder->cell(0, true)->priceText(), "9.990");
    EXPECT_EQ(ladder->cell(0, true)->volumeText(), "  ");
    EXPECT_EQ(ladder->cell(0, true)->brokerText(), "  ");
    EXPECT_TRUE(ladder->cell(1, false)->levelImageName().isEmpty());
    EXPECT_EQ(ladder->cell(1, false)->priceText(), "  ");
    auto grey = report("E00700", 30, 10);
    // The grey market mark lifts the limit even though the rights are still the delayed ones.
    // Index 4 is the fifth level, hence the image "b5".
    grey->setAnpan("1");
    ladder->showL5L1L10Data(quote(*grey), 4);
    EXPECT_EQ(ladder->cell(4, false)->volumeText(), "1000");
    EXPECT_EQ(ladder->cell(4, false)->brokerText(), "(    3)");
    EXPECT_EQ(ladder->cell(4, false)->levelImageName(), "b5");
}

TEST_F(OlderLadderTest, RowTextsFollowTheMarketAndTheColumn) {
    struct Case {
        const char* code;
        int32_t type;
        int16_t brokers;
        const char* bid;  // the bid cell's broker text, "-" when the label is hidden
        const char* ask;
    };
    // One digit is padded with three spaces on the bid side and four on the ask side, two digits
    // with two spaces on both, and longer counts with none. The future keeps its label but leaves
    // it blank, while the US stock hides it.
    const Case cases[] = {
        {"E00700", 4, 7, "(   7)", "(    7)"}, {"E00700", 4, 42, "(  42)", "(  42)"},
        {"E00700", 4, 100, "(100)", "(100)"},  {"E00700", 4, 5000, "(5000)", "(5000)"},
        {"EHSIF4", 9, 42, " ", " "},           {"NAAPL", 8, 42, "-", "-"},
    };
    for (const Case& c : cases) {
        auto ladder = view(c.code, c.type);
        ladder->showL5L1L10Data(quote(*report(c.code, 10, 10, c.brokers)), c.type);
        ASSERT_GE(ladder->numberOfRows(), 1) << c.code;
        for (const bool bid : {true, false}) {
            const Cell* cell = ladder->cell(0, bid);
            EXPECT_EQ(cell->isBrokerShown() ? cell->brokerText().toStdString() : "-", bid ? c.bid : c.ask)
                << c.code << " " << c.brokers;
        }
    }
    // A negative count leaves the previous text.
    Cell cell(std::string(Cell::kBuyIdentifier), AppUser::defaultUser(), AppSetting::defaultSetting());
    BuyOrSellBean entry;
    entry.stockCode = "E00700";
    entry.buyBrokersCount = 42;
    cell.setValue(&entry, Cell::kBuyIdentifier, "E00700", 4, 0, false);
    entry.buyBrokersCount = -1;
    cell.setValue(&entry, Cell::kBuyIdentifier, "E00700", 4, 0, false);
    EXPECT_EQ(cell.brokerText(), "(  42)");
    // An unknown column changes nothing.
    cell.setValue(nullptr, "Otheridentifier", "E00700", 4, 0, false);
    EXPECT_EQ(cell.brokerText(), "(  42)");
}

// The mark is worked out by comparing a record with the one before it, and each flash is timed
// from its own start, so a newer flash must not be cut short by the end of an older one.
TEST_F(OlderLadderTest, AMarkFlashesOnceAndTheNewestFlashEndsItself) {
    auto ladder = view("E00700", 4);
    ladder->showL5L1L10Data(quote(*report("E00700", 10, 10, 3)), 4);
    EXPECT_FALSE(ladder->cell(0, true)->isFlashing());  // the first record has nothing to compare with
    // Bid volume down with brokers up: a rise on the bid side, a fall on the ask side.
    ladder->showL5L1L10Data(quote(*report("E00700", 9, 9, 4)), 4);
    ASSERT_TRUE(ladder->cell(0, true)->isFlashing());
    EXPECT_EQ(ladder->cell(0, true)->flashBackground(),
              JZVBidAskCell::riseColor(AppSetting::defaultSetting()));
    EXPECT_EQ(ladder->cell(0, false)->flashBackground(),
              JZVBidAskCell::fallColor(AppSetting::defaultSetting()));
    // Back at -1 once shown, so that drawing the same entries again, as changeD does below, starts
    // no new flash.
    EXPECT_EQ(ladder->dataSource().front().buyRiseOrFall, -1);  // shown once
    m_clock->advance(std::chrono::milliseconds(400));
    ladder->changeD();  // the same entries shown again
    // The bid volume goes from 9 to 12, which starts a second flash at 400 ms. At 700 ms it has
    // run for 300 and is still lit; at 1000 ms it has run for 600 and is over.
    ladder->showL5L1L10Data(quote(*report("E00700", 12, 9, 4)), 4);
    m_clock->advance(std::chrono::milliseconds(300));
    // The first flash's time is up, the second's is not.
    EXPECT_TRUE(ladder->cell(0, true)->isFlashing());
    m_clock->advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(ladder->cell(0, true)->isFlashing());
    ladder->changeD();
    EXPECT_FALSE(ladder->cell(0, true)->isFlashing());

    // Green for rises swaps the colours; other skins take the theme's at a fifth.
    settings().setGreenUP(true);
    EXPECT_EQ(JZVBidAskCell::riseColor(AppSetting::defaultSetting()).rgb(), JZVBidAskCell::kLightGreen.rgb());
    settings().setSkinType(1);
    // Green still stands for rises at this point, so a fall takes the theme's red.
    EXPECT_EQ(JZVBidAskCell::fallBorderColor(AppSetting::defaultSetting()),
              ThemeColors::colorWithName("g-red"));
}

TEST_F(OlderLadderTest, OverseasUserOfABrokersEditionSeesTheFirstLevel) {
    // The three rights together pick the case under test, and they are set on each view without
    // changing the user object.
    Cell::Rights overseas;
    overseas.hkAuthority = [] { return int64_t{0}; };
    overseas.isOverSea = [] { return true; };
    overseas.isLedrinox = [] { return false; };
    auto shanghai = view("B600000", 2);
    shanghai->setRights(overseas);
    shanghai->showL5L1L10Data(quote(*report("B600000", 10, 10)), 2);
    // The ladder keeps its five rows; the limit blanks the texts of the rows beyond the first and
    // does not remove them.
    ASSERT_EQ(shanghai->numberOfRows(), 5);
    EXPECT_EQ(shanghai->cell(0, true)->priceText(), "9.990");
    EXPECT_EQ(shanghai->cell(0, false)->priceText(), "10.010");
    EXPECT_EQ(shanghai->cell(0, true)->volumeText(), "10");
    EXPECT_FALSE(shanghai->cell(0, true)->isBrokerShown());
    EXPECT_EQ(shanghai->cell(3, true)->priceText(), "  ");
    EXPECT_EQ(shanghai->cell(3, false)->volumeText(), "  ");

    auto future = view("EHSIF4", 9);
    future->setRights(overseas);
    future->showL5L1L10Data(quote(*report("EHSIF4", 10, 10)), 9);
    // The future is held tighter than the mainland stock: even its first level shows no volume.
    EXPECT_EQ(future->cell(0, true)->volumeText(), "  ");
    EXPECT_EQ(future->cell(2, true)->priceText(), "  ");
    // A Hong Kong stock with live quotes shows every level.
    auto hongKong = view("E00700", 4);
    hongKong->setRights(overseas);
    hongKong->showL5L1L10Data(quote(*report("E00700", 10, 10)), 4);
    EXPECT_EQ(hongKong->cell(4, true)->volumeText(), "1000");
}

TEST_F(OlderLadderTest, ALevelChangeRefillsTheKeyFigures) {
    StockDetailOfIndicatorsViewController figures(KQRDSDataManager::create(nullptr, nullptr, m_tables),
                                                  AppUser::defaultUser(), AppSetting::defaultSetting(),
                                                  false);
    figures.view()->resize(340, 161);
    figures.onItemChangeWithStockCode("E00700");
    // Read after the figures have their security but before the ladder exists, so filling them the
    // first time cannot pass for the refill. The test does not connect the two objects, so the
    // click has to reach the figures through state they share.
    const uint64_t before = figures.mIndicatorsView()->model().revision();
    auto ladder = view("E00700", 4);
    QTest::mouseClick(ladder->chooseButton(), Qt::LeftButton);
    EXPECT_GT(figures.mIndicatorsView()->model().revision(), before);
}

TEST_F(OlderLadderTest, ChooserAnnouncesTheChoiceAndStoresNothing) {
    StockDetailOfBuySellViewChooseDController controller;
    auto* chooser = controller.mStockDetailOfBuySellViewChooseDView();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(controller.view()->size(), QSize(70, 50));
    Strings heard;
    auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(StockDetailOfBuySellViewChooseDView::kCloseChoosePopoverNotification),
        [&](const Notification& note) { heard.push_back(note.userInfo.value("object", std::string())); });
    controller.view()->show();
    QTest::mouseClick(chooser->button5(), Qt::LeftButton);
    QTest::mouseClick(chooser->button10(), Qt::LeftButton);
    QTest::mouseClick(chooser->button1(), Qt::LeftButton);
    EXPECT_EQ(heard, (Strings{"5", "10", "1"}));
    // Zero means no stored choice. The chooser posts under a name of its own, so the observer of
    // level changes hears nothing either.
    EXPECT_EQ(storedChoice(), 0);
    EXPECT_TRUE(m_posted.empty());
    EXPECT_EQ(chooser->button5()->text(), "五档");

    // Thirds of any height, the first raised by a point and the third lowered by two.
    StockDetailOfBuySellViewChooseDView tall(QRect(0, 0, 90, 90));
    EXPECT_EQ(tall.button1()->geometry(), QRect(0, -1, 90, 30));
    EXPECT_EQ(tall.button5()->geometry(), QRect(0, 29, 90, 30));
    EXPECT_EQ(tall.button10()->geometry(), QRect(0, 61, 90, 30));

    // The older view makes the chooser once, on request.
    auto ladder = view("E00700", 4);
    // Two calls must return the same pointer; a chooser made anew for each request would fail
    // here.
    EXPECT_EQ(ladder->mStockChosePopoverController(), ladder->mStockChosePopoverController());
}

// Pictures on the test skin: a Hong Kong ladder at five and ten levels with a flashing row, a delayed
// user's, a mainland one, and the chooser.
TEST_F(OlderLadderTest, Screenshots) {
    auto ladder = card("E00700");
    push(report("E00700", 12.5f, 20, 7));
    // The first push has nothing to compare with. This one raises the bid volume from 12.5 to
    // 13.5, so the bid rows are flashing when the picture is taken, and the clock stands still
    // meanwhile.
    push(report("E00700", 13.5f, 20, 7));
    saveShot(*ladder->view(), "older-ladder-hk-5.png");
    QTest::mouseClick(ladder->mStockDetailOfBuySellView()->chooseButton(), Qt::LeftButton);
    // Ten levels need more than the 260 points the helper gave, or less if the rule changes, so
    // the height is asked from the card itself.
    ladder->view()->resize(300, static_cast<int>(ladder->high()));
    saveShot(*ladder->view(), "older-ladder-hk-10.png");
    // The flash is drawn in the row's rise colour.
    const QImage image = ladder->view()->grab().toImage();
    EXPECT_FALSE(image.isNull());

    auto mainland = card("B600000");
    mainland->view()->resize(300, static_cast<int>(mainland->high()));
    push(report("B600000", 800, 300, 0));
    saveShot(*mainland->view(), "older-ladder-mainland.png");

    auto delayed = view("E00005", 4);
    // The delayed right is set on this view alone, so the user behind the other pictures keeps
    // real-time quotes.
    Cell::Rights rights = Cell::defaultRights(AppUser::defaultUser());
    rights.hkAuthority = [] { return AppUser::kHkAuthorityDelayed; };
    delayed->setRights(rights);
    delayed->resize(300, 240);
    delayed->showL5L1L10Data(quote(*report("E00005", 40, 20)), 4);
    saveShot(*delayed, "older-ladder-delayed.png");

    StockDetailOfBuySellViewChooseDController chooser;
    chooser.view()->show();
    saveShot(*chooser.view(), "older-ladder-chooser.png");
    EXPECT_EQ(chooser.view()->grab().toImage().pixelColor(3, 24).rgb(),
              StockDetailOfBuySellViewChooseDView::kBackground.rgb());
}

}  // namespace
}  // namespace kq::test
