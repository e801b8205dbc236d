/*
 * Pins the status bar rules that need no window: index code lookups, the picker's tick rules, the
 * saved choice, signal grades, clock texts, reconnect dots and the quote page address. The rules
 * are called directly, with times and scores passed in as arguments, so the results depend neither
 * on the machine's clock nor on a network. The picker and the dots keep state, so their expected
 * values follow from the order of calls. The store's state is its file, written below a temporary
 * folder and read back through the same path.
 */
#include "features/statusbar/core/FreeQuotePage.h"
#include "features/statusbar/core/IndexPickerSelection.h"
#include "features/statusbar/core/NetworkSignal.h"
#include "features/statusbar/core/ReconnectDots.h"
#include "features/statusbar/core/SelectedIndexStore.h"
#include "features/statusbar/core/StatusBarIndexCatalogue.h"
#include "features/statusbar/core/StatusClock.h"
#include "foundation/AppSetting.h"
#include "platform/AtomicFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kq {
namespace {

using Codes = std::vector<std::string>;

// A failed lookup looks different in each direction: kNotFound for an unknown code, an empty
// optional for an unknown type, and "--" for a title. Codes match by exact case, so "ehsi" is as
// unknown as a code that does not exist.
TEST(StatusBarIndexCatalogue, TypesAndCodesMapBothWaysExactly) {
    struct Case {
        std::string code;
        int64_t type;
    };
    for (const Case& c :
         std::vector<Case>{{"EHSI", 100}, {"NDJI", 102}, {"EHIFC", 109}, {"QCNFC", 110}, {"A399005", 112}}) {
        EXPECT_EQ(StatusBarIndexCatalogue::indexTypeOfIndexCode(c.code), c.type) << c.code;
        EXPECT_EQ(StatusBarIndexCatalogue::stockCodeOfIndexType(c.type), c.code) << c.type;
    }
    EXPECT_EQ(StatusBarIndexCatalogue::indexTypeOfIndexCode("ehsi"), StatusBarIndexCatalogue::kNotFound);
    EXPECT_EQ(StatusBarIndexCatalogue::stockCodeOfIndexType(113), std::nullopt);
    EXPECT_EQ(StatusBarIndexCatalogue::titleKeyOfStockCode("QCNFC"), "A50期指");
    EXPECT_EQ(StatusBarIndexCatalogue::titleKeyOfStockCode("E00700"), "--");
}

// The constructor filters by tick box, not by catalogue: QCNFC has a type and a title there, yet
// is dropped here. What is left keeps its incoming order, and an empty result is allowed.
TEST(IndexPickerSelection, IncomingCodesWithoutTickBoxAreDropped) {
    EXPECT_EQ(IndexPickerSelection(Codes{"QCNFC", "EHSI"}).selectedIndexs(), Codes{"EHSI"});
    EXPECT_TRUE(IndexPickerSelection(Codes{"X1", "E00700"}).selectedIndexs().empty());
    // Neither the count nor the US rule is tested again on the way in.
    EXPECT_EQ(IndexPickerSelection(Codes{"NDJI", "EHSI"}).selectedIndexs(), (Codes{"NDJI", "EHSI"}));
}

// The rows fix the order of the checks. With three codes ticked and no US rights, type 102 breaks
// both rules and must report the limit. Unticking passes by the limit and the US rule, but not the
// rule that one code stays.
TEST(IndexPickerSelection, ClicksFollowTheLimitAndUSRules) {
    struct Case {
        const char* name;
        Codes start;
        int64_t type;
        bool usRights;
        Codes after;
        std::string_view error;
    };
    const std::vector<Case> cases = {
        {"tick appends", {"EHSI"}, 106, false, {"EHSI", "EHSCCI"}, {}},
        {"untick keeps order", {"EHSI", "EHSCCI", "B000300"}, 106, false, {"EHSI", "B000300"}, {}},
        {"last one stays", {"EHSI"}, 100, false, {"EHSI"}, IndexPickerSelection::kKeepOneKey},
        {"fourth refused",
         {"EHSI", "EHSCEI", "EHIFC"},
         101,
         true,
         {"EHSI", "EHSCEI", "EHIFC"},
         IndexPickerSelection::kAtMostThreeKey},
        {"limit before US",
         {"EHSI", "EHSCEI", "EHIFC"},
         102,
         false,
         {"EHSI", "EHSCEI", "EHIFC"},
         IndexPickerSelection::kAtMostThreeKey},
        {"US refused", {"EHSI"}, 105, false, {"EHSI"}, IndexPickerSelection::kNoUSKey},
        {"US with rights", {"EHSI"}, 108, true, {"EHSI", "NNASDAQ"}, {}},
        {"US untick without rights", {"EHSI", "NDJI"}, 102, false, {"EHSI"}, {}},
        {"no tick box", {"EHSI"}, 110, true, {"EHSI"}, {}},
    };
    for (const Case& c : cases) {
        IndexPickerSelection selection(c.start);
        const auto outcome = selection.selectedButtonClicked(c.type, c.usRights);
        EXPECT_EQ(selection.selectedIndexs(), c.after) << c.name;
        EXPECT_EQ(outcome.errorKey, c.error) << c.name;
        // A refused click must report no change, so the expected flag comes from comparing the
        // lists before and after instead of from a column of its own.
        EXPECT_EQ(outcome.changed, c.after != c.start) << c.name;
    }
}

// The user id becomes the front of a file name, so a missing id, an empty one and one holding path
// characters give no path at all.
TEST(SelectedIndexStore, PerUserFileRoundTripsAndHostileFilesGiveDefaults) {
    test::TempDir dir;
    EXPECT_EQ(SelectedIndexStore::pathForCache("12345", dir.path()), dir.path() / "12345SelectedIndexCodes");
    EXPECT_EQ(SelectedIndexStore::pathForCache(std::nullopt, dir.path()), std::nullopt);
    EXPECT_EQ(SelectedIndexStore::pathForCache("", dir.path()), std::nullopt);
    EXPECT_EQ(SelectedIndexStore::pathForCache("../x", dir.path()), std::nullopt);

    // The test does not create PortfolioData itself; the first successful save has to work without
    // that.
    SelectedIndexStore store(SelectedIndexStore::pathForCache("12345", dir.path() / "PortfolioData"));
    EXPECT_EQ(store.selectedOrDefault(), (Codes{"EHSI", "EHSCEI", "EHIFC"}));
    EXPECT_FALSE(store.save({}));
    ASSERT_TRUE(store.save({"EHSI"}));
    // A second store on the same path shows that the choice reached the disk and is not just
    // remembered by the first object.
    EXPECT_EQ(SelectedIndexStore(store.path()).selectedOrDefault(), Codes{"EHSI"});

    // The binary row passes its length, 4 control bytes and 6 letters. Without it the string would
    // end at the leading zero byte and merely repeat the empty row.
    const struct {
        const char* name;
        std::string bytes;
    } hostile[] = {{"empty", ""},
                   {"text", "EHSI,EHSCEI"},
                   {"binary", std::string("\0\1\2\3bplist", 10)},
                   {"foreign archive",
                    "<?xml version=\"1.0\"?><plist><dict><key>$class</key>"
                    "<string>Other</string></dict></plist>"}};
    for (const auto& h : hostile) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the store reads them. The same store saved EHSI earlier; getting the defaults now
        // shows that it reads the file again on each call.
        std::ofstream(*store.path(), std::ios::binary | std::ios::trunc) << h.bytes;
        EXPECT_EQ(store.selectedOrDefault(), (Codes{"EHSI", "EHSCEI", "EHIFC"})) << h.name;
    }
    EXPECT_FALSE(SelectedIndexStore(std::nullopt).save({"EHSI"}));
}

