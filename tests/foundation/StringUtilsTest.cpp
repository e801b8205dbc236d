/*
 * Pins down the text helpers of StringUtils: INI look-up, fixed-width encoded fields, pinyin
 * initials, validations, number and URL formatting, JSON and relative times. Most tests run a
 * table of inputs and expected results through one function and print the failing input. The
 * relative-time tests share a fixture that installs an English string table and a fixed present
 * moment, because those functions also depend on the global Bundle. The last test changes the
 * process locale and has to put it back.
 */
#include "foundation/StringUtils.h"

#include "foundation/DateWithFormat.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace kq {
namespace {

using namespace std::chrono_literals;

// --- INI values

TEST(StringUtilsIniTest, ValuesFromCrLfText) {
    // Most lines end in CR LF, the only pair that ends a line here. The "lone" and "bareCr"
    // entries hold one half of the pair each: the LF stays in the value, while the CR ends it.
    const std::string ini =
        "[A]\r\nxx=5\r\nx=1\r\nq=\r\nquoted = \"a b\"\r\nempty=\"\"\r\n"
        "inner=a\"b\r\ntrail=v  \r\nlone=a\nb\r\nbareCr=a\rb\r\n"
        "noEquals\r\nkey2 =\t7\r\n[B]\r\ny = 2\r\n";
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    for (const Case& c : {
             Case{"A", "x", "1"},         // after a longer key that only begins with it
             Case{"A", "xx", "5"},        //
             Case{"B", "y", "2"},         //
             Case{"A", "y", ""},          // y lies in the next section
             Case{"A", "X", ""},          // case matters
             Case{"a", "x", ""},          //
             Case{"A", "q", ""},          // x= then CR LF
             Case{"A", "quoted", "a b"},  //
             Case{"A", "empty", ""},      // two quotes with nothing between
             Case{"A", "inner", "a\"b"},  // a quote inside an unquoted value stays
             Case{"A", "trail", "v  "},   // trailing spaces stay
             Case{"A", "lone", "a\nb"},   // a lone line feed does not end a value
             Case{"A", "bareCr", "a"},    // a CR cuts the value
             Case{"A", "noEquals", ""},   //
             Case{"A", "key2", "7"},      // blanks around "="
             Case{"", "x", ""},           //
             Case{"A", "", ""},           //
             Case{"C", "x", ""},          //
         }) {
        // An absent section, an absent key and an empty value all come back as the empty string,
        // so a caller cannot tell them apart by the result.
        EXPECT_EQ(StringUtils::valueForSection(ini, c.section, c.key), c.value) << c.section << "/" << c.key;
    }
}

TEST(StringUtilsIniTest, HeadersMustStartALine) {
    // "note " stands before the bracket, so no section A is opened and x=1 belongs to none.
    EXPECT_EQ(StringUtils::valueForSection("note [A]\r\nx=1\r\n", "A", "x"), "");
    // A header inside a line is skipped and the real one further on still counts.
    EXPECT_EQ(StringUtils::valueForSection("see [A]\r\nx=0\r\n[A]\r\nx=2\r\n", "A", "x"), "2");
    // A header that ends the text has nothing under it.
    EXPECT_EQ(StringUtils::valueForSection("x=1\r\n[A]", "A", "x"), "");
    // A key at the very end of the text, without "=".
    EXPECT_EQ(StringUtils::valueForSection("[A]\r\nx", "A", "x"), "");
}

TEST(StringUtilsIniTest, EverySectionsValueAtOnceAgreesWithOneAtATime) {
    using std::string_literals::operator""s;
    // The last text carries the s suffix so that its length is kept: built from a plain literal,
    // the string would stop at the embedded NUL and the section B after it would be lost.
    const std::string texts[] = {
        "[A]\r\nxx=5\r\nx=1\r\n[B]\r\ny = 2\r\nx=\"q\"\r\n[C]\r\nx\r\n[D]\r\nx=lone\n[E]\r\n",
        "see [A]\r\nx=0\r\n[A]\r\nx=2\r\n[A]\r\nx=3\r\n",  // the first header at a line's start counts
        "x=1\r\n[A]",
        "[A]\r\nx",
        "[A]x\r\nx=tail\r\n[]\r\nx=none\r\n[B\r\nx=open\r\n\r\n[C]]\r\nx=c\r\n",
        "[A]\r\nx=ab\0cd\r\n[B]\r\nx=\"abc"s,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto values = StringUtils::valuesForKey(text, "x");
        // F occurs in none of the texts, and the empty name tries the "[]" header. Together with
        // the texts that lack some of the other sections, they cover names the map may not hold.
        for (const char* section : {"A", "B", "C", "D", "E", "F", ""}) {
            const auto found = values.find(section);
            // The map can lack a section where the single look-up answers with an empty string, so
            // a missing entry is read as empty before the two are compared.
            EXPECT_EQ(found == values.end() ? "" : found->second,
                      StringUtils::valueForSection(text, section, "x"))
                << section;
        }
    }
    EXPECT_TRUE(StringUtils::valuesForKey("[A]\r\nx=1\r\n", "").empty());
}

TEST(StringUtilsIniTest, ValueEndsAtNulOrTheEnd) {
    using std::string_literals::operator""s;
    EXPECT_EQ(StringUtils::valueForSection("[A]\r\nx=ab\0cd\r\n"s, "A", "x"), "ab");
    // The end of the text closes a value just as CR LF does. An opening quote is dropped even when
    // its partner never comes, so "abc without the closing quote still gives abc.
    EXPECT_EQ(StringUtils::valueForSection("[A]\r\nx=abc", "A", "x"), "abc");
    EXPECT_EQ(StringUtils::valueForSection("[A]\r\nx=\"abc", "A", "x"), "abc");
    EXPECT_EQ(StringUtils::valueForSection("[A]\r\nx=", "A", "x"), "");
    // Chinese names of a GB 18030 file, decoded to UTF-8 before the look-up.
    EXPECT_EQ(StringUtils::valueForSection("[板块]\r\n名称=恒生指数\r\n", "板块", "名称"), "恒生指数");
}

// --- Fixed-width fields

TEST(StringUtilsFieldTest, FixedFieldsInGb18030) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* hex;
    };
    // Width counts encoded bytes, and a character goes in whole or not at all. 平安银行 takes 2 bytes
    // per character, so a field of 7 holds three of them (6 bytes) and one zero; "a" with U+20000
    // needs 1 + 4 = 5 bytes, so a field of 4 keeps only 61.
    for (const Case& c : {
             Case{"ABCDEFGHIJKL", 12, "414243444546 4748494a4b4c"},    // fills it: no terminating zero
             Case{"ABC", 12, "414243 000000000000000000"},             // nine zero bytes follow
             Case{"ABCDEFGHIJKLMN", 12, "414243444546 4748494a4b4c"},  // cut to the field
             Case{"平安银行", 8, "c6bdb0b2d2f8d0d0"},                  //
             Case{"平安银行", 7, "c6bdb0b2d2f8 00"},                   // 行 would be halved: left out
             Case{"a\xF0\xA0\x80\x80", 5, "61 95328236"},              // U+20000 takes four bytes
             Case{"a\xF0\xA0\x80\x80", 4, "61 000000"},                //
             Case{"", 3, "000000"},                                    //
         }) {
        // Filled with 0xEE first, so a byte the function failed to write shows up instead of
        // passing for a zero of the padding.
        std::vector<uint8_t> field(c.width, 0xEE);
        // Cutting a text to the field still counts as success; the return value does not tell that
        // characters were left out.
        EXPECT_TRUE(StringUtils::copyCString(c.text, field, StringUtils::GBEncoding())) << c.text;
        // The expected digits pass through bytes and back, which lets the table use blanks to set
        // groups apart.
        EXPECT_EQ(test::toHex(field), test::toHex(test::fromHex(c.hex))) << c.text << " in " << c.width;
    }
}

