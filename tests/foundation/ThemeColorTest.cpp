#include "foundation/ThemeColor.h"

#include "ThemeTables.h"
#include "foundation/AppSetting.h"
#include "foundation/ThemeColorLookups.h"
#include "platform/Bundle.h"
#include "platform/StringsTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kq {
namespace {

::testing::AssertionResult hasRGB(const ThemeColor& color, int red, int green, int blue, double alpha = 1) {
    if (color.red255() == red && color.green255() == green && color.blue255() == blue &&
        std::abs(color.alpha() - alpha) < 1e-6) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << color.red255() << ", " << color.green255() << ", "
                                         << color.blue255() << ", " << color.alpha() << "), expected (" << red
                                         << ", " << green << ", " << blue << ", " << alpha << ")";
}

TEST(ThemeColorNumber, ReadsHexLikeTheTablesWriteIt) {
    struct Case {
        std::string text;
        uint32_t number;
    };
    for (const Case& c : std::vector<Case>{
             {"FF0000", 0xFF0000},
             {"0x00ff00", 0x00FF00},
             {"0X00FF00", 0x00FF00},
             {"  \tec5454", 0xEC5454},
             {"80FF0000", 0x80FF0000},  // more than six digits: fromNumber keeps the low 24 bits
             {"#FF0000", 0},            // a number sign is not a digit
             {"", 0},
             {"0x", 0},
             {"12zz34", 0x12},  // stops at the first character that is not a digit
             {"dalishiWindowFrameColor", 0xDA},
             {"g-red", 0},
         }) {
        EXPECT_EQ(ThemeColor::colorNumberFromString(c.text), c.number) << '"' << c.text << '"';
    }
    EXPECT_TRUE(hasRGB(ThemeColor::fromNumber(0x80FF0000, 0.5), 255, 0, 0, 0.5));
}

TEST(ThemeColorNumber, SkinChoosesTheTable) {
    EXPECT_EQ(ThemeColor::tableNameForSkin(0), "WhiteSkin");
    EXPECT_EQ(ThemeColor::tableNameForSkin(1), "BlackSkin");
    EXPECT_EQ(ThemeColor::tableNameForSkin(2), "DarkMode");
    EXPECT_EQ(ThemeColor::tableNameForSkin(7), "WhiteSkin");
    EXPECT_EQ(ThemeColor::tableNameForSkin(-1), "WhiteSkin");
}

class ThemeColorTest : public test::ThemeTables {
protected:
    void SetUp() override {
        ThemeTables::SetUp();
        writeTable("WhiteSkin", {{"g-red", "FF0000"},
                                 {"g-green", "0x00ff00"},
                                 {"g-appColor", "333333"},
                                 {"g-background1", "FFFFFF"},
                                 {"portfolio-alter", "F7F8FA"},
                                 {"wide", "80FF0000"},
                                 {"hash", "#FF0000"},
                                 {"empty", ""}});
        writeTable("BlackSkin", {{"g-red", "110000"}, {"g-appColor", "D5D9E0"}});
        writeTable("DarkMode", {{"g-red", "220000"}, {"g-appColor", "E3E3E6"}});
        // Fresh settings start in the black skin.
        settings().setSkinType(AppSetting::kSkinWhite);
    }
};

TEST_F(ThemeColorTest, KeyResolvesThroughTheCurrentSkinsTable) {
    struct Case {
        int64_t skin;
        int red;
    };
    for (const Case& c : {Case{0, 255}, Case{1, 0x11}, Case{2, 0x22}, Case{7, 255}, Case{-3, 255}}) {
        settings().setSkinType(c.skin);
        EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), c.red, 0, 0)) << "skin " << c.skin;
        // The explicit form agrees with the settings.
        EXPECT_EQ(ThemeColor::colorWithName("g-red", 1.0f, c.skin), ThemeColor::colorWithName("g-red"));
    }
}

