/*
 * Checks how a snapshot page reply is split into rows when the message type alone fixes the row
 * layout. All layouts share an 86-byte head and the same 139-byte quote part, and some add a
 * trailer of finance, share or block data. One parameterized test runs the five layouts through
 * shared helpers that compare rows with the fixture. The remaining tests take the edges: empty
 * pages, bad counts and types, damaged text, matching a request to a page, and the block record
 * read alone.
 */
#include <gtest/gtest.h>

#include "fixtures/PageSnapShotFixtures.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/tagMONEYFLOW_BLOCK.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace fx = test::pagesnapshot;

// Compares the quote part that every layout carries. It is called in loops from several branches,
// so the trace names the row, and each check is an EXPECT so that one wrong field does not hide
// the others.
void expectQuoteRow(const SnapShotInternet& row, int i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const fx::QuoteRow want = fx::quoteRow(i);
    EXPECT_EQ(row.date(), want.date);
    EXPECT_EQ(row.time(), want.time);
    EXPECT_EQ(row.itemCode(), want.code);
    EXPECT_EQ(row.prvClose(), want.prvClose);
    EXPECT_EQ(row.open(), want.open);
    EXPECT_EQ(row.high(), want.high);
    EXPECT_EQ(row.low(), want.low);
    EXPECT_EQ(row.nominal(), want.nominal);
    EXPECT_EQ(row.share(), want.share);
    EXPECT_EQ(row.turnover(), want.turnover);
    for (size_t level = 0; level < 5; ++level) {
        EXPECT_EQ(row.getItem()->bid[level], want.bid[level]) << level;
        EXPECT_EQ(row.getItem()->BidQunlity[level], want.bidVolume[level]) << level;
        EXPECT_EQ(row.getItem()->ask[level], want.ask[level]) << level;
        EXPECT_EQ(row.getItem()->AskQunlity[level], want.askVolume[level]) << level;
    }
    // The wire row carries five price levels while the ladder has more, so the levels beyond them
    // must stay zero and not pick up bytes of the fields that follow.
    for (size_t level = 5; level < BidAskLadder::kLevels; ++level) {
        EXPECT_EQ(row.getItem()->bid[level], 0.0f) << level;
        EXPECT_EQ(row.getItem()->ask[level], 0.0f) << level;
    }
    EXPECT_EQ(row.buyPrice1(), want.bid[0]);
    EXPECT_EQ(row.sellPrice1(), want.ask[0]);
    EXPECT_EQ(row.neiPan(), want.neiPan);
    EXPECT_EQ(row.waiPan(), want.waiPan);
    // The row worked out its change once read.
    EXPECT_EQ(row.zde(), want.nominal - want.prvClose);
}

// The finance trailer comes in two sizes. With ticks it is 36 bytes (175 - 139), without them 32
// (171 - 139), and then tickCount must stay 0 although the fixture has a value for it.
void expectFinance(const SnapShotInternet& row, int i, bool withTicks) {
    const fx::FinanceTrailer want = fx::financeTrailer(i);
    EXPECT_EQ(row.liangBi(), want.liangBi);
    EXPECT_EQ(row.zhangSu(), want.zhangSu);
    EXPECT_EQ(row.tickCount(), withTicks ? want.tickCount : 0);
    EXPECT_EQ(row.fin_capital(), want.capital);
    EXPECT_EQ(row.fin_NTA(), want.nta);
    EXPECT_EQ(row.fin_PE(), want.pe);
    EXPECT_EQ(row.fin_HSL(), want.hsl);
    EXPECT_EQ(row.fin_CashPS(), want.cashPS);
    EXPECT_EQ(row.fin_CashPSPer(), want.cashPSPer);
}

// Pairs a message type with the bytes one row takes, head not included.
struct RowForm {
    int16_t type;
    size_t stride;
};

class PageSnapShotReplyForms : public ::testing::TestWithParam<RowForm> {};

