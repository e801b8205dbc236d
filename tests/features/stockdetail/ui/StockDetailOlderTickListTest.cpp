#include "features/stockdetail/ui/All_tickDataCellView.h"
#include "features/stockdetail/ui/StockDetailOfTickDataView.h"
#include "features/stockdetail/ui/StockDetailOf_TickDataViewController.h"
#include "features/stockdetail/ui/TickTableCell.h"

#include "RecordingPort.h"
#include "ScreenTest.h"
#include "features/stockdetail/core/AllTickDataModel.h"
#include "features/stockdetail/core/TickListFeed.h"
#include "fixturewriters/Bn2FileWriter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/TickRefreshThrottle.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/AtomicFile.h"
#include "platform/ManualClock.h"
#include "platform/TextCodec.h"
#include "support/TestSupport.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"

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
using namespace std::chrono_literals;

// Builds ticks whose fields cycle with the index, so one list mixes the kinds of row. Tick 0 has
// flag -1, type 'D' and broker 1234; tick 1 has flag 1 and neither mark nor broker; tick 2 takes
// `side`. Tests refer to ticks by index, so a changed cycle also changes what they must expect.
CStock::TickList tickList(int count, const std::string& code, int16_t side = 0, int firstId = 1) {
    CStock::TickList list;
    for (int i = 0; i < count; ++i) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setItemCode(code);
        tick->setTickId(firstId + i);
        // The minute wraps after 30 ticks to keep the time valid: index 29 gives 95900 and index
        // 30 is back at 93000. Times therefore do not rise through a longer list, but the ids do.
        tick->setTime(93000 + 100 * (i % 30));
        // Prices run from 9.97 to 10.03, so with a previous close of 10 a list holds falls, an
        // unchanged price and rises.
        tick->setPrice(10.0f + 0.01f * static_cast<float>(i % 7) - 0.03f);
        tick->setShares(1000.0 * (1 + i % 5));
        tick->setInOutFlag(i % 3 == 0 ? -1 : i % 3 == 1 ? 1 : side);
        tick->setType(i % 4 == 0 ? 'D' : ' ');
        tick->setWBrokerNo(i % 2 == 0 ? 1234 : 0);
        list.push_back(tick);
    }
    return list;
}

// A two-tick row: the first tick at 10.5, the second at 9.5, previous close 10.
TickBean tickRow(int32_t broker = 0, int16_t side = 0) {
    TickBean bean;
    bean.setPreClosePrice(10);
    // The tests read slot 1 through "column2" and slot 2 through "column1", so a test that alters
    // what "column1" shows has to set slot 2. Volume is held twice, as text and as a number, and
    // the two must agree.
    for (int k : {1, 2}) {
        bean.setTime(k, k == 1 ? "09:30" : "09:31");
        bean.setType(k, 'D');
        bean.setPrice(k, k == 1 ? 10.5f : 9.5f);
        bean.setVolume(k, "1000");
        bean.setFVolume(k, 1000);
        bean.setInOutFlag(k, side);
        bean.setWBrokerNo(k, broker);
    }
    return bean;
}

class OlderTickListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The clock is moved on before it is installed, so timers started in a test count from
        // this point and run only when the test advances them.
        m_clock->advance(1000s);
        OwnerTimers::setClock(m_clock);
        registerQuoteMessages();
        AppUser::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
    }
    // Detaches the process-wide proxy and the clock before the base class cleans up; left in
    // place, the next test would start with this fixture's manager and clock.
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // Answers the questions a cell asks about its surroundings with fixed values. The lambdas
    // capture by value and so stay valid after this call returns. Broker 1234 alone has a name;
    // another number gives nullopt, which is how the tests reach the nameless case.
    TickTableCell::Environment environment(bool overSea, bool ledrinox, int32_t type) {
        return TickTableCell::Environment{
            [overSea] { return overSea; },
            [ledrinox] { return ledrinox; },
            [type](const std::string&) { return type; },
            [](int32_t broker) -> std::optional<std::string> {
                return broker == 1234 ? std::optional<std::string>("Broker A") : std::nullopt;
            },
        };
    }
    // Returns a card already on screen and set to `code`, so its opening requests are in
    // m_manager->sent when the caller gets it. A test interested only in later traffic clears that
    // list first.
    std::unique_ptr<StockDetailOf_TickDataViewController> card(const std::string& code) {
        auto controller = std::make_unique<StockDetailOf_TickDataViewController>(
            m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
        controller->view()->resize(360, 200);
        controller->view()->show();
        controller->onItemChangeWithStockCode(code);
        return controller;
    }
    void saveShot(QWidget& widget, const std::string& name) {
        const auto shots = kq::test::buildRoot() / KQ_STOCKDETAIL_SCREENSHOTS;
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(widget.grab().toImage().save(QString::fromStdString((shots / name).string())));
    }

    // Members are built in this order, and m_port takes m_manager in its initializer, so the
    // manager has to stay declared before the port.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    std::shared_ptr<MarketDataPort> m_port = std::make_shared<RecordingPort>(m_manager);
};