TEST(SelectedIndexStore, AHandEditedLongListKeepsItsFirstThreeCodes) {
    test::TempDir dir;
    SelectedIndexStore store(dir.path() / "1SelectedIndexCodes");
    // Six entries go in. The empty one and the one of 100 letters do not count towards the three,
    // so EHSI, NDJI and EHSCEI come back and EHIFC, the fourth usable code, is cut.
    ASSERT_TRUE(store.save({"", "EHSI", "NDJI", std::string(100, 'A'), "EHSCEI", "EHIFC"}));
    EXPECT_EQ(store.selectedOrDefault(), (Codes{"EHSI", "NDJI", "EHSCEI"}));
}

// The lower bounds belong to the better grade: 80, 60 and 30 are the first scores of their grades,
// and 79, 59 and 29 already fall to the next one. Icon and word must change at the same score.
TEST(NetworkSignal, ScoresGiveIconsAndQualityWords) {
    const struct {
        int32_t score;
        std::string_view image;
        std::string_view word;
        int red;
    } cases[] = {{80, "4_charge", "优", 88},  {79, "3_charge", "良", 255}, {60, "3_charge", "良", 255},
                 {59, "2_charge", "中", 251}, {30, "2_charge", "中", 251}, {29, "1_charge", "差", 235},
                 {0, "1_charge", "差", 235}};
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkSignal::imageOfScore(c.score), c.image) << c.score;
        EXPECT_EQ(NetworkSignal::qualityOfScore(c.score).wordKey, c.word) << c.score;
        EXPECT_EQ(NetworkSignal::qualityOfScore(c.score).red, c.red) << c.score;
    }
    // No server counts as score 0, which the table above maps to the weakest icon.
    EXPECT_EQ(NetworkSignal::scoreOfServer(nullptr), 0);
}