TEST_P(PageSnapShotReplyForms, ParsesEveryRowButNotOneByteShort) {
    const RowForm form = GetParam();
    const fx::Frame frame = fx::pageFrame(form.type, 2);
    // For type 18002 this is 86 + 2 * 139 = 364. The fixture's frame and the parser's own
    // rowStride are both held to the same number, so a change to one of them alone fails here.
    ASSERT_EQ(frame.size(), 86 + 2 * form.stride);
    EXPECT_EQ(VEZQueryPageSnapShotResponse::rowStride(form.type), form.stride);

    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), form.type);
    EXPECT_EQ(reply->getHead()->type, form.type);
    EXPECT_EQ(reply->getHead()->pageCount, 2);
    EXPECT_EQ(reply->getHead()->pkgSize, static_cast<int32_t>(frame.size()));
    EXPECT_EQ(reply->itemCodes(), (std::vector<std::string>{"E00700", "E00005"}));

    // Exactly one of the two row lists is set, chosen by type. The other has no value at all,
    // which is different from a page with an empty list.
    if (form.type == VEZQueryPageSnapShotResponse::kTypeBlockIndex) {
        EXPECT_FALSE(reply->snapShots().has_value());
        ASSERT_TRUE(reply->snapShots_blockIndex().has_value());
        ASSERT_EQ(reply->snapShots_blockIndex()->size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const SnapShotInternet_BlockIndex& row =
                *reply->snapShots_blockIndex()->at(static_cast<size_t>(i));
            expectQuoteRow(row, i);
            // The block trailer takes 79 bytes after the quote part: five 4-byte breadth values
            // and then a 59-byte money flow record, so 139 + 79 = 218.
            const auto breadth = fx::breadth(i);
            EXPECT_EQ(row.fBidAsk1(), breadth[0]);
            EXPECT_EQ(row.fBidAsk2(), breadth[1]);
            EXPECT_EQ(row.fBidAsk3(), breadth[2]);
            EXPECT_EQ(row.fBidAsk4(), breadth[3]);
            EXPECT_EQ(row.fBidAsk5(), breadth[4]);
            const fx::MoneyFlowRow flow = fx::moneyFlowRow(i);
            EXPECT_EQ(row.blockName(), flow.blockName);
            EXPECT_EQ(row.avgChgPer(), flow.avgChgPer);
            EXPECT_EQ(row.inFlow(), flow.inFlow);
            EXPECT_EQ(row.outFlow(), flow.outFlow);
            EXPECT_EQ(row.netInflow(), flow.netInflow);
            EXPECT_EQ(row.netInflowPer(), flow.netInflowPer);
            EXPECT_EQ(row.szItemCode(), flow.szItemCode);
            EXPECT_EQ(row.itemPrice(), flow.itemPrice);
            EXPECT_EQ(row.itemChgPer(), flow.itemChgPer);
        }
    } else {
        EXPECT_FALSE(reply->snapShots_blockIndex().has_value());
        ASSERT_TRUE(reply->snapShots().has_value());
        ASSERT_EQ(reply->snapShots()->size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const SnapShotInternet& row = *reply->snapShots()->at(static_cast<size_t>(i));
            expectQuoteRow(row, i);
            // Just 19006 carries this value, in the four bytes that make its row 143 long; other
            // layouts must leave it at zero.
            EXPECT_EQ(row.shrInMarkPerc(), form.type == 19006 ? fx::shrInMarkPerc(i) : 0.0f);
            if (form.type == 18016 || form.type == 18018) {
                expectFinance(row, i, form.type == 18018);
            } else {
                EXPECT_EQ(row.liangBi(), 0.0f);
                EXPECT_EQ(row.fin_capital(), 0.0f);
            }
        }
    }

    // Only the last byte of the last row is gone, and the head still announces two rows. The whole
    // page is refused; the complete first row is not returned on its own.
    const fx::Frame shortFrame(frame.begin(), frame.end() - 1);
    EXPECT_EQ(VEZQueryPageSnapShotResponse::objectWithData(shortFrame), nullptr);
    // Bytes after the announced rows are not read.
    fx::Frame longer = frame;
    longer.insert(longer.end(), {0, 0, 0, 0});
    EXPECT_NE(VEZQueryPageSnapShotResponse::objectWithData(longer), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PageSnapShotReplyForms,
                         ::testing::Values(RowForm{18002, 139}, RowForm{19006, 143}, RowForm{18016, 171},
                                           RowForm{18018, 175}, RowForm{18020, 218}),
                         [](const ::testing::TestParamInfo<RowForm>& info) {
                             // GoogleTest needs each generated name to be unique and made of
                             // letters, digits and underscores; the type number gives names such
                             // as Type18002.
                             return "Type" + std::to_string(info.param.type);
                         });

TEST(PageSnapShotReply, EmptyPageKeepsTheHeadAsSent) {
    const fx::Frame frame = fx::pageFrame(18002, 0);
    ASSERT_EQ(frame.size(), 86u);
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    // A page without rows still sets the list, so callers can tell "no rows" from "other layout".
    ASSERT_TRUE(reply->snapShots().has_value());
    EXPECT_TRUE(reply->snapShots()->empty());
    EXPECT_TRUE(reply->itemCodes().empty());
    EXPECT_EQ(*reply->getHead(), tagPAGESNAPSHOT::fromBytes(frame));
    EXPECT_EQ(reply->getHead()->sortID, 6);
    EXPECT_EQ(reply->getHead()->pageFirst, 40);
    EXPECT_EQ(reply->getHead()->byGroupCode(), 'E');

    EXPECT_EQ(VEZQueryPageSnapShotResponse::objectWithData(ByteView(frame).first(85)), nullptr);
    // An empty view must be refused by its size before any head field is read from it.
    EXPECT_EQ(VEZQueryPageSnapShotResponse::objectWithData({}), nullptr);
}