TEST(StringUtilsFieldTest, WritesOnlyItsFieldAndZerosWhatItCannotEncode) {
    std::array<uint8_t, 8> buffer{};
    buffer.fill(0xEE);
    // The eight letters are cut to a field of four, and the other half of the buffer must keep its
    // 0xEE.
    EXPECT_TRUE(StringUtils::copyCString("ABCDEFGH", std::span(buffer).first(4)));
    EXPECT_EQ(test::toHex({buffer.begin(), buffer.end()}), "41424344eeeeeeee");

    // EUC-CN has no place for U+20000: the whole field is zeros, the neighbours untouched.
    buffer.fill(0xEE);
    Error error;
    // The field is bytes 2 to 5 of the buffer. The "a" could be encoded by itself, yet it is not
    // left behind: a failed conversion gives no partial text.
    EXPECT_FALSE(StringUtils::copyCString("a\xF0\xA0\x80\x80", std::span(buffer).subspan(2, 4),
                                          StringUtils::GBEncoding2(), &error));
    EXPECT_TRUE(error.isSet());
    EXPECT_EQ(test::toHex({buffer.begin(), buffer.end()}), "eeee00000000eeee");

    std::array<uint8_t, 4> euc{};
    EXPECT_TRUE(StringUtils::copyCString("中", euc, StringUtils::GBEncoding2()));
    EXPECT_EQ(test::toHex({euc.begin(), euc.end()}), "d6d00000");
}

