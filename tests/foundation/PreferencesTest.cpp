/*
 * Checks how price moves, trade ticks and watchlist membership turn into states, colours, arrows
 * and formatted text. The fixture writes one table of five different colours for three skins, so
 * the colour a call returns shows which key it looked up. Tests that depend on the rise and fall
 * convention run once per value of the green-up setting. The watchlist provider hangs on the
 * shared default user, so teardown clears it before the base fixture takes its own state down.
 */
#include "foundation/Preferences.h"

#include "foundation/AppUser.h"
#include "foundation/ThemeColor.h"
#include "ThemeTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

// Every key the rules may answer with has a colour of its own, so the colour tells the key.
const ThemeColor kRed = ThemeColor::fromNumber(0xE0362C);
const ThemeColor kGreen = ThemeColor::fromNumber(0x14934C);
const ThemeColor kAppColor = ThemeColor::fromNumber(0x333333);
const ThemeColor kBlue = ThemeColor::fromNumber(0x2A72D8);
const ThemeColor kYellow = ThemeColor::fromNumber(0xC98A00);
// Orange has no entry in the table the fixture writes. It is expected as this fixed RGB value, not
// as the answer to a theme key.
const ThemeColor kOrange = ThemeColor::fromRGB(253, 156, 51);

class PreferencesTest : public test::ThemeTables {
protected:
    void SetUp() override {
        // The base set-up runs first and the base teardown last, so the steps added here work
        // inside the base fixture's lifetime.
        ThemeTables::SetUp();
        const Table table{{"g-red", "E0362C"},
                          {"g-green", "14934C"},
                          {"g-appColor", "333333"},
                          {"g-blue", "2A72D8"},
                          {"g-yellow", "C98A00"}};
        // The three skins get the same table, so the expected colours do not depend on which of
        // them is in use.
        writeTable("WhiteSkin", table);
        writeTable("BlackSkin", table);
        writeTable("DarkMode", table);
    }
    void TearDown() override {
        // Without this, the codes set by the watchlist test would stay on the shared user and
        // reach whichever test runs next.
        AppUser::defaultUser().setPortfolioCodesProvider({});
        ThemeTables::TearDown();
    }

    // The expected colours for the current convention: with greenUp true a rise is green and a
    // fall red, with false the other way round. Both return references to constants that live as
    // long as the program.
    static const ThemeColor& rise(bool greenUp) { return greenUp ? kGreen : kRed; }
    static const ThemeColor& fall(bool greenUp) { return greenUp ? kRed : kGreen; }
};

TEST_F(PreferencesTest, UpDownStateComparesTheSinglePrecisionDifference) {
    struct Case {
        float price;
        float prevclose;
        int64_t state;
    };
    // The cases sit on both sides of the tolerance: a difference of about 0.0000005 from 0.1 is
    // flat, while about 0.000002 is already a move, up or down by its sign.
    for (const Case& c : std::vector<Case>{
             {10.01f, 10.0f, Preferences::kStateUp},
             {10.0f, 10.01f, Preferences::kStateDown},
             {10.0f, 10.0f, Preferences::kStateFlat},
             {0.1000005f, 0.1f, Preferences::kStateFlat},  // within 0.000001 either way
             {0.0999995f, 0.1f, Preferences::kStateFlat},
             {0.100002f, 0.1f, Preferences::kStateUp},
             {0.099998f, 0.1f, Preferences::kStateDown},
             {10.0000005f, 10.0f, Preferences::kStateFlat},  // the same float: no difference at all
         }) {
        EXPECT_EQ(Preferences::getUPDOWNKEEPWithNomailPrice(c.price, c.prevclose), c.state)
            << c.price << " against " << c.prevclose;
    }
}

TEST_F(PreferencesTest, PriceColourAndArrowFollowTheConvention) {
    for (bool greenUp : {false, true}) {
        settings().setGreenUP(greenUp);
        EXPECT_EQ(Preferences::getUPDOWNKEEPColourWithNomailPrice(10.01f, 10.0f), rise(greenUp)) << greenUp;
        EXPECT_EQ(Preferences::getUPDOWNKEEPColourWithNomailPrice(9.99f, 10.0f), fall(greenUp)) << greenUp;
        EXPECT_EQ(Preferences::getUPDOWNKEEPColourWithNomailPrice(10.0f, 10.0f), kAppColor) << greenUp;
        // U+FE0E after the arrow asks for its text form instead of the emoji, and it is part of
        // the string compared. The arrows stay the same in both passes of the loop; just the
        // colours swap.
        EXPECT_EQ(Preferences::getArrowStringWithNomailPrice(10.01f, 10.0f), "\u2B06\uFE0E");
        EXPECT_EQ(Preferences::getArrowStringWithNomailPrice(9.99f, 10.0f), "\u2B07\uFE0E");
        EXPECT_EQ(Preferences::getArrowStringWithNomailPrice(10.0f, 10.0f), "");

        EXPECT_EQ(Preferences::riseColor(), rise(greenUp));
        EXPECT_EQ(Preferences::fallColor(), fall(greenUp));
        EXPECT_EQ(Preferences::pingColor(), kAppColor);
        // The key form has to switch together with the colour form, so that a caller holding the
        // key and a caller holding the colour agree.
        EXPECT_EQ(Preferences::riseColorKey(), greenUp ? "g-green" : "g-red");
        EXPECT_EQ(Preferences::fallColorKey(), greenUp ? "g-red" : "g-green");
    }
}

