/*
 * Feeds fixture frames through a KQProtocolParser and checks which reply class comes out.
 * pageTables() maps message types to classes; parseData() looks the type up and either returns a
 * parsed reply or, for a type that is not in the table, copies the frame to its second argument.
 * The tests therefore look at both results: the pointer and the raw bytes.
 */
#include <gtest/gtest.h>

#include "fixtures/PageSnapShotFixtures.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Response.h"
#include "marketdata/transport/KQProtocolParser.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kq {
namespace {

namespace fx = test::pagesnapshot;

// The entries these replies fill in the connection's table of single-frame replies.
KQProtocolParser::Tables pageTables() {
    KQProtocolParser::Tables tables;
    // Five message types share one reply class, so the table needs an entry for each of them.
    for (const int16_t type : {18002, 18016, 18018, 18020, 19006}) {
        tables.direct[type] = VEZResponseClass::of<VEZQueryPageSnapShotResponse>();
    }
    tables.direct[18006] = VEZResponseClass::of<VEZRankingResponse>();
    tables.direct[19008] = VEZResponseClass::of<VEZQueryPageMarketStateResponse>();
    tables.direct[19033] = VEZResponseClass::of<VEZ_ComboSeries_QueryItemSnapshot_Response>();
    tables.direct[19036] = VEZResponseClass::of<VEZQueryPageSnapShotAHNewResponse>();
    return tables;
}

// T must be named by the caller, as nothing in the arguments reveals it. Empty raw bytes show that
// the parser consumed the frame. ASSERT_NE leaves only this helper, so the caller goes on to its
// next frame.
template <class T>
void expectRoutedTo(KQProtocolParser& parser, const fx::Frame& frame, const char* what) {
    Bytes raw;
    const auto reply = parser.parseData(frame, &raw);
    ASSERT_NE(reply, nullptr) << what;
    EXPECT_NE(std::dynamic_pointer_cast<T>(reply), nullptr) << what;
    EXPECT_TRUE(raw.empty()) << what;
}

TEST(PageSnapShotRouting, FramesReachTheirReplyClasses) {
    KQProtocolParser parser(pageTables());
    for (const int16_t type : {18002, 18016, 18018, 18020, 19006}) {
        const std::string what = "page " + std::to_string(type);
        expectRoutedTo<VEZQueryPageSnapShotResponse>(parser, fx::pageFrame(type, 2), what.c_str());
    }
    expectRoutedTo<VEZRankingResponse>(parser, fx::rankingFrame(3, 2), "ranking");
    expectRoutedTo<VEZQueryPageMarketStateResponse>(parser, fx::marketStateFrame(1, 3), "market state");
    expectRoutedTo<VEZ_ComboSeries_QueryItemSnapshot_Response>(parser, fx::comboSnapshotFrame(), "combo");
    expectRoutedTo<VEZQueryPageSnapShotAHNewResponse>(parser, fx::ahFrame(2), "A+H");
}

// A type that is in the table but fails to parse is dropped: null comes back and raw stays empty.
// A caller can thus tell a broken frame from one that is merely unrouted.
TEST(PageSnapShotRouting, ShortFrameOfARoutedTypeGivesNothing) {
    KQProtocolParser parser(pageTables());
    const fx::Frame frame = fx::pageFrame(18018, 2);
    Bytes raw;
    EXPECT_EQ(parser.parseData(ByteView(frame).first(frame.size() - 1), &raw), nullptr);
    EXPECT_TRUE(raw.empty());
}

// The combo list is not in the table: the parser hands its frame back and the waiting caller parses it.
TEST(PageSnapShotRouting, ComboListComesBackRaw) {
    KQProtocolParser parser(pageTables());
    const fx::Frame frame = fx::comboItemsFrame();
    Bytes raw;
    EXPECT_EQ(parser.parseData(frame, &raw), nullptr);
    // This must hold before the next step, because the list is parsed from the returned bytes and
    // not from the fixture.
    ASSERT_EQ(raw, frame);
    const auto list = VEZ_ComboSeries_QueryItems_Response::objectWithData(raw);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items().size(), 2u);
}

}  // namespace
}  // namespace kq
