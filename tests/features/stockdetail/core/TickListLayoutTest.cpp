/*
 * Tests how a tick model becomes the rows of the two-column tick list: texts, units, row limit,
 * placement and the shift between two drawings. The helpers build ticks oldest first, while
 * TickListLayout::rows returns them newest first, so array index and row number run in opposite
 * directions. No feed, manager or window is involved; each case calls the static layout functions
 * on a hand-made model. The last test checks the model's own clean().
 */
#include "features/stockdetail/core/TickListLayout.h"

#include "features/stockdetail/core/JZVTickModel.h"
#include "marketdata/model/records/ItemTradeTick.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// The defaults give a tick with side 0 and a blank type, and that blank shows up as the trailing
// space in the expected time texts.
std::shared_ptr<ItemTradeTick> tick(int32_t time, float price, double shares, int16_t side = 0,
                                    char type = ' ') {
    auto t = std::make_shared<ItemTradeTick>();
    t->setTime(time);
    t->setPrice(price);
    t->setShares(shares);
    t->setInOutFlag(side);
    t->setType(type);
    return t;
}

// Times are HHMMSS numbers raised by one per tick, so `count` must stay at 60 or below for them to
// remain valid clock times. The last tick is the newest, and price rises with the index, which
// makes every tick distinct.
JZVTickModel modelWith(const std::string& code, int count) {
    JZVTickModel model;
    model.setStockCode(code);
    JZVTickModel::TickList ticks;
    for (int i = 0; i < count; ++i) {
        ticks.push_back(tick(93000 + i, 10.0f + static_cast<float>(i), 100));
    }
    model.setTicksArray(std::move(ticks));
    return model;
}

// Hours wrap at 24: 250105 becomes 01:01:05 and 240000 becomes 00:00. The type character is
// appended even when it is a blank.
TEST(TickListLayoutTest, TimeTexts) {
    struct Case {
        int32_t time;
        char type;
        bool seconds;
        const char* text;
    };
    for (const Case& c : {Case{93005, 'U', false, "09:30U"}, Case{93005, 'U', true, "09:30:05U"},
                          Case{250105, ' ', true, "01:01:05 "}, Case{240000, '*', false, "00:00*"},
                          Case{0, 'X', true, "00:00:00X"}}) {
        EXPECT_EQ(TickListLayout::timeText(c.time, c.type, c.seconds), c.text) << c.time;
    }
}

// The market letter alone does not settle the unit: B600000 counts in hundreds, while B688001,
// with the same letter, counts single shares.
TEST(TickListLayoutTest, MarketRules) {
    struct Case {
        const char* code;
        bool seconds;
        double unit;
    };
    for (const Case& c : {Case{"E00700", false, 1}, Case{"B600000", true, 100}, Case{"A000001", true, 100},
                          Case{"B688001", true, 1}, Case{"NAAPL", true, 1}}) {
        EXPECT_EQ(TickListLayout::showsSeconds(c.code), c.seconds) << c.code;
        EXPECT_EQ(TickListLayout::volumeUnit(c.code), c.unit) << c.code;
    }
    EXPECT_FALSE(TickListLayout::showsSideMark("I"));
    EXPECT_TRUE(TickListLayout::showsSideMark("S"));
}

// The 25 ticks exceed both limits, so the row count shows the limit itself. Four rows apply when
// the code is Hong Kong's, the user is delayed and the grey flag is off; changing one of these
// gives the full 20.
TEST(TickListLayoutTest, RowLimitOfDelayedHongKongUsers) {
    struct Case {
        const char* code;
        bool delayed;
        bool anpan;
        size_t rows;
    };
    for (const Case& c : {Case{"E00700", true, false, 4}, Case{"E00700", true, true, 20},
                          Case{"E00700", false, false, 20}, Case{"B600000", true, false, 20}}) {
        JZVTickModel model = modelWith(c.code, 25);
        model.setAnPan(c.anpan);
        EXPECT_EQ(TickListLayout::rows(model, c.delayed).size(), c.rows) << c.code << c.delayed << c.anpan;
    }
}

// Ticks 0 to 24 run from 09:30:00 to 09:30:24. Row r shows tick 24 - r, so row 10 is tick 14 and
// row 19 is tick 5.
TEST(TickListLayoutTest, NewestFirstTenToAColumn) {
    const JZVTickModel model = modelWith("B600000", 25);
    const auto rows = TickListLayout::rows(model, false);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_TRUE(rows[0].newest);
    EXPECT_EQ(rows[0].timeText, "09:30:24 ");
    EXPECT_EQ(rows[0].column, 0);
    EXPECT_EQ(rows[9].line, 9);
    // The 11th newest opens the right column; the oldest five are not drawn.
    EXPECT_EQ(rows[10].column, 1);
    EXPECT_EQ(rows[10].line, 0);
    EXPECT_EQ(rows[10].timeText, "09:30:14 ");
    EXPECT_EQ(rows[19].timeText, "09:30:05 ");
    EXPECT_FALSE(rows[1].newest);
}

