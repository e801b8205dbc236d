/*
 * Checks the path by which the older facade's pushes change a futures board. The test hands built
 * messages to the facade's dispatch manager under a code, and ask() opens a road from that code to
 * the board's feed. The feed then changes the row's snapshot and reports the row through the
 * redraw and flash callbacks, which the fixture collects in two lists until clear(). A road lasts
 * as long as its token in m_roads, and it holds the feed only weakly.
 */
#include "app/AppFuturesOlderRoad.h"
#include "features/boards/core/FuturesBoardFeed.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/older/DispatchManager.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "peers/FrameBuilder.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace olderroad {

using peers::FrameBuilder;

// The item pushes: date, time and the 11-byte code after the head, then their own fields.
FrameBuilder itemPush(int16_t type, const std::string& code) {
    // The frame is returned unfinished, so that each caller can append its own fields before
    // build().
    FrameBuilder frame(type);
    frame.i32(20261218).i32(101500).fixedText(code, 11);
    return frame;
}

std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response> floatPush(const std::string& code, int16_t valType,
                                                           float value) {
    // After the code come a 16-bit value type and the value. The test sends type 4, which ends up
    // as the row's nominal price.
    return VEZ_TTFRAME_DATA_FLOAT_Response::objectWithData(
        itemPush(11007, code).i16(valType).f32(value).build());
}

// The futures board of one product (the index and two months) on the older facade's road.
class FuturesOlderRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto product = KQQiZhiModel::create();
        product->setTitle("恒指期货");
        product->setStockCode("EHSI");
        // Each string holds a contract code and its month, separated by a comma. In the rows built
        // below, EHSIZ6 is row 2 and EHSIF7 is row 3.
        product->setCodeDate({KQQiZhiStockCodeDate::objectWithString("EHSIZ6,202612"),
                              KQQiZhiStockCodeDate::objectWithString("EHSIF7,202701")});
        m_board.setModels({product});
        m_board.makeDataSource(1);
        for (const auto& row : m_board.dataSource()) {
            // A row without a code gets no snapshot, so snapshot() must not be called for it.
            if (row->stockCode().empty()) continue;
            auto snapshot = std::make_shared<SnapShotInternet>();
            snapshot->setItemCode(row->stockCode());
            // A known starting price lets the test tell a row that was left alone from one that
            // was changed.
            snapshot->setNominal(19800);
            row->setSnapshot(std::move(snapshot));
        }
        FuturesBoardFeed::View view;
        // Rows are appended, not replaced, so a row redrawn twice shows up as {2, 2}.
        view.redrawRows = [this](const std::vector<size_t>& rows) {
            m_redrawn.insert(m_redrawn.end(), rows.begin(), rows.end());
        };
        view.flashRow = [this](size_t row) { m_flashed.push_back(row); };
        view.isNightView = [] { return true; };
        m_feed = std::make_shared<FuturesBoardFeed>(m_board, m_service, std::move(view));
        m_facade = VEZDataManager::create();
        // The facade is handed over through a callable, which reads the fixture's member when it
        // is called.
        m_ask = AppFuturesOlderRoad::nightRequests([this] { return m_facade; });
    }
    // The board's feed asks the facade about `code`, as its night request does; the road lives with the
    // token.
    void ask(const std::string& code) {
        // Each call adds a token at the back of the list and leaves the earlier ones alive. The
        // weak pointer keeps the road from holding the feed, and an update that comes after the
        // feed has gone is dropped.
        m_roads.push_back(
            m_ask(code, [feed = std::weak_ptr<FuturesBoardFeed>(m_feed)](const QuoteUpdate& update) {
                if (const auto board = feed.lock()) board->onOlderUpdate(update);
            }));
    }
    const SnapShotInternet& snapshot(size_t row) const { return *m_board.dataSource()[row]->snapshot(); }
    void clear() {
        m_redrawn.clear();
        m_flashed.clear();
    }

    FuturesBoard m_board;
    // A service never logged in: the board's own road stays silent.
    std::shared_ptr<KQRDSDataManager> m_service =
        KQRDSDataManager::create(nullptr, NotificationCenter::create());
    std::shared_ptr<FuturesBoardFeed> m_feed;
    std::shared_ptr<VEZDataManager> m_facade;
    FuturesBoardFeed::OlderNightRequest m_ask;
    std::vector<KQSubscription> m_roads;
    std::vector<size_t> m_redrawn;
    std::vector<size_t> m_flashed;
};