// Padding counts characters, not bytes: the name has 3 characters in 9 UTF-8 bytes, so a width of
// 10 needs 7 spaces, where counting bytes would add a single one. A name of 12 letters is longer
// than the width and stays uncut.
TEST(NetworkSignal, ServerNamesArePaddedWithIdeographicSpacesButNotInEnglish) {
    const std::string space = "\u3000";
    std::string seven;
    for (int i = 0; i < 7; ++i) {
        seven += space;
    }
    EXPECT_EQ(NetworkSignal::paddedServerName("本地一", AppSetting::kLangSimplifiedChinese, 10),
              "本地一" + seven);
    EXPECT_EQ(NetworkSignal::paddedServerName("本地一", AppSetting::kLangEnglish, 10), "本地一");
    EXPECT_EQ(NetworkSignal::paddedServerName("ABCDEFGHIJKL", AppSetting::kLangTraditionalChinese, 10),
              "ABCDEFGHIJKL");
}

// The zone's label is fixed while the hour follows daylight time: 13:30:05 UTC is 09:30:05 in
// July, four hours behind, and 08:30:05 in January, both under "EST".
TEST(StatusClock, ChinaZoneShowsChinaTimeAndEveryOtherSettingUSEastern) {
    // 2026-07-01 13:30:05 UTC: 21:30:05 in China, 09:30:05 in New York (summer time).
    const auto summer = std::chrono::system_clock::time_point(std::chrono::seconds(1782912605));
    EXPECT_EQ(StatusClock::clockText("ZONE_CN", summer), "GMT 21:30:05");
    EXPECT_EQ(StatusClock::clockText("ZONE_US", summer), "EST 09:30:05");
    EXPECT_EQ(StatusClock::clockText("anything", summer), "EST 09:30:05");
    // 2026-01-15 13:30:05 UTC: New York keeps standard time, five hours behind.
    const auto winter = std::chrono::system_clock::time_point(std::chrono::seconds(1768483805));
    EXPECT_EQ(StatusClock::clockText("ZONE_US", winter), "EST 08:30:05");
    EXPECT_EQ(StatusClock::chinaMenuTitle("北京", winter), "(GMT)北京 01/15 21:30:05");
    EXPECT_EQ(StatusClock::usMenuTitle("美东", winter), "(EST) 美东 01/15 08:30:05");
}

// The wait is the time left to the next half second plus one millisecond, in whole milliseconds
// rounded up. At 250 ms it is 250 + 1 = 251; at 999.999 ms it is 0.001 + 1, rounded up to 2.
// Exactly on a half second, the wait runs to the following one.
TEST(StatusClock, TicksComeJustAfterEachHalfSecond) {
    using std::chrono::milliseconds;
    const auto second = std::chrono::system_clock::time_point(std::chrono::seconds(1782912605));
    const struct {
        std::chrono::system_clock::duration into;
        milliseconds wait;
    } cases[] = {
        {milliseconds(0), milliseconds(501)},
        {milliseconds(250), milliseconds(251)},
        {milliseconds(499), milliseconds(2)},
        {milliseconds(500), milliseconds(501)},
        {milliseconds(999), milliseconds(2)},
        {std::chrono::microseconds(999999), milliseconds(2)},
        {std::chrono::microseconds(1), milliseconds(501)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusClock::untilNextTick(second + c.into), c.wait) << c.into.count();
    }
    // Before 1970 the half second lies below the moment too.
    EXPECT_EQ(StatusClock::untilNextTick(std::chrono::system_clock::time_point(milliseconds(-250))),
              milliseconds(251));
}

TEST(ReconnectDots, DotsCycleOneTwoThreeNoneAndANewTextKeepsTheCount) {
    // A tick before any text is set must not advance the count; otherwise the first message would
    // start with two dots.
    ReconnectDots dots;
    dots.onTimer();
    EXPECT_EQ(dots.text(), "");
    EXPECT_EQ(dots.count(), 0);
    dots.setContentString("连接失败，4秒后重连");
    const char* expected[] = {".", "..", "...", "", "."};
    for (const char* tail : expected) {
        dots.onTimer();
        EXPECT_EQ(dots.text(), std::string("连接失败，4秒后重连") + tail);
    }
    // Five ticks have left the count at 1. The new text first shows without dots, and the next
    // tick takes the count to 2, hence two dots and not one.
    dots.setContentString("已经连接到服务器");
    EXPECT_EQ(dots.text(), "已经连接到服务器");
    dots.onTimer();
    EXPECT_EQ(dots.text(), "已经连接到服务器..");
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// A base with or without its closing slash gives a single slash before the path. Reserved
// characters in the values are escaped, so an id of "1&lang=9" stays one value and cannot add a
// second lang parameter; 腾 becomes its three UTF-8 bytes, %E8%85%BE.
TEST(FreeQuotePage, UserIdAndAccountAreEncodedIntoTheQuery) {
    EXPECT_EQ(FreeQuotePage::url("https://127.0.0.1:8443/", "12345", "demo"),
              "https://127.0.0.1:8443/GameActivity/PhoneVerify.aspx?userid=12345&userName=demo&lang=0");
    EXPECT_EQ(
        FreeQuotePage::url("https://a", "1&lang=9", "x y#z=腾"),
        "https://a/GameActivity/PhoneVerify.aspx?userid=1%26lang%3D9&userName=x%20y%23z%3D%E8%85%BE&lang=0");
}

}  // namespace
}  // namespace kq
