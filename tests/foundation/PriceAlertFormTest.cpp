/*
 * Checks how typed price-alert entries are validated against the last price and turned into a
 * record, and how stored alerts are found and shown again. A check ends in one of three ways: a
 * record to save, a message key with the field to clear, or neither when nothing was typed. Typed
 * text and its tick are separate inputs: the text is validated, while the tick decides whether the
 * value is saved.
 */
#include "foundation/PriceAlertForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq::test {
namespace {

using Field = PriceAlertCheck::Field;

TEST(PriceAlertFormTest, ThePricesAreCheckedAgainstTheLastPrice) {
    struct Case {
        const char* upTO;
        const char* downTO;
        float lastPrice;
        const char* message;
        Field clear;
    };
    // A threshold equal to the last price fails in both directions: against 10, a rise-to of 10
    // and a fall-to of 10 are refused, while 10.01 and 9.99 pass.
    const Case cases[] = {
        {"1000", "", 10.0f, "不能太高", Field::UpTO},
        {"10", "", 10.0f, "涨到价不能低于现价", Field::UpTO},
        {"10.01", "", 10.0f, "", Field::None},
        {"", "10", 10.0f, "跌到价不能高于现价", Field::DownTO},
        {"", "0", 10.0f, "跌到价不能高于现价", Field::DownTO},
        {"", "-1", 10.0f, "不能太低", Field::DownTO},
        {"", "9.99", 10.0f, "", Field::None},
        // A rise-to that passes does not save a fall-to that fails.
        {"10.5", "11", 10.0f, "跌到价不能高于现价", Field::DownTO},
        // Without a last price every rise-to is too high.
        {"0", "", 0.0f, "不能太高", Field::UpTO},
        {"", "0.5", 0.0f, "跌到价不能高于现价", Field::DownTO},
    };
    for (const Case& c : cases) {
        PriceAlertEntries entries;
        entries.upTO = c.upTO;
        entries.downTO = c.downTO;
        // A field counts as ticked here exactly when it has text, so each case has at least one
        // threshold switched on.
        entries.upTOOn = !entries.upTO.empty();
        entries.downTOOn = !entries.downTO.empty();
        const PriceAlertCheck check = PriceAlertForm::check("E00700", entries, c.lastPrice);
        const std::string label = std::string(c.upTO) + "/" + c.downTO;
        EXPECT_EQ(check.messageKey, c.message) << label;
        EXPECT_EQ(check.clear, c.clear) << label;
        // For these entries a record and a message exclude each other. The empty form in the next
        // test is the exception, with neither.
        EXPECT_EQ(check.record.has_value(), check.messageKey.empty()) << label;
    }
}

TEST(PriceAlertFormTest, TheRecordTakesTheTickedThresholdsAndTheFrequency) {
    PriceAlertEntries entries;
    entries.upTO = "12.5";
    entries.upTOOn = true;
    entries.downTO = "9";
    entries.downTOOn = false;  // typed but unticked: checked, not saved
    entries.dayED = "-3";
    entries.dayEDOn = true;
    entries.offerAction = PriceAlertRecord::kOnlyOnce;
    const PriceAlertCheck check = PriceAlertForm::check("E00700", entries, 10.0f);
    ASSERT_TRUE(check.record);
    PriceAlertRecord expected;
    expected.stockCode = "E00700";
    expected.isupTOfloat = true;
    expected.upTOfloat = 12.5f;
    expected.isdayED_TOfloat = true;
    expected.dayED_TOfloat = -3;
    expected.isOfferAction = PriceAlertRecord::kOnlyOnce;
    // Comparing the whole record also proves what was left out: the fall-to of 9 is valid against
    // 10, yet its value and flag keep their defaults.
    EXPECT_EQ(*check.record, expected);

    // A day-change threshold of 0 alone is saved, even without a last price.
    PriceAlertEntries day;
    // Zero is a real threshold here, so the tick has to tell it apart from an empty field.
    day.dayED = "0";
    day.dayEDOn = true;
    const PriceAlertCheck dayCheck = PriceAlertForm::check("E00700", day, 0.0f);
    ASSERT_TRUE(dayCheck.record);
    EXPECT_TRUE(dayCheck.record->isdayED_TOfloat);
    EXPECT_EQ(dayCheck.record->dayED_TOfloat, 0.0f);

    // Nothing typed: nothing to save and nothing to say.
    const PriceAlertCheck empty = PriceAlertForm::check("E00700", PriceAlertEntries{}, 10.0f);
    EXPECT_FALSE(empty.record);
    EXPECT_TRUE(empty.messageKey.empty());
}

TEST(PriceAlertFormTest, StoredValuesShowThreeDecimalsTheCodesLastAlertCounts) {
    EXPECT_EQ(PriceAlertForm::entryText(12.5f), "12.500");
    // A stored zero is shown as an empty field, not as "0.000".
    EXPECT_EQ(PriceAlertForm::entryText(0), "");
    PriceAlertRecord first{"E00700", true, 11};
    PriceAlertRecord other{"E00005", true, 50};
    PriceAlertRecord last{"E00700", true, 12};
    // Two alerts share the code, with rise-to prices 11 and 12. The later one in the list is
    // returned, and the alert of the other code between them is passed over.
    const auto found = PriceAlertForm::alertOf({first, other, last}, "E00700");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->upTOfloat, 12.0f);
    EXPECT_FALSE(PriceAlertForm::alertOf({}, "E00700"));
}

}  // namespace
}  // namespace kq::test