TEST_F(PreferencesTest, FixedConventionValueColourIgnoresTheSetting) {
    for (bool greenUp : {false, true}) {
        settings().setGreenUP(greenUp);
        // Positive is red and negative green in both passes, unlike the price colours above, which
        // swap with the setting.
        EXPECT_EQ(Preferences::getColorFromFolat(0.5f), kRed) << greenUp;
        EXPECT_EQ(Preferences::getColorFromFolat(-0.5f), kGreen) << greenUp;
        EXPECT_EQ(Preferences::getColorFromFolat(0.0f), kAppColor) << greenUp;
    }
}

TEST_F(PreferencesTest, TradeTicksMarkBigTradesByPrice) {
    // One tick and the colour expected for it. Flag -1 takes the rise colour, or blue when the
    // trade is big; flag 1 takes the fall colour, or orange when big.
    struct Case {
        int32_t flag;
        double amount;
        double price;
        // The order of these names must match the order of the expected array in the loop, because
        // the value serves as its index.
        enum { Rise, Fall, Flat, Blue, Orange } colour;
    };
    // What counts as big depends on the price, and the limit itself is included: 500000 at a price
    // of 20, 400000 at 19.99, 300000 at 4.99. One less at the same price gives the plain colour.
    // Flags 0 and 2 stay neutral whatever the amount, even at 9e9.
    const std::vector<Case> cases{
        {-1, 500000, 20, Case::Blue},    {-1, 499999, 20, Case::Rise},  {-1, 400000, 19.99, Case::Blue},
        {-1, 399999, 19.99, Case::Rise}, {-1, 400000, 5, Case::Blue},   {-1, 300000, 4.99, Case::Blue},
        {-1, 299999, 4.99, Case::Rise},  {1, 500000, 20, Case::Orange}, {1, 499999, 20, Case::Fall},
        {1, 300000, 1, Case::Orange},    {0, 9e9, 20, Case::Flat},      {2, 10, 20, Case::Flat},
    };
    for (bool greenUp : {false, true}) {
        settings().setGreenUP(greenUp);
        for (const Case& c : cases) {
            // Built anew in each pass because the first two entries depend on greenUp.
            // Case::Orange has the value 4 and so picks kOrange.
            const ThemeColor expected[] = {rise(greenUp), fall(greenUp), kAppColor, kBlue, kOrange};
            EXPECT_EQ(Preferences::getColourWithInOutFlag(c.flag, c.amount, c.price), expected[c.colour])
                << "flag " << c.flag << ", amount " << c.amount << ", price " << c.price << ", green up "
                << greenUp;
        }
        // The form without amount and price has nothing to judge size by, so it gives the plain
        // rise, fall or neutral colour.
        EXPECT_EQ(Preferences::getColourWithInOutFlag(-1), rise(greenUp));
        EXPECT_EQ(Preferences::getColourWithInOutFlag(1), fall(greenUp));
        EXPECT_EQ(Preferences::getColourWithInOutFlag(3), kAppColor);
    }
    EXPECT_EQ(Preferences::getArrowWithInOutFlag(-1), "\u2B06\uFE0E");
    EXPECT_EQ(Preferences::getArrowWithInOutFlag(1), "\u2B07\uFE0E");
    EXPECT_EQ(Preferences::getArrowWithInOutFlag(3), "\u2666");
    EXPECT_EQ(Preferences::getArrowWithInOutFlag(0), "\u2666");
}

TEST_F(PreferencesTest, Formats) {
    // The value is already a percentage and is not multiplied by 100. Rounding to two decimals
    // keeps the sign, so -0.004 becomes "-0.00%".
    EXPECT_EQ(Preferences::formatchgPer(1.5f), "1.50%");
    EXPECT_EQ(Preferences::formatchgPer(-0.004f), "-0.00%");
    EXPECT_EQ(Preferences::formatchgPer(12.345678f), "12.35%");
    EXPECT_EQ(Preferences::formatLB(1.5f), "1.50");
    EXPECT_EQ(Preferences::formatLB(0.0f), "0.00");
}

TEST_F(PreferencesTest, WatchlistCodesAreMarkedBlue) {
    // This has to come before the provider is set: the same code is yellow here and blue
    // afterwards.
    EXPECT_EQ(Preferences::returnColorIsInPortfolioWithStockCode("00700"), kYellow);  // no watchlist yet
    AppUser::defaultUser().setPortfolioCodesProvider([] {
        return std::vector<std::string>{"00700", "AAPL"};
    });
    EXPECT_EQ(Preferences::returnColorIsInPortfolioWithStockCode("00700"), kBlue);
    EXPECT_EQ(Preferences::returnColorIsInPortfolioWithStockCode("AAPL"), kBlue);
    EXPECT_EQ(Preferences::returnColorIsInPortfolioWithStockCode("00005"), kYellow);
    EXPECT_EQ(Preferences::returnColorIsInPortfolioWithStockCode(""), kYellow);
}

}  // namespace
}  // namespace kq