TEST_F(ThemeColorTest, ValuesAndMissingKeys) {
    settings().setSkinType(AppSetting::kSkinWhite);
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-green"), 0, 255, 0));
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("wide", 0.6f), 255, 0, 0, 0.6f));  // never an alpha of 0x80
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("hash"), 0, 0, 0));
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("empty"), 0, 0, 0));
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName(""), 0, 0, 0));
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red", 0.3f), 255, 0, 0, 0.3f));

    for (int64_t skin : {0, 1, 2}) {
        settings().setSkinType(skin);
        // A literal number as key gives its colour in every skin; an ordinary missing key gives black with
        // the alpha asked for, unless its first letters are hexadecimal digits.
        EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("0xec5454"), 236, 84, 84)) << "skin " << skin;
        EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-missing", 0.5f), 0, 0, 0, 0.5f)) << "skin " << skin;
        EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("dalishiWindowFrameColor"), 0, 0, 218))
            << "skin " << skin;
    }
}

TEST_F(ThemeColorTest, KeptColoursFollowEveryChangeOfWhatTheyComeFrom) {
    ASSERT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), 255, 0, 0));
    // The skin: read at every call.
    settings().setSkinType(AppSetting::kSkinBlack);
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), 0x11, 0, 0));
    settings().setSkinType(AppSetting::kSkinWhite);
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), 255, 0, 0));
    // The tables: written again (and forgotten by the bundle), or read from another folder.
    writeTable("WhiteSkin", {{"g-red", "440000"}});
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), 0x44, 0, 0));
    test::TempDir other;
    std::filesystem::create_directories(other / "strings");
    std::ofstream(other / "strings" / "WhiteSkin.strings") << "\"g-red\" = \"550000\";\n";
    Bundle::setResourcesPath(other.path());
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), 0x55, 0, 0));
    Bundle::setResourcesPath(m_dir.path());
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), 0x44, 0, 0));
    // The language: a language's own table comes before the shared one.
    std::filesystem::create_directories(m_dir / "strings" / "en");
    std::ofstream(m_dir / "strings" / "en" / "WhiteSkin.strings") << "\"g-red\" = \"660000\";\n";
    Bundle::clearStringTables();
    Bundle::setPreferredLanguage("zh-Hans");
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), 0x44, 0, 0));
    Bundle::setPreferredLanguage("en");
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), 0x66, 0, 0));
    Bundle::setPreferredLanguage("zh-Hans");
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithName("g-red"), 0x44, 0, 0));
    Bundle::setPreferredLanguage({});
    // The convention picks the key, not the colour kept for it.
    settings().setGreenUP(false);
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithValue(1), 0x44, 0, 0));
    settings().setGreenUP(true);
    EXPECT_TRUE(hasRGB(ThemeColor::colorWithValue(-1), 0x44, 0, 0));
}

TEST_F(ThemeColorTest, AKeyReachesTheTablesOncePerSkinAndChange) {
    const auto lookups = [] { return themeColorTableLookups(); };
    const uint64_t start = lookups();
    for (int paint = 0; paint < 50; ++paint) {
        ThemeColor::colorWithName("g-red");
        ThemeColor::colorWithName("g-appColor", 0.5f);
        ThemeColor::colorWithName("0xec5454");
    }
    EXPECT_EQ(lookups() - start, 3u);
    settings().setSkinType(AppSetting::kSkinDarkMode);
    ThemeColor::colorWithName("g-red");
    ThemeColor::colorWithName("g-red");
    EXPECT_EQ(lookups() - start, 4u);
    // Back in a skin looked up before: still kept.
    settings().setSkinType(AppSetting::kSkinWhite);
    ThemeColor::colorWithName("g-red");
    EXPECT_EQ(lookups() - start, 4u);
    Bundle::clearStringTables();
    ThemeColor::colorWithName("g-red");
    ThemeColor::colorWithName("g-red");
    EXPECT_EQ(lookups() - start, 5u);
}

