/*
 * Checks how INIParser and INISection read INI text, mostly by writing a small file into a
 * temporary folder, parsing it and looking values up afterwards. A table of whole-file cases
 * drives one parameterised test, while separate tests cover repeated parsing, long lines,
 * trimming, typed reads and truncated files. A parser keeps its sections and its current section
 * between calls, so the order of calls matters and a clean start needs a new parser. A failing
 * status ends the reading but leaves earlier assignments in place, and several tests look those up
 * after the failure.
 */
#include <gtest/gtest.h>

#include "foundation/INIParser.h"
#include "platform/Bytes.h"
#include "platform/TextCodec.h"
#include "support/TestSupport.h"

#include <fstream>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

using kq::test::writeFile;

// One question put to the parser after the file is read. An empty string in value differs from an
// absent one: "k=" must give "" and count as existing.
struct Lookup {
    std::string section;
    std::string key;
    std::optional<std::string> value;  // absent: the key must not be there
};

// The name becomes part of the GoogleTest test name, so it must be unique and hold only letters,
// digits and underscores. The lookups run even when status is non-zero, which lets a case state
// what survives a failure.
struct ParseCase {
    std::string name;
    std::string content;
    int32_t status;
    std::vector<Lookup> lookups;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ParseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives an empty string when encoding fails. A case built from that would still parse with status
// 0, so its lookups are what expose the failure.
std::string gb18030(std::string_view utf8) {
    const auto bytes = TextCodec::encode(utf8, TextEncoding::GB18030);
    return bytes ? std::string(asText(*bytes)) : std::string();
}

// Each case is one whole file; the lookups are made after parsing, with varied case on purpose.
const std::vector<ParseCase> kParseCases = {
    {"LFLines", "[Site]\nhost=1.2.3.4\nport=80\n", 0, {{"site", "HOST", "1.2.3.4"}, {"SITE", "Port", "80"}}},
    {"CRLFLines", "[Site]\r\nhost=1.2.3.4\r\n\r\n", 0, {{"Site", "host", "1.2.3.4"}}},
    {"NoFinalNewline", "[S]\nk=v", 0, {{"S", "k", "v"}}},
    {"ByteOrderMark", "\xEF\xBB\xBF[S]\nk=v\n", 0, {{"S", "k", "v"}}},
    {"ByteOrderMarkOnLaterLine", "[S]\n\xEF\xBB\xBFk=v\n", 0, {{"S", "k", "v"}}},
    {"SpacesAroundSeparator", "[S]\n  key  =  value  \n", 0, {{"S", "KEY", "value"}}},
    {"ValueKeepsFurtherEquals", "[S]\nkey = a=b\n", 0, {{"S", "KEY", "a=b"}}},
    {"TabSeparator", "[S]\nkey\tvalue with space\n", 0, {{"S", "key", "value with space"}}},
    {"SpaceSeparator", "[S]\nkey value\n", 0, {{"S", "key", "value"}}},
    {"EqualsWinsOverEarlierTab", "[S]\na\tb=c\n", 0, {{"S", "a\tb", "c"}}},
    {"QuotedValueKeepsInnerLeadingSpaces", "[S]\nk=\"  padded  \"\n", 0, {{"S", "k", "  padded"}}},
    {"DoubledQuotesLoseOneEachSide", "[S]\nk=\"\"x\"\"\n", 0, {{"S", "k", "\"x"}}},
    {"SemicolonComment",
     "; top\n[S]\n;k=v\n  ; indented\nk2=v;not a comment\n",
     0,
     {{"S", ";k", std::nullopt}, {"S", "k2", "v;not a comment"}}},
    {"HashLineBeforeSectionIsAssignment", "# note\n[S]\n", 4, {}},
    {"HashLineInSectionIsAssignment", "[S]\n# note\n", 0, {{"S", "#", "note"}}},
    {"SingleWordFails", "[S]\na=1\nword\nb=2\n", 1, {{"S", "a", "1"}, {"S", "b", std::nullopt}}},
    {"AssignmentBeforeSection", "k=v\n[S]\n", 4, {}},
    {"SectionWithoutClose", "[S]\na=1\n[T\nb=2\n", 3, {{"S", "a", "1"}}},
    {"TextAfterCloseIgnored", "[S] trailing\nk=v\n", 0, {{"s", "k", "v"}}},
    {"SpacesInsideBrackets", "[ Site ]\nk=v\n", 0, {{" site ", "k", "v"}, {"Site", "k", std::nullopt}}},
    {"SecondSectionSameNameReplaces", "[A]\nx=1\n[a]\ny=2\n", 0, {{"A", "x", std::nullopt}, {"A", "y", "2"}}},
    {"RepeatedKeyKeepsLast", "[S]\nk=1\nk=2\n", 0, {{"S", "k", "2"}}},
    {"UnnamedKeys",
     "[S]\n=first\n = second\n",
     0,
     {{"S", "UNNAMED_KEY0", "first"}, {"S", "unnamed_key1", "second"}}},
    {"EmptyValue", "[S]\nk=\n", 0, {{"S", "k", ""}}},
    {"ValueKeepsCase", "[S]\nk=MiXeD\n", 0, {{"S", "K", "MiXeD"}}},
    // "行情" and "上海" in GB 18030; lookups are in UTF-8.
    {"GB18030Text", "[\xD0\xD0\xC7\xE9]\n\xC9\xCF\xBA\xA3=\xD0\xD0\xC7\xE9\n", 0, {{"行情", "上海", "行情"}}},
    {"UndecodableAssignmentSkipped",
     "[S]\nbad=\x80\nk=v\n",
     0,
     {{"S", "bad", std::nullopt}, {"S", "k", "v"}}},
    {"UndecodableSectionFails", "[\x80]\nk=v\n", 3, {}},
    {"NonAsciiKeyUpperCased", gb18030("[S]\nstraße=1\nñ=2\n"), 0, {{"S", "STRASSE", "1"}, {"S", "Ñ", "2"}}},
    {"ZeroByteEndsLine", std::string("[S]\nk=v\0tail\nk2=w\n"sv), 0, {{"S", "k", "v"}, {"S", "k2", "w"}}},
    {"EmptyFile", "", 0, {}},
};

class INIParserFileTest : public testing::TestWithParam<ParseCase> {};

TEST_P(INIParserFileTest, ParsesAsServer) {
    const ParseCase& c = GetParam();
    test::TempDir dir;
    writeFile(dir / "f.ini", c.content);
    INIParser parser;
    EXPECT_EQ(parser.parse((dir / "f.ini").string()), c.status);
    for (const Lookup& lookup : c.lookups) {
        SCOPED_TRACE(lookup.section + "/" + lookup.key);
        // Both sides are optionals, so a missing key and a key with an empty value don't compare
        // equal.
        EXPECT_EQ(parser.get(lookup.key, lookup.section), lookup.value);
        EXPECT_EQ(parser.exists(lookup.key, lookup.section), lookup.value.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, INIParserFileTest, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The key list and the map differ on purpose: four lines give four listed keys, but B occurs
// twice, so the map holds three entries. The unnamed count is the next free number, 1 once
// UNNAMED_KEY0 is taken.
TEST(INIParserTest, AllKeysListsRepeatsInLineOrder) {
    test::TempDir dir;
    writeFile(dir / "f.ini", "[S]\nb=1\na=2\nb=3\n=4\n");
    INIParser parser;
    ASSERT_EQ(parser.parse((dir / "f.ini").string()), 0);
    const auto section = parser.getSection("s");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->sname(), "S");
    EXPECT_EQ(section->allKeys(), (std::vector<std::string>{"B", "A", "B", "UNNAMED_KEY0"}));
    EXPECT_EQ(section->assignments().size(), 3u);
    EXPECT_EQ(section->unnamed(), 1);
    EXPECT_EQ(section->retrieve("B"), "3");
    EXPECT_EQ(section->retrieve("b"), std::nullopt);  // retrieve takes the stored (upper-cased) key
}

// Parsing "orphan=3" with a new parser would fail for want of a section. Here it succeeds because
// the first file left Two as the current section.
TEST(INIParserTest, SecondFileAddsToTheSameReader) {
    test::TempDir dir;
    writeFile(dir / "a.ini", "[One]\nk=1\n[Two]\nk=2\n");
    writeFile(dir / "b.ini", "orphan=3\n[One]\nj=4\n");
    INIParser parser;
    ASSERT_EQ(parser.parse((dir / "a.ini").string()), 0);
    ASSERT_EQ(parser.parse((dir / "b.ini").string()), 0);
    // Lines before the second file's first section go to the section current at the end of the first.
    EXPECT_EQ(parser.get("orphan", "Two"), "3");
    EXPECT_EQ(parser.get("k", "Two"), "2");
    // "[One]" again replaces the first file's section.
    EXPECT_EQ(parser.get("k", "One"), std::nullopt);
    EXPECT_EQ(parser.get("j", "One"), "4");
}

// Nothing is rolled back: "a=1" was stored before the line without a separator stopped the parse.
TEST(INIParserTest, FailedParseKeepsWhatCameBefore) {
    test::TempDir dir;
    writeFile(dir / "f.ini", "[S]\na=1\nbroken\n");
    INIParser parser;
    EXPECT_EQ(parser.parse((dir / "f.ini").string()), INIParser::kStatusNoSeparator);
    EXPECT_EQ(parser.get("a", "S"), "1");
}

TEST(INIParserTest, MissingFileOrFolderCannotBeOpened) {
    test::TempDir dir;
    INIParser parser;
    EXPECT_EQ(parser.parse((dir / "missing.ini").string()), INIParser::kStatusCannotOpen);
    // On POSIX systems a folder can be opened for reading and fails only when read, so the parser
    // has to report this case as well as a missing path.
    EXPECT_EQ(parser.parse(dir.path().string()), INIParser::kStatusCannotOpen);
    EXPECT_EQ(parser.getSection(""), nullptr);
}

TEST(INIParserTest, LongPhysicalLineIsReadInPieces) {
    test::TempDir dir;
    // 5,000 bytes: "k=" and 4,092 "a" fill the first piece, the remaining 906 "b" with "=" make the second.
    const std::string first = "k=" + std::string(4092, 'a');
    // The second piece carries its own "x=", so it parses as an assignment in its own right: 2 +
    // 904 = 906 bytes, after a first piece of 2 + 4092 = 4094.
    const std::string second = "x=" + std::string(904, 'b');
    ASSERT_EQ(first.size() + second.size(), 5000u);
    writeFile(dir / "f.ini", "[S]\n" + first + second + "\n");
    INIParser parser;
    ASSERT_EQ(parser.parse((dir / "f.ini").string()), 0);
    EXPECT_EQ(parser.get("k", "S"), std::string(4092, 'a'));
    EXPECT_EQ(parser.get("x", "S"), std::string(904, 'b'));
}

// The line is 2 + 4998 = 5000 bytes. The first 4094 store k with 4092 "a", and the other 906 are
// all "a", with nothing to split on, so the parse stops there with k already stored.
TEST(INIParserTest, LongLineWithoutSeparatorInItsTailFails) {
    test::TempDir dir;
    writeFile(dir / "f.ini", "[S]\nk=" + std::string(4998, 'a') + "\n");
    INIParser parser;
    EXPECT_EQ(parser.parse((dir / "f.ini").string()), INIParser::kStatusNoSeparator);
    EXPECT_EQ(parser.get("k", "S"), std::string(4092, 'a'));
}

// Each side loses its whitespace first and then at most one quote. Whitespace behind a removed
// opening quote stays, so ltrim turns a quote followed by a space into a single space.
TEST(INIParserTest, TrimRules) {
    struct Case {
        std::string_view in;
        std::string_view ltrim;
        std::string_view rtrim;
        std::string_view trim;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {" \t\r\n\v\f", "", "", ""},
        {"  \"a\"  ", "a\"  ", "  \"a", "a"},
        {"\xEF\xBB\xBF  \"x", "x", "\xEF\xBB\xBF  \"x", "x"},
        {" \xEF\xBB\xBFx", "\xEF\xBB\xBFx", " \xEF\xBB\xBFx", "\xEF\xBB\xBFx"},  // the mark only at the start
        {"\"\"x\"\"", "\"x\"\"", "\"\"x\"", "\"x\""},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},  // high bytes are never whitespace
        {"\" ", " ", "", ""},
    };
    for (const Case& c : cases) {
        // Some inputs hold control characters or bytes that aren't valid UTF-8, so a failure names
        // the input in hex.
        SCOPED_TRACE(test::toHex(toBytes(c.in)));
        EXPECT_EQ(INIParser::ltrim(c.in), c.ltrim);
        EXPECT_EQ(INIParser::rtrim(c.in), c.rtrim);
        EXPECT_EQ(INIParser::trim(c.in), c.trim);
    }
}

// The calls build on each other: the same "k=v" is refused at first and accepted once "[S]" has
// made a section current. A comment line needs no section.
TEST(INIParserTest, LineOperationsReturnStatuses) {
    INIParser parser;
    EXPECT_EQ(parser.parseLine("k=v"), INIParser::kStatusNoSection);
    EXPECT_EQ(parser.parseLine("; comment"), 0);
    EXPECT_EQ(parser.parseSection("[open"), INIParser::kStatusBadSection);
    EXPECT_EQ(parser.parseLine("[S]"), 0);
    EXPECT_EQ(parser.parseAssignment("word"), INIParser::kStatusNoSeparator);
    EXPECT_EQ(parser.parseAssignment("k=v"), 0);
    EXPECT_EQ(parser.get("K", "s"), "v");
}

TEST(INIParserTest, TypedLookups) {
    test::TempDir dir;
    writeFile(dir / "f.ini",
              "[S]\n"
              "zero=0\nyes=yes\ntrue=True\nnine=9\nno=no\nfalse=false\nempty=\n"
              "abc=abc\nneg=\" -12x\"\nbig=99999999999\nsmall=-99999999999\nplus=+7\nmin=-2147483648\n");
    INIParser parser;
    ASSERT_EQ(parser.parse((dir / "f.ini").string()), 0);
    // Trimming removes the quotes but keeps the space inside them. This has to hold for the later
    // getInt check on "neg" to cover skipping leading space.
    ASSERT_EQ(parser.get("neg", "S"), " -12x");
    // The digit 0 counts as true here, just as 9 does.
    for (const char* key : {"zero", "yes", "true", "nine"}) {
        EXPECT_TRUE(parser.getBool(key, "S")) << key;
    }
    for (const char* key : {"no", "false", "empty", "absent"}) {
        EXPECT_FALSE(parser.getBool(key, "S")) << key;
    }
    EXPECT_FALSE(parser.getBool("yes", "NoSuchSection"));
    EXPECT_EQ(parser.getInt("abc", "S"), 0);
    // Reading skips the leading space and stops at the first character that isn't a digit, so "
    // -12x" gives -12.
    EXPECT_EQ(parser.getInt("neg", "S"), -12);
    // Values outside the 32-bit range are clamped to the nearest limit instead of wrapping.
    EXPECT_EQ(parser.getInt("big", "S"), 2147483647);
    // Written as a subtraction because 2147483648 doesn't fit in a 32-bit int, so negating it
    // would not give an int constant.
    EXPECT_EQ(parser.getInt("small", "S"), -2147483647 - 1);
    EXPECT_EQ(parser.getInt("plus", "S"), 7);
    EXPECT_EQ(parser.getInt("min", "S"), -2147483647 - 1);
    EXPECT_EQ(parser.getInt("nine", "S"), 9);
    EXPECT_EQ(parser.getInt("absent", "S"), 0);
}

// Downloaded lists arrive cut short: every prefix of a realistic file must parse to some status, never crash.
TEST(INIParserTest, EveryPrefixOfAFileParses) {
    const std::string file =
        "\xEF\xBB\xBF; site list\r\n[Site0]\r\nname=\xC9\xCF\xBA\xA3\r\nhost = 10.0.0.1\r\n"
        "port\t8080\r\n=\"  quoted  \"\r\n[ \xD0\xD0\xC7\xE9 ]\r\nk v\r\nx=\r\n";
    test::TempDir dir;
    // The bound is inclusive, so both the empty file and the complete one are tried.
    for (size_t length = 0; length <= file.size(); ++length) {
        writeFile(dir / "f.ini", std::string_view(file).substr(0, length));
        // A new parser for each prefix matters: a reused one would still hold "name" from an
        // earlier round and hide a failure.
        INIParser parser;
        const int32_t status = parser.parse((dir / "f.ini").string());
        // A mark cut inside its bytes is an assignment before any section (4); nothing else may fail to open.
        EXPECT_TRUE(status >= 0 && status <= 4 && status != INIParser::kStatusCannotOpen)
            << "prefix " << length << " gave " << status;
        // The name line ends at byte 36 (3 for the mark, 13 for the comment, 9 for the section, 11
        // for the line itself), so beyond 40 it is complete. It must be found even if a later cut
        // line fails the parse.
        if (length > 40) {
            EXPECT_EQ(parser.get("name", "Site0"), "上海");
        }
    }
}

// An empty key takes the next UNNAMED_KEY number, and that number is used up even when there is no
// value to store. The first insert therefore consumes 0 and the second is stored as UNNAMED_KEY1,
// leaving the counter at 2. A named key without a value is not stored.
TEST(INISectionTest, InsertRules) {
    INISection section("Name");
    section.insert("", std::nullopt);  // the counter still moves
    section.insert("", std::string("a"));
    section.insert("K", std::nullopt);
    EXPECT_EQ(section.unnamed(), 2);
    EXPECT_EQ(section.allKeys(), (std::vector<std::string>{"UNNAMED_KEY1"}));
    EXPECT_EQ(section.retrieve("UNNAMED_KEY1"), "a");
    EXPECT_EQ(section.retrieve("K"), std::nullopt);
    // Replaces the whole map instead of merging into it, so the earlier unnamed entry can no
    // longer be retrieved.
    section.setAssignments({{"X", "1"}});
    EXPECT_EQ(section.retrieve("X"), "1");
    EXPECT_EQ(section.retrieve("UNNAMED_KEY1"), std::nullopt);
}

}  // namespace
}  // namespace kq
