/*
 * Checks that the page, ranking, market state and combo readers refuse input that is cut short or
 * claims too many rows. sweeps() pairs each fixture frame with a function that reports whether its
 * reader produced an object, and one test runs every proper prefix through that function before
 * trying the whole frame. A second test leaves the frames whole and raises the row count in them
 * instead.
 */
#include <gtest/gtest.h>

#include "fixtures/PageSnapShotFixtures.h"
#include "marketdata/messages/quote/ComboSeriesItemCode.h"
#include "marketdata/messages/quote/KQRankingTick.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Response.h"
#include "marketdata/model/records/tagMONEYFLOW_BLOCK.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace fx = test::pagesnapshot;

// Hides the reader's type behind a plain yes or no, so that readers returning different classes,
// and one returning an optional, can share a loop.
struct Sweep {
    std::string name;
    fx::Frame frame;
    // True when the reader made an object of the bytes.
    std::function<bool(ByteView)> parse;
};

// Adapts a class with a static objectWithData() to the Sweep signature. T appears only in the
// body, so it has to be given explicitly.
template <class T>
std::function<bool(ByteView)> reader() {
    return [](ByteView bytes) { return T::objectWithData(bytes) != nullptr; };
}

std::vector<Sweep> sweeps() {
    std::vector<Sweep> all;
    for (const int16_t type : {18002, 19006, 18016, 18018, 18020}) {
        // Zero rows is a valid page and must parse when whole. It also shows that the fixed part
        // alone is checked for length, with no row to fail on.
        for (const int rows : {0, 1, 2}) {
            all.push_back({"page " + std::to_string(type) + " x" + std::to_string(rows),
                           fx::pageFrame(type, rows), reader<VEZQueryPageSnapShotResponse>()});
        }
    }
    all.push_back({"A+H", fx::ahFrame(2), reader<VEZQueryPageSnapShotAHNewResponse>()});
    all.push_back({"market turnover", fx::marketStateFrame(1, 3), reader<VEZQueryPageMarketStateResponse>()});
    all.push_back({"market totals", fx::marketStateFrame(2, 3), reader<VEZQueryPageMarketStateResponse>()});
    all.push_back({"ranking", fx::rankingFrame(3, 2), reader<VEZRankingResponse>()});
    all.push_back({"empty ranking", fx::rankingFrame(3, 0), reader<VEZRankingResponse>()});
    all.push_back({"combo list", fx::comboItemsFrame(), reader<VEZ_ComboSeries_QueryItems_Response>()});
    all.push_back(
        {"combo snapshot", fx::comboSnapshotFrame(), reader<VEZ_ComboSeries_QueryItemSnapshot_Response>()});
    // The money-flow block starts at byte 20 of this fixture. The size test comes first because a
    // view cannot be cut at an offset beyond its end, and the shorter prefixes would ask for just
    // that.
    all.push_back(
        {"money-flow block", fx::packBlockTrailer(fx::breadth(0), fx::moneyFlowRow(0)), [](ByteView bytes) {
             return bytes.size() >= 20 && tagMONEYFLOW_BLOCK::fromBytes(bytes.subspan(20)).has_value();
         }});
    // These two are bare records without a frame around them. Their filler bytes carry no count,
    // so only the length, 18 or 48, decides whether they are accepted.
    all.push_back({"ranking row", fx::Frame(18, 'R'),
                   [](ByteView bytes) { return KQRankingTick::objectWithSORTINGDATA(bytes) != nullptr; }});
    all.push_back({"combo record", fx::Frame(48, 'C'), [](ByteView bytes) {
                       return ComboSeriesItemCode::objectWithCSITEM_CODE(bytes) != nullptr;
                   }});
    return all;
}

// Every fixture announces exactly what it holds, so any prefix must give nothing. Each prefix sits in a
// buffer of its own size, so the sanitizers see a read one byte past it.
TEST(PageSnapShotTruncation, EveryPrefixGivesNothingAndTheWholeFrameParses) {
    for (const Sweep& sweep : sweeps()) {
        SCOPED_TRACE(sweep.name);
        // The loop starts at 0, so an empty view is tried too, and stops one byte short of the
        // full frame, which is checked afterwards. That last check matters: a reader that refused
        // everything would pass the loop.
        for (size_t length = 0; length < sweep.frame.size(); ++length) {
            const std::vector<uint8_t> prefix(sweep.frame.begin(),
                                              sweep.frame.begin() + static_cast<long>(length));
            EXPECT_FALSE(sweep.parse(prefix)) << "prefix of " << length << " bytes";
        }
        const std::vector<uint8_t> whole(sweep.frame);
        EXPECT_TRUE(sweep.parse(whole));
    }
}

// Counts from the wire that ask for far more than the frame holds.
TEST(PageSnapShotTruncation, HostileCountsGiveNothing) {
    // The fixtures hold two rows, so 3 is the nearest wrong count and catches a check that is off
    // by one, while 32767 is the largest value an int16_t can hold.
    for (const int16_t count : {int16_t{32767}, int16_t{1000}, int16_t{3}}) {
        fx::Frame page = fx::pageFrame(18020, 2);
        // The count sits at a different offset in each layout: 13 for pages and market state, 15
        // for ranking and A+H, 6 for the combo list.
        fx::putLE(page, 13, count);
        EXPECT_EQ(VEZQueryPageSnapShotResponse::objectWithData(page), nullptr) << count;

        fx::Frame ranking = fx::rankingFrame(0, 2);
        fx::putLE(ranking, 15, count);
        EXPECT_EQ(VEZRankingResponse::objectWithData(ranking), nullptr) << count;

        fx::Frame ah = fx::ahFrame(2);
        fx::putLE(ah, 15, count);
        EXPECT_EQ(VEZQueryPageSnapShotAHNewResponse::objectWithData(ah), nullptr) << count;

        fx::Frame state = fx::marketStateFrame(2, 2);
        fx::putLE(state, 13, count);
        EXPECT_EQ(VEZQueryPageMarketStateResponse::objectWithData(state), nullptr) << count;

        fx::Frame combo = fx::comboItemsFrame();
        fx::putLE(combo, 6, count);
        EXPECT_EQ(VEZ_ComboSeries_QueryItems_Response::objectWithData(combo), nullptr) << count;
    }
}

}  // namespace
}  // namespace kq