TEST_F(ThemeColorTest, SignedValuesFollowTheConvention) {
    const ThemeColor red = ThemeColor::fromNumber(0xFF0000);
    const ThemeColor green = ThemeColor::fromNumber(0x00FF00);
    const ThemeColor appColor = ThemeColor::fromNumber(0x333333);
    for (bool greenUp : {false, true}) {
        settings().setGreenUP(greenUp);
        const ThemeColor& rise = greenUp ? green : red;
        const ThemeColor& fall = greenUp ? red : green;
        EXPECT_EQ(ThemeColor::colorWithValue(1.5f), rise) << greenUp;
        EXPECT_EQ(ThemeColor::colorWithValue(1e-10f), rise) << "no tolerance";
        EXPECT_EQ(ThemeColor::colorWithValue(-0.01f), fall) << greenUp;
        EXPECT_EQ(ThemeColor::colorWithValue(0.0f), appColor) << greenUp;

        const ThemeColor a = ThemeColor::fromNumber(0xAA0000);
        const ThemeColor b = ThemeColor::fromNumber(0x00BB00);
        const ThemeColor grey = ThemeColor::fromNumber(0x777777);
        EXPECT_EQ(ThemeColor::colorWithValue(2, a, b, grey), greenUp ? b : a);
        EXPECT_EQ(ThemeColor::colorWithValue(-2, a, b, grey), greenUp ? a : b);
        EXPECT_EQ(ThemeColor::colorWithValue(0, a, b, grey), grey);
        EXPECT_EQ(ThemeColor::colorWithValue(2, a, b, grey, !greenUp), greenUp ? a : b);
    }
}

TEST_F(ThemeColorTest, OrderSidesKeepFixedColoursInEverySkin) {
    for (int64_t skin : {0, 1, 2}) {
        settings().setSkinType(skin);
        EXPECT_TRUE(hasRGB(ThemeColor::colorTradeBuySellWithValue(1), 237, 78, 70));
        EXPECT_TRUE(hasRGB(ThemeColor::colorTradeBuySellWithValue(2), 48, 143, 255));
        EXPECT_EQ(ThemeColor::colorTradeBuySellWithValue(0), ThemeColor::colorWithName("g-appColor"));
        EXPECT_EQ(ThemeColor::colorTradeBuySellWithValue(3), ThemeColor::colorWithName("g-appColor"));
    }
}

TEST_F(ThemeColorTest, AlternatingRowsStartWithPortfolioAlter) {
    settings().setSkinType(AppSetting::kSkinWhite);
    const auto rows = ThemeColor::controlAlternatingRowBackgroundColors();
    EXPECT_TRUE(hasRGB(rows[0], 0xF7, 0xF8, 0xFA));
    EXPECT_TRUE(hasRGB(rows[1], 0xFF, 0xFF, 0xFF));
}

TEST(ThemeColorValue, LightenDarkenAndLightness) {
    const ThemeColor grey(0.5, 0.5, 0.5, 0.4);
    const ThemeColor darker = grey.darkenColorByValue(0.12f);
    EXPECT_NEAR(darker.red(), 0.38, 1e-6);
    EXPECT_NEAR(darker.blue(), 0.38, 1e-6);
    EXPECT_EQ(darker.alpha(), 1);  // the receiver's alpha is not kept
    const ThemeColor lighter = ThemeColor(0.95, 0.2, 0.5).lightenColorByValue(0.1f);
    EXPECT_EQ(lighter.red(), 1);  // clamped, as the screen's colour type does
    EXPECT_NEAR(lighter.green(), 0.3, 1e-6);

    EXPECT_TRUE(ThemeColor(1, 1, 1).isLightColor());
    EXPECT_TRUE(ThemeColor(0.81, 0.81, 0.81).isLightColor());
    EXPECT_FALSE(ThemeColor(0.79, 0.79, 0.79).isLightColor());
    EXPECT_FALSE(ThemeColor(1, 1, 0.3).isLightColor());          // the mean decides
    EXPECT_TRUE(ThemeColor(0.9, 0.9, 0.9, 0.1).isLightColor());  // alpha plays no part
}

// --- The shipped tables

double luminance(const ThemeColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const ThemeColor& a, const ThemeColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ThemeColorTables, EverySkinHoldsEveryKeyWithAColourNumber) {
    for (std::string_view name :
         {ThemeColor::kWhiteSkinTable, ThemeColor::kBlackSkinTable, ThemeColor::kDarkModeTable}) {
        const auto table =
            StringsTable::load(Bundle::resourcesPath() / "strings" / (std::string(name) + ".strings"));
        ASSERT_TRUE(table) << name;
        EXPECT_EQ(table->size(), ThemeColor::themeKeys().size()) << name << ": keys nobody names";
        for (std::string_view key : ThemeColor::themeKeys()) {
            const std::string* value = table->find(key);
            ASSERT_NE(value, nullptr) << name << " lacks " << key;
            EXPECT_EQ(value->size(), 6u) << name << ": " << key;
            EXPECT_TRUE(std::all_of(value->begin(), value->end(), [](char c) { return std::isxdigit(c); }))
                << name << ": " << key << " = " << *value;
        }
    }
}