TEST_F(FuturesOlderRoadTest, TheFacadesPushesOfANightContractReachTheBoardsRows) {
    const std::string code = "EHSIZ6";  // row 2
    ask(code);
    auto& registry = *m_facade->dispatchManager();

    // The old nominal and the number passed along are both 19800, so 19850 gives a rise of 50, or
    // 50 / 19800 * 100 = about 0.2525 percent.
    registry.onReceiveTTFRAME_DATA_FLOAT(floatPush(code, 4, 19850), 19800, code);
    EXPECT_FLOAT_EQ(snapshot(2).nominal(), 19850);
    EXPECT_EQ(snapshot(2).rise(), 1);
    EXPECT_FLOAT_EQ(snapshot(2).zde(), 50);
    EXPECT_NEAR(snapshot(2).zdf(), 50.0 / 19800 * 100, 1e-4);
    EXPECT_EQ(m_redrawn, std::vector<size_t>{2});
    EXPECT_EQ(m_flashed, std::vector<size_t>{2});

    clear();
    // Row 3 shows this contract but no road was opened for it, so its price stays at 19800 and
    // nothing is redrawn.
    registry.onReceiveTTFRAME_DATA_FLOAT(floatPush("EHSIF7", 4, 19700), 19800, "EHSIF7");
    EXPECT_FLOAT_EQ(snapshot(3).nominal(), 19800) << "a code the board never asked the facade about";
    EXPECT_TRUE(m_redrawn.empty());

    const auto shares = VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::objectWithData(
        itemPush(11010, code).f32(1200).f32(2.4e7f).build());
    registry.onReceiveTTFRAME_DATA_SHARE_TURNOVER(shares, 0, code);
    EXPECT_FLOAT_EQ(snapshot(2).share(), 1200);
    EXPECT_EQ(m_flashed, std::vector<size_t>{2}) << "redrawn while the rise lasts";

    clear();
    // The four values are the bid price, the bid volume, the ask price and the ask volume, so
    // 19849 must be read back as the first buy price and 9 as the first sell volume.
    const auto best = RDSTTFRAME_DATA_BID_ASK_1Response::objectWithData(
        itemPush(RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities, code)
            .f32(19849)
            .f32(7)
            .f32(19851)
            .f32(9)
            .build());
    ASSERT_TRUE(best);
    registry.onReceiveTTFRAME_DATA_BID_ASK_1(best, 0, code);
    EXPECT_FLOAT_EQ(snapshot(2).buyPrice1(), 19849);
    EXPECT_FLOAT_EQ(snapshot(2).sellVolume1(), 9);
    EXPECT_EQ(m_redrawn, std::vector<size_t>{2});
    EXPECT_TRUE(m_flashed.empty()) << "the bid and ask leave the price cells as drawn";

    // A night record pushed, then the one-shot answer of the night request: each reaches the rows.
    auto pushed = std::make_shared<RDSTTFRAME_DATA_NIGHTTRADEResponse>();
    pushed->setItemCode(code);
    pushed->setFPreClose(19790);
    registry.onReceiveTTFRAME_DATA_NIGHTTRADE(pushed, 0, code);
    // The record is checked before it is read, as the next line would otherwise follow a null
    // pointer.
    ASSERT_TRUE(m_board.dataSource()[2]->nightTradeData());
    EXPECT_FLOAT_EQ(m_board.dataSource()[2]->nightTradeData()->fPreClose(), 19790);
    auto answer = std::make_shared<RDSTTFRAME_DATA_NIGHTTRADEResponse>();
    answer->setType(RDSTTFRAME_DATA_NIGHTTRADEResponse::kType);
    answer->setItemCode(code);
    answer->setFPreClose(19795);
    // The answer enters through onReceiveResponse with its message type, unlike the push above.
    // The value going from 19790 to 19795 shows that it replaced the pushed record.
    m_facade->dispatchManager()->onReceiveResponse(answer, RDSTTFRAME_DATA_NIGHTTRADEResponse::kType, code);
    EXPECT_FLOAT_EQ(m_board.dataSource()[2]->nightTradeData()->fPreClose(), 19795);

    // Asked again with the first road given up, as the feed does: one push, one change.
    m_roads.front().reset();
    ask(code);
    clear();
    registry.onReceiveTTFRAME_DATA_FLOAT(floatPush(code, 4, 19860), 19800, code);
    // If the first road were still open, the same push would arrive twice and the list would be
    // {2, 2}.
    EXPECT_EQ(m_redrawn, std::vector<size_t>{2});

    // A road given up hears nothing.
    m_roads.back().reset();
    registry.onReceiveTTFRAME_DATA_FLOAT(floatPush(code, 4, 19865), 19800, code);
    EXPECT_FLOAT_EQ(snapshot(2).nominal(), 19860);
    // A new road is opened so that the silence checked next comes from the missing feed and not
    // from a missing road.
    ask(code);

    // A board gone hears nothing.
    m_feed.reset();
    registry.onReceiveTTFRAME_DATA_FLOAT(floatPush(code, 4, 19870), 19800, code);
    EXPECT_FLOAT_EQ(snapshot(2).nominal(), 19860);
}

}  // namespace olderroad
}  // namespace kq::test
