/*
 * Checks the Tools helpers for times and dates, paths, text validation, language, files, versions,
 * tree search and URL escaping, mostly by running tables of inputs and expected results through
 * them. The loops print the input with a failed expectation, so a failing row can be found without
 * a debugger. The language tests replace environment variables through a guard that lasts for one
 * scope, and the file tests work on a small file in a temporary folder of their own. The other
 * tests keep their data in local variables and do not depend on the order they run in.
 */
#include "foundation/Tools.h"

#include "platform/MachineIdentity.h"
#include "platform/Regex.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kq {
namespace {

// --- Time of day

TEST(ToolsTimeTest, FrameTimeFromHHmmss) {
    struct Case {
        int32_t hhmmss;
        TTFrameTime frameTime;
    };
    // A frame time counts two-second units from midnight, and an odd second is dropped. For
    // example 545 is 00:05:45, which is 345 seconds and gives 172; 113059 is 41459 seconds and
    // gives 20729.
    for (const Case& c :
         {Case{0, 0}, Case{15, 7}, Case{14, 7}, Case{1, 0}, Case{545, 172}, Case{93000, 17100},
          Case{113059, 20729}, Case{130000, 23400}, Case{235959, 43199}}) {
        EXPECT_EQ(Tools::HHmmss2TTFrameTime(c.hhmmss), c.frameTime) << c.hhmmss;
    }
}

TEST(ToolsTimeTest, FrameTimeToHHmmssAndHHmm) {
    struct Case {
        TTFrameTime frameTime;
        int32_t hhmmss;
        int32_t hhmm;
    };
    // Unit 29 is 58 seconds, still minute 0, while unit 30 is 60 seconds and carries into the
    // minute, giving 100 as HHmmss and 1 as HHmm. Unit 20729 comes back as 11:30:58, not :59.
    for (const Case& c :
         {Case{0, 0, 0}, Case{7, 14, 0}, Case{29, 58, 0}, Case{30, 100, 1}, Case{1800, 10000, 100},
          Case{17100, 93000, 930}, Case{20729, 113058, 1130}, Case{43199, 235958, 2359}}) {
        EXPECT_EQ(Tools::TTFrameTime2HHmmss(c.frameTime), c.hhmmss) << c.frameTime;
        EXPECT_EQ(Tools::TTFrameTime2HHmm(c.frameTime), c.hhmm) << c.frameTime;
    }
}

TEST(ToolsTimeTest, FrameTimeRoundTripKeepsEvenSecondsOnly) {
    // A day has 86400 / 2 = 43200 units, so the loop covers every one of them. ASSERT stops at the
    // first mismatch instead of reporting thousands.
    for (int t = 0; t < 43200; ++t) {
        const auto frameTime = static_cast<TTFrameTime>(t);
        const int32_t hhmmss = Tools::TTFrameTime2HHmmss(frameTime);
        // Testing the packed number is enough to test the seconds, because hours and minutes are
        // multiplied by 10000 and 100, which are even.
        ASSERT_EQ(hhmmss % 2, 0);
        ASSERT_EQ(Tools::HHmmss2TTFrameTime(hhmmss), frameTime);
        // The odd second after it falls back to the same unit.
        ASSERT_EQ(Tools::HHmmss2TTFrameTime(hhmmss + 1), frameTime);
    }
}

TEST(ToolsTimeTest, SecondsAndMinutes) {
    struct SecondsCase {
        int32_t hhmmss;
        int32_t seconds;
    };
    // These two conversions lose nothing, so one table serves both directions: 10101 is 1 h 1 min
    // 1 s, or 3600 + 60 + 1 = 3661 seconds.
    for (const SecondsCase& c : {SecondsCase{0, 0}, SecondsCase{159, 119}, SecondsCase{10101, 3661},
                                 SecondsCase{93000, 34200}, SecondsCase{235959, 86399}}) {
        EXPECT_EQ(Tools::HHmmss2TotalSections(c.hhmmss), c.seconds) << c.hhmmss;
        EXPECT_EQ(Tools::totalSeconds2HHmmss(c.seconds), c.hhmmss) << c.seconds;
    }
    struct MinutesCase {
        int32_t hhmmss;
        int32_t minutes;
    };
    // mmss2intTime takes a count of whole minutes and returns HHmmss with zero seconds: 61 becomes
    // 1 h 1 min, or 10100. The two functions are therefore inverse only for times on a full
    // minute.
    for (const MinutesCase& c : {MinutesCase{500, 5}, MinutesCase{10100, 61}, MinutesCase{93000, 570},
                                 MinutesCase{235900, 1439}, MinutesCase{0, 0}}) {
        EXPECT_EQ(Tools::mmss2intTime(c.minutes), c.hhmmss) << c.minutes;
        EXPECT_EQ(Tools::intTime2Minutes(c.hhmmss), c.minutes) << c.hhmmss;
    }
    EXPECT_EQ(Tools::intTime2Minutes(545), 5);  // seconds are dropped
    EXPECT_EQ(Tools::intTime2Minutes(93059), 570);
}

TEST(ToolsTimeTest, NegativeAndExtremeInputs) {
    // Division truncates toward zero, so a negative time keeps its sign in every part.
    EXPECT_EQ(Tools::totalSeconds2HHmmss(-119), -159);
    // -159 splits into -1 minute and -59 seconds, which gives -60 - 59 = -119.
    EXPECT_EQ(Tools::HHmmss2TotalSections(-159), -119);
    EXPECT_EQ(Tools::mmss2intTime(-61), -10100);
    EXPECT_EQ(Tools::intTime2Minutes(-10100), -61);
    // Out-of-range values wrap like the 32-bit result instead of overflowing (the sanitizer build checks).
    for (const int32_t v : {INT32_MIN, INT32_MAX}) {
        // The expected value is worked out in 64 bits and then narrowed to its low 32 bits.
        // INT32_MAX / 60 * 10000 is about 3.6e11, so the same sum in 32 bits would overflow, which
        // is undefined for signed integers.
        EXPECT_EQ(Tools::mmss2intTime(v),
                  static_cast<int32_t>((int64_t{v} / 60) * 10000 + (int64_t{v} % 60) * 100));
        EXPECT_EQ(
            Tools::totalSeconds2HHmmss(v),
            static_cast<int32_t>((int64_t{v} / 3600) * 10000 + (int64_t{v} % 3600) / 60 * 100 + v % 60));
        // The results are ignored on purpose: these calls are made only so that an overflow inside
        // them would show up in a sanitizer build.
        Tools::HHmmss2TotalSections(v);
        Tools::intTime2Minutes(v);
        Tools::HHmmss2TTFrameTime(v);
    }
}

TEST(ToolsTimeTest, IsYesterdayFollowsTheCalendar) {
    struct Case {
        int32_t date;
        int32_t today;
        bool yesterday;
    };
    // Neighbouring numbers are neither needed nor enough. 20231231 and 20240101 differ by 8870 and
    // are consecutive days, while 20230228 and 20230229 differ by 1 but the second is no real
    // date. Impossible, zero and negative dates give false.
    for (const Case& c :
         {Case{20240314, 20240315, true}, Case{20240131, 20240201, true}, Case{20231231, 20240101, true},
          Case{20240228, 20240229, true}, Case{20240229, 20240301, true}, Case{20230228, 20230301, true},
          Case{20240430, 20240501, true}, Case{20240315, 20240315, false}, Case{20240315, 20240314, false},
          Case{20240313, 20240315, false}, Case{20230228, 20230229, false}, Case{20240230, 20240231, false},
          Case{20240131, 20240132, false}, Case{0, 1, false}, Case{20240314, 0, false},
          Case{-20240314, -20240313, false}, Case{2147483646, 2147483647, false}}) {
        EXPECT_EQ(Tools::isYesterday(c.date, c.today), c.yesterday) << c.date << " " << c.today;
    }
}

// --- Paths

TEST(ToolsPathTest, BackslashesBecomeSlashesAndBack) {
    EXPECT_EQ(Tools::windowsPath2MacPath("Data\\HK\\Day\\00700.dat"), "Data/HK/Day/00700.dat");
    // Only the separator is exchanged. The drive prefix stays in place, and a name without
    // separators comes back unchanged.
    EXPECT_EQ(Tools::windowsPath2MacPath("C:\\Data\\ts.tab"), "C:/Data/ts.tab");
    EXPECT_EQ(Tools::windowsPath2MacPath("plain.ini"), "plain.ini");
    EXPECT_EQ(Tools::windowsPath2MacPath(""), "");
    EXPECT_EQ(Tools::macPath2WindowsPath("Data/HK/Day/00700.dat"), "Data\\HK\\Day\\00700.dat");
    EXPECT_EQ(Tools::macPath2WindowsPath("plain.ini"), "plain.ini");
}

// --- Validation

using Validator = bool (*)(std::optional<std::string_view>);

// One row for each validator: they share a signature, so a function pointer lets a single loop run
// them all, and the name serves only the failure message.
struct ValidationCase {
    const char* name;
    Validator validate;
    std::vector<std::string> valid;
    std::vector<std::string> invalid;
};

// A pattern has to match the whole text. For phones that means 8 digits starting with 5, 6, 8 or
// 9, or 11 digits starting with 1 after at most one leading 0. The entry ending in a line break
// guards against a match that stops just before it.
TEST(ToolsValidationTest, PatternsAcceptAndReject) {
    // Details that are easy to lose when a pattern changes: isValidateNumber accepts empty text
    // and takes ASCII digits only, not full-width or Arabic ones. isValidateCharandNum needs at
    // least one letter and one digit and nothing else. isValidateChinese looks only at the first
    // character, so "中abc" passes and "a中" does not. Bytes that are not valid UTF-8 are rejected.
    const std::vector<ValidationCase> cases = {
        {"validatePhone",
         &Tools::validatePhone,
         {"51234567", "61234567", "81234567", "98765432", "13912345678", "013912345678", "13012345678",
          "15012345678", "18912345678", "17012345678", "14512345678", "14712345678"},
         {"41234567", "71234567", "5123456", "512345678", "14612345678", "15412345678", "18412345678",
          "12012345678", "1391234567", "139123456789", "0013912345678", "+8613912345678", "139 1234 5678",
          "1391234567a", "", "51234567\n"}},
        {"isValidateNumber",
         &Tools::isValidateNumber,
         {"", "0", "0123456789", "00700"},
         {"12a", " 1", "1.5", "-1", "１２３", "١٢٣"}},
        {"isValidateString",
         &Tools::isValidateString,
         {"a", "abc", "ABCxyz"},
         {"", "abc1", "ab c", "é", "中"}},
        {"isValidateCharandNum",
         &Tools::isValidateCharandNum,
         {"abc123", "1a", "A9", "Passw0rd"},
         {"abc", "123", "", "abc-123", "abc 123", "中1a", "ａ1"}},
        {"isValidateChinese",
         &Tools::isValidateChinese,
         {"中", "中abc", "一", "龥", "\xE9\xBF\xBF", "中1"},
         {"", "a中", "1中", "\xE3\x90\x80", "\xF0\xA0\x80\x80", "〇", "\xE4\xB8", "\xFF"}},
    };
    for (const auto& c : cases) {
        for (const auto& text : c.valid) {
            EXPECT_TRUE(c.validate(text)) << c.name << " should accept \"" << text << "\"";
        }
        for (const auto& text : c.invalid) {
            EXPECT_FALSE(c.validate(text)) << c.name << " should reject \"" << text << "\"";
        }
        // A missing value is refused by every validator, even by isValidateNumber, which accepts
        // an empty string.
        EXPECT_FALSE(c.validate(std::nullopt)) << c.name << " of nothing";
    }
}

// --- Language

// The language variables as the program reads them, for the life of the object.
class EnvironmentGuard {
public:
    // A nullopt value is handed on as a null pointer, which is how a test asks for the variable to
    // be absent rather than empty.
    explicit EnvironmentGuard(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            m_variables.push_back(
                std::make_unique<test::ScopedVariable>(name.c_str(), value ? value->c_str() : nullptr));
        }
    }

private:
    // Held by pointer so that the vector can grow without moving the guards; they end together
    // with this object.
    std::vector<std::unique_ptr<test::ScopedVariable>> m_variables;
};