TEST_F(OlderTickListTest, RowsShowTheirColumnsTickAndHongKongFuturesStayBlank) {
    TickTableCell cell(*m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
    cell.setEnvironment(environment(false, false, 4));
    cell.setValue(tickRow(), "column2", false, 0, "E00700", false);
    EXPECT_EQ(cell.timeText(), "09:30D");
    EXPECT_EQ(cell.priceText(), "10.500");
    EXPECT_EQ(cell.priceColor(), ThemeColors::colorWithName("g-red"));
    // The other slot and the other flag: 9.5 is below the close of 10, hence green where 10.5 was
    // red, and the true flag brings the bold time.
    cell.setValue(tickRow(), "column1", true, 0, "E00700", false);
    EXPECT_EQ(cell.timeText(), "09:31D");
    EXPECT_EQ(cell.priceColor(), ThemeColors::colorWithName("g-green"));
    EXPECT_TRUE(cell.timeFont().bold());
    EXPECT_EQ(cell.markText().toStdString(), "\u2666");

    // A Hong Kong future in a broker's own edition for a user at home: nothing changes.
    TickTableCell future(*m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
    // A fresh cell is needed here. The blank case means that setValue leaves the cell untouched,
    // so a cell used before would still show its earlier row.
    future.setEnvironment(environment(false, false, 9));
    future.setValue(tickRow(), "column1", false, 0, "EHSIF4", false);
    EXPECT_TRUE(future.timeText().isEmpty());
    // The same row on the same cell now fills in, because overSea alone is switched on. The next
    // cell shows that the ledrinox answer has the same effect by itself.
    future.setEnvironment(environment(true, false, 9));
    future.setValue(tickRow(), "column1", false, 0, "EHSIF4", false);
    EXPECT_EQ(future.timeText(), "09:31D");
    TickTableCell publicEdition(*m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
    publicEdition.setEnvironment(environment(false, true, 9));
    publicEdition.setValue(tickRow(), "column1", false, 0, "EHSIF4", false);
    EXPECT_EQ(publicEdition.timeText(), "09:31D");

    TickBean zero = tickRow();
    // A price of 0 gives an empty text, not "0.000". The row still has type 'D', so the time
    // losing its bold face also shows that bold came from the flag and not from the type.
    zero.setPrice(2, 0);
    cell.setValue(zero, "column1", false, 0, "E00700", false);
    EXPECT_TRUE(cell.priceText().isEmpty());
    EXPECT_FALSE(cell.timeFont().bold());
}

TEST_F(OlderTickListTest, BrokerNumbersAndTheirNames) {
    struct Case {
        int32_t broker;
        int16_t side;
        const char* text;
        const char* tip;
    };
    // A number is padded on the left to four places, so 12 reads "  12". The side adds its word
    // only to a known name: 1 gives 买入, -1 gives 卖出 and 0 adds nothing. Broker 0 shows no text
    // even with a side.
    const Case cases[] = {
        {0, 1, "", ""},
        {1234, 1, "1234", "Broker A 买入"},
        {1234, -1, "1234", "Broker A 卖出"},
        {1234, 0, "1234", "Broker A"},
        {12, 1, "  12", ""},  // no name for 12
    };
    for (const Case& c : cases) {
        KQTickTableBrokerNoCell cell(*m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
        cell.setEnvironment(environment(false, false, 4));
        cell.setValue(tickRow(c.broker, c.side), "column1", false, 0, "E00700", true);
        EXPECT_EQ(cell.brokerText().toStdString(), c.text) << c.broker;
        EXPECT_EQ(cell.toolTip().toStdString(), c.tip) << c.broker;
    }
    TickTableCell plain(*m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
    plain.setEnvironment(environment(false, false, 4));
    // With the last argument false there is no broker column, yet the tooltip still names the
    // broker and the side.
    plain.setValue(tickRow(1234, 1), "column1", false, 0, "E00700", false);
    EXPECT_TRUE(plain.brokerText().isEmpty());
    EXPECT_EQ(plain.toolTip().toStdString(), "Broker A 买入");
}

// Made without a look-up of its own, a cell names a broker from the broker-number table of the port it was
// given, never from the process's.
TEST_F(OlderTickListTest, ACellNamesBrokersFromItsPortsBrokerTable) {
    TempDir dir;
    fixtures::Bn2FileWriter file;
    file.ranges = {{12, 12, 0}};
    const auto big5 = [](std::string_view text) {
        return TextCodec::encode(text, TextEncoding::Big5HKSCS).value();
    };
    file.names = {{fixtures::FixtureData{'M', 'S'}, big5("摩根士丹利亞洲"), big5("大摩")}};
    ASSERT_TRUE(AtomicFile::write(dir / "HKSTOCK.BN2", file.bytes()));
    ASSERT_TRUE(AtomicFile::write(dir / "HKBN3.CSV", Bytes{}));
    CBnFile names;
    names.setJianPinQueue(nullptr);
    ASSERT_TRUE(names.initBrkNameWithPaths(dir / "HKSTOCK.BN2", dir / "HKBN3.CSV"));
    const auto name = names.brokerNameOfCode(12);
    ASSERT_TRUE(name);

    RecordingPort port(m_manager);
    // The port's first table must not already give this name for 12. Otherwise the tooltip below
    // would match even if the cell ignored the table set on the next line.
    ASSERT_NE(port.brokerNames().brokerNameOfCode(12), name);
    port.useBrokerNames(names);
    KQTickTableBrokerNoCell cell(port, AppUser::defaultUser(), AppSetting::defaultSetting());
    cell.setValue(tickRow(12, 1), "column1", false, 0, "E00700", true);
    EXPECT_EQ(cell.brokerText().toStdString(), "  12");
    EXPECT_EQ(cell.toolTip().toStdString(), *name + " 买入");
}

TEST_F(OlderTickListTest, FlashColoursAndBigTrades) {
    TickTableCell cell(*m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
    cell.startFlashByRiseWith(1, 0);
    EXPECT_EQ(cell.flashColor(), TickTableCell::fallColor(AppSetting::defaultSetting()));
    cell.startFlashByRiseWith(0, 1);
    EXPECT_EQ(cell.flashColor(), TickTableCell::riseColor(AppSetting::defaultSetting()));
    // The first two flashes are cut short here to test replacement. The last one starts at 400 ms,
    // still runs 400 ms later and is over after 700 ms, so its length lies between those two.
    m_clock->advance(400ms);  // on its way back
    EXPECT_TRUE(cell.isFlashing());
    cell.startFlashByRiseWith(0, 0);  // replaces the running one
    EXPECT_EQ(cell.flashColor(), TickTableCell::pingColor());
    m_clock->advance(400ms);
    EXPECT_TRUE(cell.isFlashing());
    m_clock->advance(300ms);
    EXPECT_FALSE(cell.isFlashing());
    EXPECT_EQ(TickTableCell::riseColor(AppSetting::defaultSetting()), TickTableCell::kLightRed);

    // A big trade at the ask: 300,000 at 4.99 is big, at 5 it needs 400,000.
    TickBean big = tickRow(0, -1);
    big.setPrice(2, 4.99f);
    // The value is 301,000 and not exactly 300,000, which leaves room for 4.99f being a rounded
    // number. At 5.0 the value is 300,000, below the 400,000 needed there, so the blue goes away.
    big.setFVolume(2, 301000 / 4.99);
    cell.setValue(big, "column1", false, 0, "E00700", false);
    EXPECT_EQ(cell.volumeColor(), ThemeColors::colorWithName("g-blue"));
    big.setPrice(2, 5.0f);
    big.setFVolume(2, 300000 / 5.0);
    cell.setValue(big, "column1", false, 0, "E00700", false);
    EXPECT_NE(cell.volumeColor(), ThemeColors::colorWithName("g-blue"));
}

TEST_F(OlderTickListTest, TheViewFlashesNewTicksAndADoubleClickOpensTheFullDay) {
    StockDetailOfTickDataView view(*m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
    view.resize(360, 200);
    view.show();
    view.changeStockItem("E00700");
    Strings opened;
    view.setAllTickDataOpener([&](const std::string& code) {
        EXPECT_FALSE(view.isHiddenAllTickData());
        opened.push_back(code);
    });
    view.showitemTradeTick(tickList(12, "E00700"), false);
    EXPECT_FALSE(view.cell(9, true)->isFlashing());
    // The first list flashes nothing in this row; one more tick makes only the new one flash. Tick
    // 12 has flag -1 because 12 % 3 is 0, and that side gives the rise colour.
    view.showitemTradeTick(tickList(13, "E00700"), false);
    EXPECT_TRUE(view.cell(9, true)->isFlashing());  // tick 12, a trade at the ask
    EXPECT_EQ(view.cell(9, true)->flashColor(), TickTableCell::riseColor(AppSetting::defaultSetting()));
    EXPECT_FALSE(view.cell(8, true)->isFlashing());
    EXPECT_EQ(view.cell(0, false)->timeText(), "09:30D");  // tick 0 heads the right column

    // A single click must not open the full day. The opener checks that the hidden flag is still
    // off while it runs, and the flag is on once the double click has been handled.
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_TRUE(opened.empty());
    QTest::mouseDClick(&view, Qt::LeftButton);
    EXPECT_EQ(opened, (Strings{"E00700"}));
    EXPECT_TRUE(view.isHiddenAllTickData());
    view.removeDataSource();
    EXPECT_TRUE(view.dataSource().empty());
}

TEST_F(OlderTickListTest, TheCardAsksByTheRuleAndThinsTickPushes) {
    auto controller = card("E00700");
    EXPECT_EQ(m_manager->sent, (Strings{"10006 E00700", "11035 E00700", "channel E00700 1 8"}));
    EXPECT_TRUE(controller->isShowData());
    TickListFeed& feed = controller->feed();
    // A push redraws when the interval since the last push-driven redraw has passed, not before.
    const auto pushed = [&](int count) {
        // The flag marks the list as a push, and the returned size tells whether the view redrew:
        // four ticks 500 ms after the first redraw still show 3, five ticks at 900 ms show 5.
        feed.model().setPush(true);
        feed.showitemTradeTick(tickList(count, "E00700"));
        return controller->mStockDetailOfTickDataView()->hisData().size();
    };
    EXPECT_EQ(pushed(3), 3u);  // the first push always redraws
    m_clock->advance(500ms);
    EXPECT_EQ(pushed(4), 3u);
    m_clock->advance(400ms);
    EXPECT_EQ(pushed(5), 5u);
    // A reply always redraws.
    feed.showitemTradeTick(tickList(6, "E00700"));
    // No time has passed since the redraw with five ticks, so a push would have been held back
    // here; only a reply can bring the count to 6.
    EXPECT_EQ(controller->mStockDetailOfTickDataView()->hisData().size(), 6u);

    // The previous close follows the float field push of the previous close only.
    auto field = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
    field->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
    field->setItemCode("E00700");
    // Value type 1 is ignored and leaves the close at 0. The same message with type 0 sets 9.0 in
    // the controller and in its view.
    field->setValType(1);
    field->setVal(9.0f);
    m_manager->deliver(field);
    EXPECT_EQ(controller->preClose(), 0);
    field->setValType(0);
    m_manager->deliver(field);
    EXPECT_FLOAT_EQ(controller->preClose(), 9.0f);
    EXPECT_FLOAT_EQ(controller->mStockDetailOfTickDataView()->preClose(), 9.0f);

    // The same code changes nothing; an empty one closes the channel and empties the rows.
    m_manager->sent.clear();
    controller->onItemChangeWithStockCode("E00700");
    EXPECT_TRUE(m_manager->sent.empty());
    controller->onItemChangeWithStockCode("");
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00700 0 8"}));
    EXPECT_TRUE(controller->mStockDetailOfTickDataView()->dataSource().empty());
}

TEST_F(OlderTickListTest, TheCardFollowsTheDataRuleAndAQuickHideKeepsTheChannel) {
    AppUser::defaultUser().setUSBMP(true);
    auto us = card("NAAPL");
    EXPECT_FALSE(us->isShowData());
    EXPECT_TRUE(m_manager->sent.empty());
    // Ticks that reach the feed anyway must not show: the rule that stopped the requests also
    // keeps the rows empty.
    us->feed().showitemTradeTick(tickList(3, "NAAPL"));
    EXPECT_TRUE(us->mStockDetailOfTickDataView()->dataSource().empty());

    auto controller = card("E00700");
    m_manager->sent.clear();
    controller->view()->hide();
    // Shown again after 150 ms, the card sends nothing, and the further 300 ms prove that no
    // delayed close is still waiting. _viewWillDisappear closes the channel at once, without the
    // clock moving.
    m_clock->advance(150ms);
    controller->view()->show();
    m_clock->advance(300ms);
    EXPECT_TRUE(m_manager->sent.empty());
    controller->_viewWillDisappear();
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00700 0 8"}));
}

// Pictures on the test skin: the older tick list with a new tick flashing, and the broker row.
TEST_F(OlderTickListTest, Screenshots) {
    auto controller = card("E00700");
    controller->setPreClose(10.0f);
    controller->feed().showitemTradeTick(tickList(24, "E00700"));
    // The second list adds one tick to the first, because a flash needs a new tick against rows
    // already shown.
    controller->feed().showitemTradeTick(tickList(25, "E00700"));
    saveShot(*controller->view(), "older-tick-list.png");
    KQTickTableBrokerNoCell broker(*m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
    broker.resize(260, 20);
    broker.setEnvironment(environment(false, false, 4));
    broker.setValue(tickRow(1234, 1), "column1", false, 0, "E00700", true);
    saveShot(broker, "tick-row-broker.png");
    EXPECT_FALSE(broker.grab().toImage().isNull());
}

// The older full-day cell takes a column model and stays blank.
TEST_F(OlderTickListTest, TheOlderFullDayCellStaysBlank) {
    AllTickDataModel model;
    model.setTimeArray({"09:30"});
    model.setPriceArray({10.5f});
    All_tickDataCellView cell;
    cell.showVal(&model, "0", "E00700");
    // An unset text and an empty one both count as blank, even though the model holds a time and a
    // price for row 0.
    for (NSLabel* label : {cell.timeNSLabel(), cell.priceNSLabel(), cell.volumeNSLabel(), cell.ENSLabel()}) {
        EXPECT_FALSE(label->text().has_value() && !label->text()->isEmpty());
    }
    EXPECT_EQ(cell.ENSLabel()->geometry(), QRect(188, 0, 62, 24));
}

}  // namespace
}  // namespace kq::test