// --- Pinyin initials

TEST(StringUtilsPinyinTest, InitialsOfNames) {
    struct Case {
        const char* text;
        const char* initials;
    };
    // Each Chinese character gives one initial, while a run of Latin letters gives only its first:
    // 平安银行ABC becomes PAYX and then A, and "abc def" becomes AD. Blanks and punctuation between
    // words leave nothing in the result. Characters with several readings are listed for the
    // reading a name needs, such as 重 in 重庆, which gives C.
    for (const Case& c : {
             Case{"中国平安", "ZGPA"},
             Case{"长江实业", "CJSY"},  // 长 starts the name as chang, not zhang
             Case{"長江基建", "CJJJ"},
             Case{"重庆啤酒", "CQPJ"},
             Case{"地产", "DC"},
             Case{"地", "D"},
             Case{"沈阳机床", "SYJC"},
             Case{"厦门国贸", "XMGM"},
             Case{"廈門", "XM"},
             Case{"  平安", "PA"},  // leading blanks are trimmed
             Case{"  长江", "ZJ"},  // and then the first character is a blank: no correction
             Case{"招商银行\n", "ZSYX"},
             Case{"平安银行ABC", "PAYXA"},
             Case{"腾讯 2", "TX2"},
             Case{"abc def", "AD"},
             Case{"银行，股份", "YXGF"},
             Case{"ａ股",
                  "Ａ"
                  "G"},  // a full-width letter is upper-cased too
             Case{"   ", ""},
         }) {
        // The expected text is wrapped in an optional because blanks alone give a present but
        // empty string, whereas the empty input checked below gives no value.
        EXPECT_EQ(StringUtils::firstCharactor(c.text), std::optional<std::string>(c.initials)) << c.text;
    }
    EXPECT_EQ(StringUtils::firstCharactor(""), std::nullopt);
}

TEST(StringUtilsPinyinTest, FirstLetter) {
    struct Case {
        const char* text;
        const char* letter;
    };
    // Unlike firstCharactor, this neither trims nor changes case: " 平" gives the blank and "abc" a
    // small a. A character that is not Chinese comes back whole, so € keeps all three of its UTF-8
    // bytes.
    for (const Case& c :
         {Case{"平安银行", "P"}, Case{"长城", "C"}, Case{"地", "D"}, Case{"abc", "a"}, Case{"Zoo", "Z"},
          Case{"9只", "9"}, Case{" 平", " "}, Case{"€", "€"}, Case{"", ""}}) {
        EXPECT_EQ(StringUtils::firstLetter(c.text), c.letter) << c.text;
    }
}

// --- Validations

TEST(StringUtilsValidationTest, CharacterClasses) {
    EXPECT_TRUE(StringUtils::isCharacterOrNumber("abc123"));
    EXPECT_FALSE(StringUtils::isCharacterOrNumber("abc 123"));
    EXPECT_FALSE(StringUtils::isCharacterOrNumber(""));
    EXPECT_FALSE(StringUtils::isCharacterOrNumber("１２"));  // full-width digits are not ASCII
    EXPECT_TRUE(StringUtils::isNumber("0700"));
    EXPECT_FALSE(StringUtils::isNumber("07.00"));
    EXPECT_FALSE(StringUtils::isNumber(""));
    // A final line feed must be refused as well; a pattern whose end anchor also matches before a
    // last line feed would let it through.
    EXPECT_FALSE(StringUtils::isNumber("123\n"));
    EXPECT_TRUE(StringUtils::isChinese("中国"));
    // 龥 is U+9FA5, the last character of the accepted range, so this and the U+9FA6 check below
    // fix the upper bound from both sides.
    EXPECT_TRUE(StringUtils::isChinese("龥"));
    EXPECT_FALSE(StringUtils::isChinese("中国A"));
    EXPECT_FALSE(StringUtils::isChinese(""));
    EXPECT_FALSE(StringUtils::isChinese("\xE9\xBE\xA6"));  // U+9FA6 lies just past the range
    EXPECT_TRUE(StringUtils::isIncludeChinese("a1中"));
    EXPECT_FALSE(StringUtils::isIncludeChinese("abc"));
    // Chinese punctuation does not count: these two marks are U+3001 and U+3002, far below the
    // range of the characters.
    EXPECT_FALSE(StringUtils::isIncludeChinese("、。"));
}