TEST(ToolsLanguageTest, TheApplicationsListComesFirst) {
    test::TempDir dir;
    UserDefaults defaults(dir / "defaults.plist");
    // All four variables are fixed, including the ones to be absent, so that the language of the
    // session running the tests cannot change the result.
    EnvironmentGuard env({{"LANGUAGE", std::nullopt},
                          {"LC_ALL", std::nullopt},
                          {"LC_MESSAGES", std::nullopt},
                          {"LANG", "en_US.UTF-8"}});
    defaults.setStringArray({"zh-Hans-CN", "en"}, "AppleLanguages");
    EXPECT_EQ(Tools::getSystemPreferredLanguage(defaults), "zh-Hans-CN");
    // An empty list counts the same as no list, and the language then comes from LANG.
    defaults.setStringArray({}, "AppleLanguages");
    EXPECT_EQ(Tools::getSystemPreferredLanguage(defaults), "en-US");
    defaults.removeObjectForKey("AppleLanguages");
    EXPECT_EQ(Tools::getSystemPreferredLanguage(defaults), "en-US");
}

TEST(ToolsLanguageTest, TheSessionLocaleBecomesALanguageTag) {
    test::TempDir dir;
    UserDefaults defaults(dir / "defaults.plist");
    struct Case {
        std::optional<std::string> language;
        std::optional<std::string> lcAll;
        std::optional<std::string> lang;
        std::optional<std::string> tag;
    };
    // LANGUAGE and LC_ALL each win over LANG. LANGUAGE is a colon-separated list whose empty and
    // "C" entries are skipped, so ":C:fr_CA" gives fr-CA. The encoding and the @ part are dropped.
    // Chinese gains a script: Hant for TW and HK, Hans for CN, SG and no region. "C" and "POSIX"
    // name no language and give nothing.
    for (const Case& c : {Case{std::nullopt, std::nullopt, "zh_CN.UTF-8", "zh-Hans-CN"},
                          Case{std::nullopt, std::nullopt, "zh_TW.Big5", "zh-Hant-TW"},
                          Case{std::nullopt, std::nullopt, "zh_HK.UTF-8", "zh-Hant-HK"},
                          Case{std::nullopt, std::nullopt, "zh", "zh-Hans"},
                          Case{std::nullopt, std::nullopt, "de_DE@euro", "de-DE"},
                          Case{"en_GB:fr", std::nullopt, "zh_CN.UTF-8", "en-GB"},
                          Case{":C:fr_CA", std::nullopt, "zh_CN.UTF-8", "fr-CA"},
                          Case{std::nullopt, "zh_SG.GB18030", "en_US.UTF-8", "zh-Hans-SG"},
                          Case{std::nullopt, "C", "C.UTF-8", std::nullopt},
                          Case{std::nullopt, std::nullopt, "POSIX", std::nullopt},
                          Case{std::nullopt, std::nullopt, std::nullopt, std::nullopt}}) {
        // Built inside the loop, so the variables of one row are released before the next row sets
        // its own.
        EnvironmentGuard env(
            {{"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", std::nullopt}, {"LANG", c.lang}});
        EXPECT_EQ(Tools::getSystemPreferredLanguage(defaults), c.tag) << c.lang.value_or("-");
    }
}

