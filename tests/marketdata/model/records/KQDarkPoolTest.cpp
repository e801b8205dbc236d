/*
 * Writes small INI texts to a temporary file, has a KQDarkPool read them and checks its answers
 * about the day, codes, venues and sessions. The fixture keeps one pool for the whole test, so a
 * second load in the same test also shows what remains of the first. Googletest builds a new
 * fixture for each test, so nothing loaded carries over to the next.
 */
#include <gtest/gtest.h>

#include "marketdata/model/records/KQDarkPool.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace kq {
namespace {

class KQDarkPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_folder = std::filesystem::temp_directory_path() / ("kq-darkpool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // A pool read from a file of these lines.
    void load(std::string_view text) {
        const auto path = m_folder / "Darkpool.ini";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the pool opens it. Binary mode keeps the \r\n line ends as written.
        std::ofstream(path, std::ios::binary) << text;
        m_pool.readDataFromPath(path.string());
    }

    // CLOSETIME2 and the [DARKPOOL] session times are left out on purpose: tests using this text
    // expect the defaults 1900 for a venue's close and 1615 to 1830 for the pool.
    static constexpr std::string_view kTwoVenues =
        "[DARKPOOL]\r\nDATE=20240110\r\nITEM1=E02552\r\nITEM2=E09999\r\n"
        "[MARKET]\r\nCODE1=99\r\nNAME1=Venue A\r\nOPENTIME1=1615\r\nCLOSETIME1=1900\r\n"
        "CODE2=88\r\nNAME2=Venue B\r\nOPENTIME2=1630\r\n";

    std::filesystem::path m_folder;
    KQDarkPool m_pool;
};

TEST_F(KQDarkPoolTest, ReadsTheDayTheCodesAndTheVenuesWithTheirDefaults) {
    // Lower-case names must be matched too, OPENTIME=0 counts as not given, and the missing ITEM3
    // ends the items before ITEM4.
    load("[darkpool]\r\ndate=20240110\r\nOPENTIME=0\r\nITEM1=E02552\r\nITEM2=E00700\r\nITEM4=E00005\r\n"
         "[MARKET]\r\nCODE1=99\r\nNAME1=Venue A\r\nCODE2=88\r\nNAME2=Venue B\r\nCLOSETIME2=1845\r\n"
         "CODE3=77\r\nCODE4=66\r\nNAME4=Venue D\r\n");
    EXPECT_EQ(m_pool.date(), 20240110);
    EXPECT_EQ(m_pool.openTime(), 1615);
    EXPECT_EQ(m_pool.closeTime(), 1830);
    EXPECT_EQ(*m_pool.itemArray(), (std::vector<std::string>{"E02552", "E00700"}));
    const auto venues = *m_pool.marketArray();
    ASSERT_EQ(venues.size(), 2u);  // CODE3 without NAME3 ends the list
    EXPECT_EQ(venues[0], (KQDarkPoolMarket{"99", "Venue A", 1615, 1900, KQDarkPool::venue99Info()}));
    EXPECT_EQ(venues[1], (KQDarkPoolMarket{"88", "Venue B", 1615, 1845, "Venue B"}));
}

TEST_F(KQDarkPoolTest, ASessionTimeThatIsNoNumberTakesTheDefault) {
    // The two closing defaults differ: 1830 for the pool itself, 1900 for a venue.
    load(
        "[DARKPOOL]\r\nDATE=20240110\r\nOPENTIME=abc\r\nCLOSETIME=\r\nITEM1=E02552\r\n"
        "[MARKET]\r\nCODE1=99\r\nNAME1=Venue A\r\nOPENTIME1=x\r\n");
    EXPECT_EQ(m_pool.openTime(), 1615);
    EXPECT_EQ(m_pool.closeTime(), 1830);
    EXPECT_EQ(m_pool.marketArray()->front().openTime, 1615);
    EXPECT_EQ(m_pool.marketArray()->front().closeTime, 1900);
}

TEST_F(KQDarkPoolTest, NothingLoadsWithoutAFileOrADate) {
    for (const std::string_view text : {"[DARKPOOL]\r\nITEM1=E02552\r\n", "[DARKPOOL]\r\nDATE=x\r\nITEM1=E02552\r\n",
                                        "[DARKPOOL]\r\nDATE=-1\r\nITEM1=E02552\r\n"}) {
        // A full load comes first so that the bad text has something to clear; on a fresh pool
        // these checks could pass even if old data were kept.
        load(kTwoVenues);
        load(text);
        EXPECT_EQ(m_pool.date(), 0) << text;
        EXPECT_FALSE(m_pool.itemArray()) << text;
        EXPECT_FALSE(m_pool.hasDarkPool("E02552")) << text;
        EXPECT_EQ(m_pool.getStringOpenTime("E02552"), "00:00-00:00") << text;
        EXPECT_FALSE(m_pool.beforeOpenTime("E02552", 100000)) << text;
        // With nothing loaded the primary venue is listed even for its own code, which a loaded
        // pool leaves out.
        EXPECT_EQ(m_pool.otherMarketDarkPoolsExcept("E02552"),
                  (std::vector<KQNameValueObject>{{KQDarkPool::primaryVenueName(), "E02552"}}))
            << text;
    }
    load(kTwoVenues);
    m_pool.readDataFromPath((m_folder / "missing.ini").string());
    EXPECT_EQ(m_pool.date(), 0);
}

TEST_F(KQDarkPoolTest, ADateWithoutItemsListsNothing) {
    load("[DARKPOOL]\r\nDATE=20240110\r\n");
    EXPECT_EQ(m_pool.date(), 20240110);
    // A valid date gives an array that is present but empty, unlike the absent one after a failed
    // load.
    EXPECT_TRUE(m_pool.itemArray()->empty());
    EXPECT_TRUE(m_pool.marketArray()->empty());
    EXPECT_FALSE(m_pool.isDarkPoolToday("E02552", 20240110));
}

TEST_F(KQDarkPoolTest, VenueCopiesAnswerForTheirSourceCode) {
    load(kTwoVenues);
    struct Case {
        std::string code;
        int32_t day;
        bool today;
    };
    // A venue copy has the venue's code after the first letter: E9902552 is E, 99 and 02552, so it
    // answers as E02552. The day must equal the file's date.
    for (const Case& c : std::vector<Case>{{"E02552", 20240110, true},
                                           {"E9902552", 20240110, true},
                                           {"E8802552", 20240110, true},
                                           {"E02552", 20240111, false},
                                           {"E02552", 0, false},
                                           {"", 20240110, false},
                                           {"E00700", 20240110, false}}) {
        EXPECT_EQ(m_pool.isDarkPoolToday(c.code, c.day), c.today) << c.code << " " << c.day;
    }
    EXPECT_EQ(m_pool.adjustStockCode("E9902552"), "E02552");
    EXPECT_EQ(m_pool.adjustStockCode("E02552"), "E02552");
    // The 99 after the first letter is not enough: a code starting with N stays as it is.
    EXPECT_EQ(m_pool.adjustStockCode("N99AAPL"), "N99AAPL");
    EXPECT_TRUE(m_pool.hasDarkPool("E8802552"));

    KQDarkPool empty;
    // Day 0 must not match a pool without data, although a failed load also reports date 0.
    EXPECT_FALSE(empty.isDarkPoolToday("E02552", 0));
}

TEST_F(KQDarkPoolTest, SessionsOfTheDefaultAndOfEachVenue) {
    load(kTwoVenues);
    // Sessions are in seconds since midnight: 16:15 is 16 * 3600 + 15 * 60 = 58500, and 19:00 is
    // 68400.
    EXPECT_EQ(m_pool.getOpenTime("E9902552"), VQMinutesTime(58500, 68400));
    EXPECT_EQ(m_pool.getOpenTime("E02552"), VQMinutesTime(58500, 66600));
    EXPECT_EQ(m_pool.getStringOpenTime("E02552"), "16:15-18:30");
    EXPECT_EQ(m_pool.getStringOpenTime("E8802552"), "16:30-19:00");
    // Times are HHMMSS, and the opening second itself no longer counts as before: 161459 is,
    // 161500 is not.
    EXPECT_TRUE(m_pool.beforeOpenTime("E02552", 161459));
    EXPECT_FALSE(m_pool.beforeOpenTime("E02552", 161500));
    EXPECT_TRUE(m_pool.beforeOpenTime("E8802552", 162959));
}

TEST_F(KQDarkPoolTest, VenuesOfACodeAndItsSisterCodes) {
    load(kTwoVenues);
    const auto primary = m_pool.marketOfStockCode("E02552");
    ASSERT_TRUE(primary);
    EXPECT_EQ(primary->code, "E02552");
    EXPECT_EQ(primary->name, KQDarkPool::primaryVenueName());
    EXPECT_EQ(m_pool.marketOfStockCode("E8802552")->name, "Venue B");
    EXPECT_FALSE(m_pool.marketOfStockCode("E00700"));

    // The primary venue comes first, then the others in file order. Asking with a venue copy still
    // builds the sister codes from the source code, as in E8802552.
    EXPECT_EQ(m_pool.otherMarketDarkPoolsExcept("E9902552"),
              (std::vector<KQNameValueObject>{{KQDarkPool::primaryVenueName(), "E02552"},
                                              {"Venue B", "E8802552"}}));
    EXPECT_EQ(m_pool.otherMarketDarkPoolsExcept("E02552"),
              (std::vector<KQNameValueObject>{{"Venue A", "E9902552"}, {"Venue B", "E8802552"}}));
}

}  // namespace
}  // namespace kq