TEST(PageSnapShotReply, RefusesWhatItCannotRead) {
    struct Case {
        const char* what;
        int16_t type;
        int16_t announced;
        int rowsHeld;
    };
    // Each case fails for one reason. Three rows of 175 bytes need 611 bytes but the frame has
    // 436; 32767 rows of 139 need over 4.5 million, a product far outside int16. The last two
    // announce no more than they hold, so only their type can refuse them.
    const Case cases[] = {
        {"announces 3, holds 2", 18018, 3, 2},
        {"announces the most an int16 holds", 18002, 32767, 1},
        {"a type outside the table", 18004, 1, 1},
        {"the request's own type", 18001, 0, 0},
    };
    for (const Case& c : cases) {
        // The two types without a row layout borrow the 18002 frame and are relabelled afterwards
        // at offset 4, the type; offset 13 is the row count.
        fx::Frame frame = fx::pageFrame(c.type == 18004 || c.type == 18001 ? 18002 : c.type, c.rowsHeld);
        fx::putLE(frame, 4, c.type);
        fx::putLE(frame, 13, c.announced);
        EXPECT_EQ(VEZQueryPageSnapShotResponse::objectWithData(frame), nullptr) << c.what;
    }
}

TEST(PageSnapShotReply, NegativeCountReadsNoRows) {
    fx::Frame frame = fx::pageFrame(18018, 1);
    // A count of -1 is treated as zero rows although one is present. Turned into an unsigned size
    // first, it would become a huge row count and the frame would be refused.
    fx::putLE(frame, 13, int16_t{-1});
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->snapShots()->empty());
}

TEST(PageSnapShotReply, CodeFillingItsFieldAndUndecodableCode) {
    fx::Frame frame = fx::pageFrame(18002, 2);
    // The code sits 8 bytes into the row, after date and time. Eleven characters fill its field
    // with no terminator, so the reader has to stop at the field's end.
    fx::putText(frame, 86 + 8, "E1234567890", 11);
    // 86 + 139 + 8 = 233 is the first code byte of the second row.
    frame[86 + 139 + 8] = 0xff;
    frame[86 + 139 + 9] = 0xfe;
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(reply->snapShots()->size(), 2u);
    EXPECT_EQ(reply->snapShots()->at(0)->itemCode(), "E1234567890");
    // The row stays, only its code is missing from the page's codes.
    EXPECT_EQ(reply->snapShots()->at(1)->itemCode(), "");
    EXPECT_EQ(reply->snapShots()->at(1)->nominal(), fx::quoteRow(1).nominal);
    // One code for two rows: itemCodes can be shorter than the row list, so an index into one must
    // not be used for the other.
    EXPECT_EQ(reply->itemCodes(), std::vector<std::string>{"E1234567890"});
}

TEST(PageSnapShotReply, ScreenAcceptsOnlyItsOwnPage) {
    VEZQueryPageSnapShotRequest request;
    request.setReqType(0);
    request.setByType(VEZQueryPageSnapShotRequest::kByMarketAndCodes);
    request.setCGroupCode('E');
    request.setCSecurityType('A');
    request.setSortID(6);
    request.setIsASC(false);
    request.setPageFirst(40);
    request.setPageCount(2);

    fx::Frame frame = fx::pageFrame(18002, 2);
    // The announced size is wrong on purpose. It neither stops the parse nor counts in the match,
    // so the length check works from the bytes actually held.
    fx::putLE(frame, 0, int32_t{12345});
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(request.isEqualToHead(reply->getHead()));

    // The reply is unchanged and only the request's count moves from 2 to 3, which is enough to
    // make the page someone else's.
    request.setPageCount(3);
    EXPECT_FALSE(request.isEqualToHead(reply->getHead()));
}

TEST(PageSnapShotReply, MoneyFlowBlockRecord) {
    const fx::Frame trailer = fx::packBlockTrailer(fx::breadth(0), fx::moneyFlowRow(0));
    // Skips the five breadth values, 5 * 4 = 20 bytes, to reach the 59-byte record.
    const ByteView record = ByteView(trailer).subspan(20);
    const auto block = tagMONEYFLOW_BLOCK::fromBytes(record);
    ASSERT_TRUE(block.has_value());
    const fx::MoneyFlowRow want = fx::moneyFlowRow(0);
    EXPECT_EQ(block->blockName, want.blockName);
    EXPECT_EQ(block->avgChgPer, want.avgChgPer);
    EXPECT_EQ(block->inFlow, want.inFlow);
    EXPECT_EQ(block->outFlow, want.outFlow);
    EXPECT_EQ(block->netInflow, want.netInflow);
    EXPECT_EQ(block->netInflowPer, want.netInflowPer);
    EXPECT_EQ(block->szItemCode, want.szItemCode);
    EXPECT_EQ(block->itemPrice, want.itemPrice);
    EXPECT_EQ(block->itemChgPer, want.itemChgPer);
    // A record one byte short gives no value at all, whereas undecodable text further down costs
    // only the field it is in.
    EXPECT_FALSE(tagMONEYFLOW_BLOCK::fromBytes(record.first(58)).has_value());

    fx::Frame damaged(record.begin(), record.end());
    // The block name starts at byte 0, so this damages the name and leaves the item code readable.
    damaged[0] = 0xff;
    const auto undecodable = tagMONEYFLOW_BLOCK::fromBytes(damaged);
    ASSERT_TRUE(undecodable.has_value());
    EXPECT_FALSE(undecodable->blockName.has_value());
    EXPECT_EQ(undecodable->szItemCode, want.szItemCode);
}

}  // namespace
}  // namespace kq