// --- Files

class ToolsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = (m_dir / "download.dat").string();
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file, so the tests find all 12 bytes on disk.
        std::ofstream(m_path, std::ios::binary) << "twelve bytes";
    }

    test::TempDir m_dir;
    std::string m_path;
};

TEST_F(ToolsFileTest, ReadsSizeAndModificationDate) {
    EXPECT_EQ(Tools::getFileSizeWithFilePath(m_path), 12u);
    EXPECT_GT(Tools::getFileModifyDateWithFilePath(m_path), 0);
    const std::string missing = (m_dir / "missing").string();
    // The two readers report a missing file differently: the size is nullopt, which keeps it apart
    // from an empty file, while the date is 0.
    EXPECT_EQ(Tools::getFileSizeWithFilePath(missing), std::nullopt);
    EXPECT_EQ(Tools::getFileModifyDateWithFilePath(missing), 0);
}

TEST_F(ToolsFileTest, SetsTheModificationDateTheServerReported) {
    // The error starts out filled so that the check below shows that a successful call clears it.
    Error error{"stale", 1, "from elsewhere"};
    ASSERT_TRUE(Tools::modifyFileAttibutesByKey(Tools::kFileModificationDate, 1600000000.75, m_path, &error));
    EXPECT_FALSE(error.isSet());
    // The reader cuts the fraction off; rounding 1600000000.75 would have given 1600000001.
    EXPECT_EQ(Tools::getFileModifyDateWithFilePath(m_path), 1600000000.0);  // whole seconds
    struct stat status {};
    ASSERT_EQ(::stat(m_path.c_str(), &status), 0);
    // The file itself keeps the fraction, 0.75 s being 750,000,000 ns. The tolerance leaves room
    // for the conversion and for the timestamp steps of the file system.
    EXPECT_NEAR(status.st_mtim.tv_nsec, 750'000'000L, 1000);
    EXPECT_EQ(Tools::getFileSizeWithFilePath(m_path), 12u);
}

