/*
 * Covers what a seat label shows and what a click on it leads to. EconomySeatsTexts::slot turns a
 * row's slot into text and tooltip; doubleClick and rightClick go the other way and read seat and
 * broker back from such a label, and tracking picks a jump from them and a stock code. Show type 0
 * puts seat and name in one text, 1 shows the seat with the name as tooltip, and 2 swaps these.
 * The click code depends on that layout, so both must change together.
 */
#include "features/brokerqueue/core/EconomySeatsClicks.h"

#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "features/brokerqueue/core/KQEconomySeatBean.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using Clicks = EconomySeatsClicks;
using Label = Clicks::Label;

// Folds a result into one string for the tables. An absent broker prints as (none), which keeps it
// apart from one that is present but empty, as in "|0018".
std::string show(const std::optional<Clicks::Seat>& seat) {
    if (!seat) return "nothing";
    return seat->broker.value_or("(none)") + "|" + seat->seat;
}

TEST(EconomySeatsClicks, DoubleClickReadsSeatAndBrokerByShowType) {
    struct Case {
        const char* what;
        // Filled in the order text, tooltip, show type, hidden flag, seat value.
        Label label;
        // Horizontal click position, which matters for type 0: 10 falls on the seat part and 40 on
        // the name.
        double x;
        std::string expected;
    };
    // Type 1 yields no broker although its tooltip holds the name, while type 2 yields both. The
    // marker "-10s" is as long as a seat code, so length alone cannot rule it out, and "018" is
    // refused although its value 18 is a real seat.
    const std::vector<Case> cases = {
        {"type 0 on the seat part", {"0018  摩根", std::nullopt, 0, false, 18}, 10, "(none)|0018"},
        {"type 0 on the name", {"0018  摩根", std::nullopt, 0, false, 18}, 40, "摩根|0018"},
        {"type 0 on a nameless seat's right", {"0018  ", std::nullopt, 0, false, 18}, 40, "nothing"},
        {"type 1", {"0018", "摩根", 1, false, 18}, 10, "(none)|0018"},
        {"type 2", {"摩根", "0018", 2, false, 18}, 10, "摩根|0018"},
        {"a hidden seat", {"0018", "摩根", 1, true, 18}, 10, "nothing"},
        {"a marker", {"-1s", std::nullopt, 2, false, -1}, 10, "nothing"},
        {"a four-letter marker", {"-10s", std::nullopt, 1, false, -10}, 10, "nothing"},
        {"the undisclosed seat", {"***", std::nullopt, 1, false, 32767}, 10, "nothing"},
        {"an empty slot", {"", std::nullopt, 0, false, 0}, 10, "nothing"},
        {"a short text", {"018", std::nullopt, 1, false, 18}, 10, "nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(Clicks::doubleClick(c.label, c.x)), c.expected) << c.what;
}

TEST(EconomySeatsClicks, RightClickReachesHiddenSeatsToo) {
    struct Case {
        const char* what;
        Label label;
        std::string expected;
    };
    // No click position is passed, so type 0 gives seat and name together. Without a name its
    // broker is empty rather than absent, unlike type 1, which gives no broker at all.
    const std::vector<Case> cases = {
        {"type 0", {"0018  摩根", std::nullopt, 0, false, 18}, "摩根|0018"},
        {"type 0 nameless", {"0018  ", std::nullopt, 0, false, 18}, "|0018"},
        {"type 1", {"0018", "摩根", 1, false, 18}, "(none)|0018"},
        {"type 2", {"摩根", "0018", 2, false, 18}, "摩根|0018"},
        {"hidden", {"0018", "摩根", 1, true, 18}, "(none)|0018"},
        {"a marker", {"-1s", std::nullopt, 1, false, -1}, "nothing"},
        {"the undisclosed seat", {"***  ", std::nullopt, 0, false, 32767}, "nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(Clicks::rightClick(c.label)), c.expected) << c.what;
}

TEST(EconomySeatsClicks, DoubleClickJumpsByWhatIsKnown) {
    using Kind = Clicks::Jump::Kind;
    // A true first argument suppresses the jump even with the very strings that lead to kBroker in
    // the next call.
    EXPECT_EQ(Clicks::tracking(true, "摩根", "0018", "E00700").kind, Kind::kNone);
    const auto broker = Clicks::tracking(false, "摩根", "0018", "E00700");
    EXPECT_EQ(broker.kind, Kind::kBroker);
    // Joining the three fields checks them in one comparison; swapping broker and seat would
    // change the string.
    EXPECT_EQ(broker.broker + broker.seat + broker.stockCode, "摩根0018E00700");
    EXPECT_EQ(Clicks::tracking(false, "摩根", "0018", "").kind, Kind::kModeOnly);
    EXPECT_EQ(Clicks::tracking(false, "摩根", "", "E00700").kind, Kind::kModeOnly);
    // An absent broker, which is what doubleClick returns for show type 1, leads to a search by
    // seat.
    const auto search = Clicks::tracking(false, std::nullopt, "0018", "E00700");
    EXPECT_EQ(search.kind, Kind::kSearch);
    EXPECT_EQ(search.seat, "0018");
}

TEST(EconomySeatsTexts, SeatAndMarkerTexts) {
    struct Case {
        int32_t value;
        bool bid;
        std::string text;
    };
    // Codes are padded to four digits but never cut, so 12345 keeps all five. A marker's value is
    // negative on both sides and only its text changes sign: -2 reads "-2s" for bid and "+2s" for
    // ask.
    const std::vector<Case> cases = {{18, true, "0018"}, {32767, true, "***"}, {0, true, ""},
                                     {-2, true, "-2s"},  {-2, false, "+2s"},   {12345, false, "12345"}};
    for (const auto& c : cases)
        EXPECT_EQ(EconomySeatsTexts::datachange(c.value, c.bid), c.text) << c.value;
    // A given name replaces the seat code, but a marker ignores it and keeps its own text.
    EXPECT_EQ(EconomySeatsTexts::datachange(18, true, std::optional<std::string>("摩根")), "摩根");
    EXPECT_EQ(EconomySeatsTexts::datachange(-1, false, std::optional<std::string>("摩根")), "+1s");
}

TEST(EconomySeatsTexts, SlotsShowByShowTypeAndMarkersAlwaysCentred) {
    // Filled by hand in the layout arrangeSide produces, so that slot is tested apart from the
    // arrangement: slot 1 holds a seat, slot 2 a marker.
    KQEconomySeatBean row;
    row.setBuyOrSell(true);
    row.setMarketCode(1, 18);
    row.setCompanyCode(1, "0018  摩根");
    row.setCompanyName(1, "摩根");
    row.setMarketCode(2, -1);
    row.setCompanyCode(2, "-1s");
    row.setCompanyName(2, "");
    struct Case {
        int16_t type;
        int k;
        std::string text;
        std::optional<std::string> tooltip;
        bool centred;
    };
    // Type 0 needs no tooltip because its text already holds both parts, and it leaves a seat
    // uncentred. The marker in slot 2 is centred under all three types, and type 2 repeats it as
    // the tooltip.
    const std::vector<Case> cases = {
        {0, 1, "0018  摩根", std::nullopt, false}, {1, 1, "0018", "摩根", true}, {2, 1, "摩根", "0018", true},
        {0, 2, "-1s", std::nullopt, true},         {1, 2, "-1s", "", true},      {2, 2, "-1s", "-1s", true},
    };
    for (const auto& c : cases) {
        const auto slot = EconomySeatsTexts::slot(row, c.k, c.type);
        EXPECT_EQ(slot.text, c.text) << c.type << "/" << c.k;
        EXPECT_EQ(slot.tooltip, c.tooltip) << c.type << "/" << c.k;
        EXPECT_EQ(slot.centred, c.centred) << c.type << "/" << c.k;
    }
}

TEST(EconomySeatsTexts, SeatValuesAndStoredShowTypes) {
    // Leading digits count and the rest is dropped, so "12x" gives 12, while "abcd" and "-1s"
    // start without a digit and give 0. Fourteen nines come back as 999999999, which still fits an
    // int32_t.
    const std::vector<std::pair<std::string, int32_t>> seats = {
        {"0018", 18}, {"abcd", 0}, {"", 0}, {"12x", 12}, {"99999999999999", 999999999}, {"-1s", 0}};
    for (const auto& [text, value] : seats)
        EXPECT_EQ(EconomySeatsTexts::seatValue(text), value) << text;
    // The whole text has to match: "11" gives 0, so looking at the first character alone would be
    // wrong. An absent or unknown value falls back to type 0.
    const std::vector<std::pair<std::optional<std::string>, int16_t>> stored = {
        {std::nullopt, 0}, {"0", 0}, {"1", 1}, {"2", 2}, {"3", 0}, {"-1", 0}, {"x", 0}, {"", 0}, {"11", 0}};
    for (const auto& [text, type] : stored) {
        EXPECT_EQ(EconomySeatsTexts::showTypeFromStored(text), type) << text.value_or("(none)");
    }
    // The value carries over from round to round, so the loop walks the full cycle 0, 1, 2, 0.
    // EXPECT_EQ evaluates its arguments once, so the assignment inside it runs once per round.
    int16_t type = 0;
    for (const int16_t expected : {1, 2, 0})
        EXPECT_EQ(type = EconomySeatsTexts::nextShowType(type), expected);
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

TEST(EconomySeatsTexts, TypedSeatsTakeFourDigitsAtMost) {
    using Input = EconomySeatsTexts::SeatInput;
    // Up to three digits can still grow into a seat, four complete it and a fifth makes it
    // invalid. A sign is refused, so markers cannot be typed, and so are full-width digits, which
    // are not ASCII.
    const std::vector<std::pair<std::string, Input>> cases = {
        {"", Input::kPartial},      {"1", Input::kPartial},     {"012", Input::kPartial},
        {"0123", Input::kComplete}, {"01234", Input::kInvalid}, {"12a", Input::kInvalid},
        {"-1", Input::kInvalid},    {"１２", Input::kInvalid},  {"99999999999", Input::kInvalid}};
    for (const auto& [text, input] : cases)
        EXPECT_EQ(EconomySeatsTexts::seatInput(text), input) << text;
}

}  // namespace
}  // namespace kq