TEST(StringUtilsValidationTest, PureNumbers) {
    struct Case {
        const char* text;
        bool isFloat;
        bool isInt;
    };
    // Blanks, tabs and line feeds around the number are ignored, but not inside it, so " 12 "
    // passes and "1 2" fails. A point or an exponent rules out the integer form even when the
    // value is whole, as in "1.". An exponent needs digits after it and a mantissa before it.
    for (const Case& c : {
             Case{"12", true, true},    Case{" 12 ", true, true},        Case{"\t-7\n", true, true},
             Case{"+3", true, true},    Case{"99999999999", true, true},  // beyond 32 bits still counts
             Case{"1.5", true, false},  Case{"-1.5e3", true, false},     Case{".5", true, false},
             Case{"1.", true, false},   Case{"2E-2", true, false},       Case{"12a", false, false},
             Case{"", false, false},    Case{" ", false, false},         Case{".", false, false},
             Case{"-", false, false},   Case{"1e", false, false},        Case{"1 2", false, false},
             Case{"1,5", false, false}, Case{"e5", false, false},
         }) {
        EXPECT_EQ(StringUtils::isPureFloat(c.text), c.isFloat) << "float: \"" << c.text << "\"";
        EXPECT_EQ(StringUtils::isPureInt(c.text), c.isInt) << "int: \"" << c.text << "\"";
    }
}

// --- Thousands separators, widths, escaping

TEST(StringUtilsNumberTest, ThousandsSeparators) {
    struct Case {
        const char* text;
        const char* grouped;
    };
    // Commas already present are dropped, the leading integer is read, and that is grouped anew:
    // "2,468.75" becomes 2468 and then 2,468, with the fraction cut rather than rounded. Text
    // without a leading number counts as 0, and a value too large for 64 bits stops at the highest
    // signed one.
    for (const Case& c : {
             Case{"2,468.75", "2,468"},
             Case{"1000000", "1,000,000"},
             Case{"-1234567", "-1,234,567"},
             Case{"999", "999"},
             Case{"1000", "1,000"},
             Case{"  42abc", "42"},
             Case{"abc", "0"},
             Case{"", "0"},
             Case{"-0", "0"},
             Case{"+12345", "12,345"},
             Case{"99999999999999999999", "9,223,372,036,854,775,807"},
         }) {
        EXPECT_EQ(StringUtils::stringBySeparatorForString(c.text), c.grouped) << c.text;
    }
}

TEST(StringUtilsNumberTest, TrimToTheWidthOfAModel) {
    struct Case {
        const char* text;
        const char* model;
        const char* fill;
        const char* result;
    };
    // Only the length of the model matters, not its letters. A longer text loses characters on the
    // left: 093000 against HHmm keeps 3000. A shorter one gets one fill per missing character: "5"
    // against "abc" lacks two, so "xy" goes in twice and the result is longer than the model.
    for (const Case& c : {
             Case{"93000", "HHmmss", "0", "093000"},
             Case{"093000", "HHmm", "0", "3000"},
             Case{"000930", "HHmm", "0", "0930"},
             Case{"1234", "HHmm", "0", "1234"},
             Case{"5", "abc", "xy", "xyxy5"},    // a longer fill goes in whole each time
             Case{"中国人", "ab", "0", "国人"},  // lengths in characters, not bytes
             Case{"7", "年月日", "0", "007"},
         }) {
        EXPECT_EQ(StringUtils::trimStringWithFormat(c.text, c.model, c.fill), c.result) << c.text;
    }
}