// How far the rows moved on between two lists: new ticks at the head push the rest along; anything else
// (a correction, a reload, a list that shrank, more new ticks than a column holds) is no move.
TEST(TickListLayoutTest, ShiftOfRowsMovedOnByNewTicks) {
    // `corrected` is an index into the oldest-first array, and -1 means no change. Altering the
    // shares through the shared pointer before the layout runs imitates a tick revised in place.
    const auto rowsOf = [](int count, int corrected = -1) {
        JZVTickModel model = modelWith("B600000", count);
        if (corrected >= 0) {
            model.ticksArray()[static_cast<size_t>(corrected)]->setShares(999);
        }
        return TickListLayout::rows(model, false);
    };
    struct Case {
        const char* what;
        std::vector<TickListRow> before;
        std::vector<TickListRow> after;
        int shift;
    };
    // In the corrected case tick 20 sits in row 4 before and row 5 after. The rows line up for a
    // shift of one except there, and that single mismatch must give 0. Going from 25 to 35 ticks
    // brings ten new ones, a full column, which also counts as no move.
    const Case cases[] = {
        {"one new tick", rowsOf(25), rowsOf(26), 1},
        {"three new ticks", rowsOf(25), rowsOf(28), 3},
        {"a list filling up", rowsOf(3), rowsOf(4), 1},
        {"the same list", rowsOf(25), rowsOf(25), 0},
        {"a new tick and an older one corrected", rowsOf(25), rowsOf(26, 20), 0},
        {"a tick taken back", rowsOf(26), rowsOf(25), 0},
        {"a column's worth of new ticks", rowsOf(25), rowsOf(35), 0},
        {"nothing before", {}, rowsOf(5), 0},
        {"nothing after", rowsOf(5), {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TickListLayout::shiftOf(c.before, c.after), c.shift) << c.what;
    }
    // The bold newest row is the same tick once the next one comes.
    const auto before = rowsOf(25);
    // Both rows show tick 24, but it has lost its newest mark. The two comparisons must therefore
    // disagree: same tick, different look.
    const auto after = rowsOf(26);
    EXPECT_TRUE(after[1].showsSameTick(before[0]));
    EXPECT_FALSE(after[1].looksLike(before[0]));
}

// Neither the newest-row mark nor the delayed limit may assume that a tick exists.
TEST(TickListLayoutTest, EmptyModelDrawsNoRows) {
    JZVTickModel model;
    EXPECT_TRUE(TickListLayout::rows(model, true).empty());
}

// The volume text is 30,000 / 100 = 300, while turnover keeps the raw share count. Computing it
// from the displayed number would give 7,500.
TEST(TickListLayoutTest, MainlandVolumeInHandsButBigTradesOnSharesTimesPrice) {
    JZVTickModel model;
    model.setStockCode("B600000");
    model.setTicksArray({tick(93000, 25.0f, 30000, ItemTradeTick::kOuter)});
    const auto rows = TickListLayout::rows(model, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].volumeText, "300");
    // 30,000 shares at 25 is 750,000: a big trade, though 300 hands × 25 would not be.
    EXPECT_DOUBLE_EQ(rows[0].turnover, 750000.0);
}

// The outer and inner sides map to 1 and -1; other values pass through unchanged, as 0 and 7 show.
TEST(TickListLayoutTest, FlashValues) {
    EXPECT_EQ(TickListLayout::flashValue(ItemTradeTick::kOuter), 1);
    EXPECT_EQ(TickListLayout::flashValue(ItemTradeTick::kInner), -1);
    EXPECT_EQ(TickListLayout::flashValue(0), 0);
    EXPECT_EQ(TickListLayout::flashValue(7), 7);
}

// The flag arrives as text. Words starting with Y or T count as yes, and so do numbers with a
// non-zero digit after blanks, a sign or zeros: " 01" is yes, "000" is no.
TEST(TickListLayoutTest, GreyMarketTexts) {
    for (const char* yes : {"1", "Y", "yes", "T", " 01", "+9", "true"}) {
        EXPECT_TRUE(TickListLayout::anpanFlag(yes)) << yes;
    }
    for (const char* no : {"", "0", "N", "no", "000", " "}) {
        EXPECT_FALSE(TickListLayout::anpanFlag(no)) << no;
    }
}

// The model's clean() drops the code as well, unlike the feed's clean(), which keeps its own.
// Every field is set beforehand so that a forgotten reset shows up.
TEST(TickListLayoutTest, ModelCleanEmptiesEverything) {
    JZVTickModel model = modelWith("E00700", 3);
    model.setPrevClose(10);
    model.setPush(true);
    model.setAnPan(true);
    model.setSecurityType("S");
    model.clean();
    EXPECT_TRUE(model.stockCode().empty());
    EXPECT_TRUE(model.SecurityType().empty());
    EXPECT_EQ(model.prevClose(), 0);
    EXPECT_FALSE(model.isPush());
    EXPECT_FALSE(model.isAnPan());
    EXPECT_TRUE(model.ticksArray().empty());
}

}  // namespace
}  // namespace kq::test