TEST_F(ToolsFileTest, SetsPermissionsAndKeepsTheDate) {
    // The date is set before the permissions, so the last check can show that changing the mode
    // left it alone.
    ASSERT_TRUE(Tools::modifyFileAttibutesByKey(Tools::kFileModificationDate, 1500000000, m_path));
    ASSERT_TRUE(Tools::modifyFileAttibutesByKey(Tools::kFilePosixPermissions, 0600, m_path));
    struct stat status {};
    ASSERT_EQ(::stat(m_path.c_str(), &status), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits for the
    // comparison.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(Tools::getFileModifyDateWithFilePath(m_path), 1500000000.0);
}

TEST_F(ToolsFileTest, RefusesWhatItCannotDo) {
    EXPECT_FALSE(Tools::modifyFileAttibutesByKey("", 1, m_path));
    EXPECT_FALSE(Tools::modifyFileAttibutesByKey(Tools::kFileModificationDate, std::nullopt, m_path));
    Error error;
    // The file exists and a value is given, so the unknown key is the only reason left for EINVAL.
    EXPECT_FALSE(Tools::modifyFileAttibutesByKey("FileOwner", 0, m_path, &error));
    EXPECT_EQ(error.domain, Tools::kErrorDomain);
    EXPECT_EQ(error.code, EINVAL);
    // None of these can be expressed as whole seconds in an integer, and converting such a double
    // is undefined in C++, so they have to be refused before the conversion. Clearing the error
    // first makes every round prove its own code.
    for (const double wild : {std::nan(""), 1e300, -1e300}) {
        error.clear();
        EXPECT_FALSE(Tools::modifyFileAttibutesByKey(Tools::kFileModificationDate, wild, m_path, &error));
        EXPECT_EQ(error.code, EINVAL);
    }
    // Permissions must lie within 0 to 4095, which is 07777 in octal; 4096 is the first value
    // above the range.
    for (const double wild : {-1.0, 4096.0, std::nan("")}) {
        EXPECT_FALSE(Tools::modifyFileAttibutesByKey(Tools::kFilePosixPermissions, wild, m_path));
    }
    // Here the request is valid and the system call is what fails, so its own code is expected,
    // together with a description that names the file.
    const std::string gone = (m_dir / "gone").string();
    error.clear();
    EXPECT_FALSE(Tools::modifyFileAttibutesByKey(Tools::kFileModificationDate, 1, gone, &error));
    EXPECT_EQ(error.domain, Tools::kErrorDomain);
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_NE(error.description.find("gone"), std::string::npos);
}

// --- System version

TEST(ToolsVersionTest, OurPlatformPassesEveryGateTheCallersUse) {
    EXPECT_TRUE(Tools::isOperatingSystemAtLeastVersion(1252.0));
    // The comparison includes equality: the platform's own number passes, and one more does not.
    EXPECT_TRUE(Tools::isOperatingSystemAtLeastVersion(Tools::kFoundationVersionNumber));
    EXPECT_FALSE(Tools::isOperatingSystemAtLeastVersion(Tools::kFoundationVersionNumber + 1));
    EXPECT_TRUE(Tools::isOperatingSystemAtLeastVersion(10, 12, 0));
    EXPECT_TRUE(Tools::isOperatingSystemAtLeastVersion(10, 14, 0));
    EXPECT_TRUE(Tools::isOperatingSystemAtLeastVersion(14, 0, 0));
    // Differs from the platform's version in the patch part alone, which shows that all three
    // parts are compared.
    EXPECT_FALSE(Tools::isOperatingSystemAtLeastVersion(14, 0, 1));
    EXPECT_FALSE(Tools::isOperatingSystemAtLeastVersion(15, 0, 0));
}

TEST(ToolsVersionTest, VersionTextsCompareInOrder) {
    // The table below is written for 14.0.0. If the constant changes, the build stops here instead
    // of rows failing one after another.
    static_assert(Tools::kOperatingSystemVersion.majorVersion == 14 &&
                  Tools::kOperatingSystemVersion.minorVersion == 0 &&
                  Tools::kOperatingSystemVersion.patchVersion == 0);
    struct Case {
        std::optional<std::string> text;
        bool atLeast;
    };
    // True means the platform is at least as new as the text. Parts are compared from the left, so
    // 13.99.99 is older than 14.0.0. Fewer than three parts give false, even for the older
    // "10.14", and a fourth part is ignored. Letters add nothing to a part: "1beta" counts as 1,
    // and "x.y.z" as 0.0.0.
    for (const Case& c :
         {Case{"10.14.0", true}, Case{"10.15.7", true}, Case{"13.99.99", true}, Case{"14.0.0", true},
          Case{"14.0.1", false}, Case{"14.1.0", false}, Case{"15.0.0", false}, Case{"14.0.0.9", true},
          Case{"10.14", false}, Case{"14", false}, Case{"", false}, Case{std::nullopt, false},
          Case{"14.0.1beta", false}, Case{"x.y.z", true}}) {
        EXPECT_EQ(Tools::operationSystemVersionBigEqualThan(c.text), c.atLeast) << c.text.value_or("(none)");
    }
}

// --- Views

struct Node {
    std::string name;
    // The pointers do not own anything; the nodes are local variables of the test and outlive the
    // search.
    std::vector<Node*> children;
};

// Passed to the search as its way of reaching children, so the search itself needs to know nothing
// about Node.
std::vector<Node*> childrenOf(Node* node) {
    return node->children;
}

TEST(ToolsViewTest, FindsDepthFirstAndSkipsTheIgnoredSubtree) {
    // Built from the leaves upwards, since a parent takes the addresses of its children. Two nodes
    // are called "field", one inside content and one after it, so the result shows which branch
    // was searched.
    Node deep{"label", {}};
    Node inner{"box", {&deep}};
    Node contentField{"field", {}};
    Node content{"content", {&contentField}};
    Node title{"field", {}};
    Node frame{"frame", {&content, &title}};
    const std::vector<Node*> roots{&inner, &frame};
    std::vector<std::string> offered;
    const auto namedField = [&](Node* node) {
        offered.push_back(node->name);
        return node->name == "field";
    };
    EXPECT_EQ(Tools::findViewInSubview(roots, nullptr, namedField, childrenOf), &contentField);
    // A node is offered before its children and roots go in order. The search stops at the first
    // match, so the title node is never offered.
    EXPECT_EQ(offered, (std::vector<std::string>{"box", "label", "frame", "content", "field"}));

    offered.clear();
    // The ignored node is offered, but its children are skipped. The names recorded are the same
    // as before, yet the last "field" is now the title node, which only the returned pointer
    // reveals.
    EXPECT_EQ(Tools::findViewInSubview(roots, &content, namedField, childrenOf), &title);
    EXPECT_EQ(offered, (std::vector<std::string>{"box", "label", "frame", "content", "field"}));

    const auto isContent = [](Node* node) { return node->name == "content"; };
    EXPECT_EQ(Tools::findViewInSubview(roots, &content, isContent, childrenOf), &content);  // still offered
    const auto nothing = [](Node*) { return false; };
    EXPECT_EQ(Tools::findViewInSubview(roots, nullptr, nothing, childrenOf), nullptr);
    EXPECT_EQ(Tools::findViewInSubview(std::vector<Node*>{}, nullptr, nothing, childrenOf), nullptr);
}

// --- URL, identity

TEST(ToolsUrlTest, EscapesWhatMayNotStandInAUrl) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // A percent sign is left as it is, so text that is already escaped does not change: "a%20b"
    // stays "a%20b". Other characters are escaped byte by byte in upper-case hex, so "中" with its
    // three UTF-8 bytes becomes "%E4%B8%AD". The zero byte is built with an explicit length
    // because a plain literal would end there.
    for (const Case& c :
         {Case{"abcXYZ019", "abcXYZ019"}, Case{"!$&'()*+,-./:;=?@_~%#[]", "!$&'()*+,-./:;=?@_~%#[]"},
          Case{"a b", "a%20b"}, Case{"a%20b", "a%20b"}, Case{"中", "%E4%B8%AD"},
          Case{"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"}, Case{"\n\t\x7f", "%0A%09%7F"},
          Case{"https://h/p?k=a+b/c==&x=1#f", "https://h/p?k=a+b/c==&x=1#f"},
          Case{std::string("\0", 1), "%00"}, Case{"", ""}}) {
        EXPECT_EQ(Tools::encodedStringOfUrl(c.text), c.escaped) << c.text;
    }
}

TEST(ToolsIdentityTest, HardwareUuidIsTheDeviceIdentifier) {
    const auto uuid = Tools::getHardwareUUID();
    const std::string expected = MachineIdentity::hardwareUUID();
    // A machine may offer no identifier. Tools must then report nullopt rather than an empty
    // string, and there is no format left to check.
    if (expected.empty()) {
        EXPECT_EQ(uuid, std::nullopt);
        return;
    }
    ASSERT_TRUE(uuid);
    EXPECT_EQ(*uuid, expected);
    EXPECT_TRUE(Regex::matches("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}", *uuid));
}

}  // namespace
}  // namespace kq