TEST(StringUtilsNumberTest, UrlEscaping) {
    // Everything but ASCII letters and digits is escaped, even - _ . ~, which URLs allow
    // unescaped. That suits a single component, where a slash is data.
    EXPECT_EQ(StringUtils::C_UTF8String("a b/中-_.~!"), "a%20b%2F%E4%B8%AD%2D%5F%2E%7E%21");
    EXPECT_EQ(StringUtils::C_UTF8String("AZaz09"), "AZaz09");
    // This variant takes a whole URL: the delimiters keep their meaning, and because the percent
    // sign is left alone, %41 is not escaped a second time.
    EXPECT_EQ(StringUtils::chinese_UTF8String("a b/中?x=1&y=%41#[]"), "a%20b/%E4%B8%AD?x=1&y=%41#[]");
}

// --- JSON

TEST(StringUtilsJsonTest, ReadsAnyJsonValue) {
    EXPECT_EQ(StringUtils::toDicFromString(R"({"a":1,"b":[true,"x"]})"),
              nlohmann::json({{"a", 1}, {"b", {true, "x"}}}));
    // A bare number or string is accepted at the top level, although the function's name speaks of
    // a dictionary.
    EXPECT_EQ(StringUtils::toDicFromString("12.5"), nlohmann::json(12.5));
    EXPECT_EQ(StringUtils::toDicFromString("\"text\""), nlohmann::json("text"));
    EXPECT_EQ(StringUtils::toDicFromString("{"), std::nullopt);
    EXPECT_EQ(StringUtils::toDicFromString(""), std::nullopt);
    EXPECT_EQ(StringUtils::toDicFromString("abc"), std::nullopt);
}

TEST(StringUtilsJsonTest, WritesIndentedJson) {
    const nlohmann::json dictionary = {{"name", "平安"}, {"n", 2}};
    const auto text = StringUtils::toStringFromDic(dictionary);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "{\n  \"n\": 2,\n  \"name\": \"平安\"\n}");
    EXPECT_EQ(StringUtils::toDicFromString(*text), dictionary);

    // JSON has no NaN or infinity, and nlohmann::json would write null in their place. The result
    // must be no text at all, also when such a number sits inside a nested array.
    EXPECT_EQ(StringUtils::toStringFromDic(nlohmann::json{{"v", std::nan("")}}), std::nullopt);
    EXPECT_EQ(StringUtils::toStringFromDic(nlohmann::json{{"v", {1.0, HUGE_VAL}}}), std::nullopt);
    // A lone 0xFF byte is never valid UTF-8, so this string cannot be written as JSON text.
    EXPECT_EQ(StringUtils::toStringFromDic(nlohmann::json{{"v", "\xFF"}}), std::nullopt);
    // Writing is stricter than reading: a bare number is refused here, though toDicFromString
    // accepts one.
    EXPECT_EQ(StringUtils::toStringFromDic(nlohmann::json(5)), std::nullopt);
}

// --- Relative time

class StringUtilsRelativeTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto en = m_dir.path() / "strings" / "en";
        std::filesystem::create_directories(en);
        // The keys are the Chinese words and the values begin with a blank, so the number can be
        // put straight in front: 1 and " min ago" give "1 min ago". The stream is a temporary,
        // closed at the end of the statement, so the file is complete before the Bundle is pointed
        // at it.
        std::ofstream(en / "Localizable.strings") << "\"刚刚\" = \"Just now\";\n"
                                                  << "\"分钟前\" = \" min ago\";\n"
                                                  << "\"小时前\" = \" h ago\";\n";
        Bundle::setResourcesPath(m_dir.path());
        Bundle::setPreferredLanguage("en");
        // The present moment is parsed with the formatter that before() writes with, so both read
        // the clock the same way and the tests do not depend on the time of day they run at.
        m_now = *reader()->parse("2021-03-10 12:00:00");
    }
    // The Bundle's settings are global: left in place, they would carry English and a deleted
    // folder into later tests.
    void TearDown() override {
        Bundle::setPreferredLanguage("");
        Bundle::setResourcesPath({});
    }

    // Gives the text of a moment that lies age before m_now: 3600 s gives "2021-03-10 11:00:00". A
    // negative age gives a time in the future.
    std::string before(std::chrono::seconds age) const { return reader()->format(m_now - age); }

    static std::shared_ptr<const DateFormatter> reader() {
        return DateWithFormat::sharedManager(StringUtils::kRelativeTimeInputFormat);
    }

    test::TempDir m_dir;
    StringUtils::TimePoint m_now;
};