TEST(ThemeColorTables, TextAndRiseFallReadOnTheBackground) {
    for (int64_t skin : {0, 1, 2}) {
        auto color = [skin](std::string_view key) { return ThemeColor::colorWithName(key, 1.0f, skin); };
        const ThemeColor background = color("g-background1");
        // WCAG: 4.5 for body text, 3 for the coloured figures, which are set large and bold.
        EXPECT_GE(contrast(color("g-appColor"), background), 4.5) << "skin " << skin;
        EXPECT_GE(contrast(color("g-red"), background), 3.0) << "skin " << skin;
        EXPECT_GE(contrast(color("g-green"), background), 3.0) << "skin " << skin;
        // Red reads as red and green as green.
        EXPECT_GT(color("g-red").red(), color("g-red").green() * 2) << "skin " << skin;
        EXPECT_GT(color("g-green").green(), color("g-green").red() * 2) << "skin " << skin;
    }
}

// The article reader lays pages that set no colours on its own ground in its own text and link colours.
TEST(ThemeColorTables, ArticlesReadOnTheReadersGround) {
    for (int64_t skin : {0, 1, 2}) {
        auto color = [skin](std::string_view key) { return ThemeColor::colorWithName(key, 1.0f, skin); };
        const ThemeColor ground = color("main-frame");
        EXPECT_GE(contrast(color("g-appColor"), ground), 4.5) << "skin " << skin;
        EXPECT_GE(contrast(color("g-blue"), ground), 3.0) << "skin " << skin;
    }
}

// The broker-queue quote block sets its secondary-text captions on a strip of their own: the strip is a
// quiet band under them, never a light patch in a dark skin that swallows them.
TEST(ThemeColorTables, BrokerQueueCaptionsReadOnTheirStrip) {
    for (int64_t skin : {0, 1, 2}) {
        auto color = [skin](std::string_view key) { return ThemeColor::colorWithName(key, 1.0f, skin); };
        const ThemeColor strip = color("dalishiReportTitleLableColor");
        EXPECT_GE(contrast(color("g-appSecondColor"), strip), 3.0) << "skin " << skin;
        EXPECT_GE(contrast(color("g-appColor"), strip), 4.5) << "skin " << skin;
    }
}

// The fund-distribution card names its pie slices and legend squares 1 to 4 main-force and retail outflow,
// then main-force and retail inflow; its list writes inflows in "-IN" and outflows in "-OUT", and its
// columns rise in 4 and fall in 1. One meaning, one hue: outflows and falling columns share the outflow's.
TEST(ThemeColorTables, FundDistributionSlicesShareTheListsInAndOutHues) {
    for (int64_t skin : {0, 1, 2}) {
        auto color = [skin](std::string_view key) {
            return ThemeColor::colorWithName(std::string("stocks-FoudDistribution-") + std::string(key), 1.0f,
                                             skin);
        };
        const auto isRed = [](const ThemeColor& c) { return c.red() > c.green(); };
        for (const char* out : {"1", "2"}) {
            EXPECT_EQ(isRed(color(out)), isRed(color("OUT"))) << "skin " << skin << " slice " << out;
        }
        for (const char* in : {"3", "4"}) {
            EXPECT_EQ(isRed(color(in)), isRed(color("IN"))) << "skin " << skin << " slice " << in;
        }
        EXPECT_NE(isRed(color("IN")), isRed(color("OUT"))) << "skin " << skin;
        // A negative net is no inflow: it is not drawn in the inflow's hue.
        EXPECT_NE(isRed(color("BLUE")), isRed(color("IN"))) << "skin " << skin;
    }
}

}  // namespace
}  // namespace kq