TEST_F(StringUtilsRelativeTimeTest, StepsFromJustNowToTheDate) {
    struct Case {
        std::chrono::seconds age;
        const char* chinese;
        const char* english;
    };
    // The steps change at 60, 3600 and 86400 seconds, and each is tested on both sides of its
    // limit. Units are whole and rounded down: 3599 s is 59 minutes. From one day on, the date
    // itself is shown.
    for (const Case& c : {
             Case{0s, "刚刚", "Just now"}, Case{59s, "刚刚", "Just now"}, Case{60s, "1分钟前", "1 min ago"},
             Case{3599s, "59分钟前", "59 min ago"}, Case{3600s, "1小时前", "1 h ago"},
             Case{86399s, "23小时前", "23 h ago"}, Case{86400s, "2021-03-09", "03/09/2021"},
             Case{40 * 86400s, "2021-01-29", "01/29/2021"},
             Case{-3600s, "刚刚", "Just now"},  // a future time
         }) {
        const std::string time = before(c.age);
        // formatTime keeps its Chinese words although the interface language is English here; only
        // formatTimeNEW gives the words of the English table.
        EXPECT_EQ(StringUtils::formatTime(time, "yyyy-MM-dd", m_now), c.chinese) << time;
        EXPECT_EQ(StringUtils::formatTimeNEW(time, StringUtils::kLanguageEnglish, m_now), c.english) << time;
    }
}

TEST_F(StringUtilsRelativeTimeTest, LanguageChoosesTheDateFormat) {
    const std::string twoDays = before(2 * 86400s);
    EXPECT_EQ(StringUtils::formatTimeNEW(twoDays, StringUtils::kLanguageSimplifiedChinese, m_now),
              "2021-03-08");
    EXPECT_EQ(StringUtils::formatTime(twoDays, "MM/dd", m_now), "03/08");
    EXPECT_EQ(StringUtils::interfaceLanguage(), StringUtils::kLanguageEnglish);
    // Without a clock: any time of 2001 is more than a day old today.
    EXPECT_EQ(StringUtils::formatTimeNEW("2001-02-03 04:05:06"), "02/03/2001");
    // Without a pattern, formatTime takes the date order from the interface language: month first
    // in English, year first once the language is switched to zh-Hant below.
    EXPECT_EQ(StringUtils::formatTime("2001-02-03 04:05:06"), "02/03/2001");
    Bundle::setPreferredLanguage("zh-Hant");
    EXPECT_EQ(StringUtils::formatTime("2001-02-03 04:05:06"), "2001-02-03");
}

TEST_F(StringUtilsRelativeTimeTest, UnreadableTimesGiveTheEmptyText) {
    // The whole text has to match the input format: a missing time, other separators, trailing
    // words and a month 13 are each refused instead of being read in part.
    for (const char* time :
         {"", "2021-03-10", "2021/03/10 11:00:00", "2021-03-10 11:00:00 extra", "2021-13-10 11:00:00"}) {
        EXPECT_EQ(StringUtils::formatTime(time, "yyyy-MM-dd", m_now), "") << time;
        EXPECT_EQ(StringUtils::formatTimeNEW(time, StringUtils::kLanguageEnglish, m_now), "") << time;
    }
}

// A GUI may switch the process to a locale with a decimal comma; no text here may change.
TEST(StringUtilsLocaleTest, TextsDoNotFollowTheProcessLocale) {
    const std::string before = StringUtils::stringBySeparatorForString("1234567.5");
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = previous ? previous : "C";
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        // setlocale returns null and changes nothing when a locale is not installed, so the loop
        // stops at the first one the system has.
        if (std::setlocale(LC_ALL, name)) {
            break;
        }
    }
    EXPECT_EQ(StringUtils::stringBySeparatorForString("1234567.5"), before);
    EXPECT_EQ(StringUtils::stringBySeparatorForString("1234567.5"), "1,234,567");
    // In a locale with a decimal comma, strtod would stop at the point of "1.5" and accept "1,5"
    // whole, which would turn both answers round.
    EXPECT_TRUE(StringUtils::isPureFloat("1.5"));
    EXPECT_FALSE(StringUtils::isPureFloat("1,5"));
    // The locale belongs to the whole process. The checks above are EXPECTs, which do not leave
    // the test on failure, so this line is reached even then.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace kq
