/*
 * Feeds RadarAlert.xml texts to the terms reader and checks the table of four records it returns,
 * then checks how the radar engine keeps that table. Each record has a kind in wIndex and a
 * variant uTERMS whose alternative depends on that kind: 1 gives DSCJ, 2 MJCJ, 4 JSZD and 8 LXMMP.
 * Text that is refused as a whole gives no table, while a missing or unreadable number inside an
 * accepted text becomes 0. The tests call the reader directly, except the last one, which goes
 * through KQRadarManager and depends on the order in which it rewrites one file.
 */
#include "features/radar/core/KQRadarTerms.h"

#include "../../mainpane/core/PaneTestSupport.h"

#include "features/radar/core/KQRadarManager.h"
#include "localmarket/RadarDesk.h"
#include "support/ServicePort.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

namespace kq {
namespace {

std::string termsOf(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<terms>" + body + "</terms>";
}

// Records fill from index 0 in document order, not by kind, and an element other than term takes
// no slot: the second term lands in record 1 although <other/> stands before it. Slots without a
// term keep wIndex 0. std::get throws on the wrong alternative, so each access also checks that
// the kind chose the right one.
TEST(KQRadarTermsTest, TermsFillRecordsInDocumentOrderByKind) {
    const auto table = KQRadarTermsReader::parse(termsOf(
        "<term><wIndex>4</wIndex><Period>5</Period><Percent>2.5</Percent><Stock>300</Stock>"
        "<StockTurnover>1e5</StockTurnover><Future>3</Future></term>"
        "<other/><term><wIndex> 1</wIndex><Stock>10000</Stock><Stock>1</Stock><Future>20</Future></term>"));
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0].wIndex, 4);
    const auto& rapid = std::get<KQRadarTerm::JSZD>((*table)[0].uTERMS);
    EXPECT_EQ(rapid.iPeriod, 5);
    EXPECT_FLOAT_EQ(rapid.fPercent, 2.5f);
    EXPECT_EQ(rapid.nVal_Stock, 300);
    EXPECT_FLOAT_EQ(rapid.fVal_StockTurnover, 1e5f);
    EXPECT_EQ(rapid.nVal_Future, 3);
    EXPECT_EQ((*table)[1].wIndex, 1);
    const auto& big = std::get<KQRadarTerm::DSCJ>((*table)[1].uTERMS);
    EXPECT_EQ(big.nVal_Stock, 10000);  // the first element of a name counts
    EXPECT_EQ(big.nVal_Future, 20);
    EXPECT_EQ(big.fVal_StockTurnover, 0.0f);  // missing: empty text
    EXPECT_EQ((*table)[2].wIndex, 0);
    EXPECT_EQ((*table)[3].wIndex, 0);
}

// The kind and the period are cut to 16 bits: 65540 - 65536 = 4, and 70000 - 65536 = 4464. Kind 3
// is not one of the four, so its record keeps the number 3 but holds monostate, and its Stock of 9
// is dropped.
TEST(KQRadarTermsTest, KindsAndPeriodKeepTheirLow16BitsAndOthersOnlyTheKind) {
    const auto table =
        KQRadarTermsReader::parse(termsOf("<term><wIndex>65540</wIndex><Period>70000</Period></term>"
                                          "<term><wIndex>3</wIndex><Stock>9</Stock></term>"
                                          "<term><wIndex>8</wIndex><Lxcs>6abc</Lxcs><Stock>x</Stock></term>"
                                          "<term><wIndex>2</wIndex></term><term><wIndex>1</wIndex></term>"));
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0].wIndex, 4);
    EXPECT_EQ(std::get<KQRadarTerm::JSZD>((*table)[0].uTERMS).iPeriod, 4464);
    EXPECT_EQ((*table)[1].wIndex, 3);
    EXPECT_TRUE(std::holds_alternative<std::monostate>((*table)[1].uTERMS));
    EXPECT_EQ(std::get<KQRadarTerm::LXMMP>((*table)[2].uTERMS).nLxcs, 6);
    EXPECT_EQ(std::get<KQRadarTerm::LXMMP>((*table)[2].uTERMS).nVal_Stock, 0);
    // A fifth term is ignored.
    EXPECT_EQ((*table)[3].wIndex, 2);
}

// Both readers skip leading white space, take the longest number at the front and ignore the rest.
// They part at the point and the exponent: "1e3" is 1 as an integer, which stops at the e, but
// 1000 as a real. Integers beyond 32 bits stick at the nearest limit instead of wrapping.
TEST(KQRadarTermsTest, NumbersReadTheLenientWay) {
    const struct {
        const char* text;
        int32_t integer;
        double real;
    } cases[] = {
        {"", 0, 0},
        {"  42abc", 42, 42},
        {"-7", -7, -7},
        {"+3.75", 3, 3.75},
        {"abc", 0, 0},
        {"1e3", 1, 1000},
        {"99999999999", std::numeric_limits<int32_t>::max(), 99999999999.0},
        {"-99999999999", std::numeric_limits<int32_t>::min(), -99999999999.0},
        {"\t\n 0.5%", 0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KQRadarTermsReader::lenientInt(c.text), c.integer);
        EXPECT_DOUBLE_EQ(KQRadarTermsReader::lenientReal(c.text), c.real);
    }
}

TEST(KQRadarTermsTest, WrongRootHostileOrJunkTextGivesNothing) {
    // Entities nested four deep: a is 10 characters, b is 6 times a, c is 7 times b and d is 7
    // times c, so &d; stands for 2940 characters.
    const std::string bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE terms [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<terms><term><wIndex>1</wIndex><Stock>&d;</Stock></term></terms>";
    // The term below this DOCTYPE is well formed and of a known kind, yet the text must still give
    // nothing.
    const std::string external =
        "<?xml version=\"1.0\"?><!DOCTYPE terms SYSTEM \"http://127.0.0.1:1/terms.dtd\">"
        "<terms><term><wIndex>1</wIndex></term></terms>";
    std::string huge = termsOf("<term><wIndex>1</wIndex><Stock>");
    huge.append(50u << 20, '7');
    huge += "</Stock></term></terms>";
    std::string junk;
    // 7919 is odd, so each run of 256 steps yields every byte value once. The junk therefore
    // covers all bytes, NUL included, and is the same on each run.
    for (int i = 0; i < 4096; ++i) {
        junk.push_back(static_cast<char>((i * 7919) & 0xFF));
    }
    const std::string cases[] = {"<term><wIndex>1</wIndex></term>",
                                 "",
                                 "<terms>",
                                 bomb,
                                 external,
                                 huge,
                                 junk,
                                 "<Terms><term><wIndex>1</wIndex></term></Terms>"};
    for (const auto& text : cases) {
        // The trace takes the first 60 characters because one of the cases is more than 50 MB
        // long.
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_FALSE(KQRadarTermsReader::parse(text));
    }
}

TEST(KQRadarTermsTest, SizeAndNestingAreReadToTheirBoundsAndNoFurther) {
    const std::string term = "<term><wIndex>1</wIndex></term>";
    // Pads with spaces inside the root so that the whole text is exactly size bytes. The size must
    // not be below that of the bare text, or the unsigned subtraction wraps round.
    const auto ofSize = [&](size_t size) {
        const std::string bare = termsOf(term);
        return termsOf(term + std::string(size - bare.size(), ' '));
    };
    // Both loops start at 1 because the root is the first level: a depth of 3 gives two nested x
    // elements. They follow the term, so record 0 must still read as kind 1.
    const auto nestedBy = [&](size_t depth) {
        // The root and every element below it: the root adds one level.
        std::string inner;
        for (size_t i = 1; i < depth; ++i)
            inner += "<x>";
        for (size_t i = 1; i < depth; ++i)
            inner += "</x>";
        return termsOf(term + inner);
    };
    const size_t size = KQRadarTermsReader::kMaxFileSize;
    const size_t depth = KQRadarTermsReader::kMaxDepth;
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        {"size at the bound", ofSize(size), true},      {"one byte past", ofSize(size + 1), false},
        {"far past", ofSize(8 * size), false},          {"nesting at the bound", nestedBy(depth), true},
        {"one level past", nestedBy(depth + 1), false}, {"far past", nestedBy(100000), false},
    };
    const test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = KQRadarTermsReader::parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.read);
        if (parsed) {
            EXPECT_EQ((*parsed)[0].wIndex, 1);
        }
        const auto path = dir.path() / "RadarAlert.xml";
        // Binary mode keeps the newline in the header as one byte; a translated one would push the
        // text at the bound past it. The unnamed stream closes at the end of the statement, so the
        // file is complete before readFile opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(KQRadarTermsReader::readFile(path).has_value(), c.read);
    }
}

// The expected numbers come from the same Terms object that wrote the XML, so the test holds for
// whatever defaults the desk has. It fails when the writer and the reader disagree on an element's
// name, on the order or on a kind.
TEST(KQRadarTermsTest, TheLocalMarketsFileGivesItsFourThresholds) {
    const localmarket::RadarDesk::Terms terms;
    const auto table = KQRadarTermsReader::parse(localmarket::RadarDesk::termsXml(terms));
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0].wIndex, 1);
    EXPECT_EQ(std::get<KQRadarTerm::DSCJ>((*table)[0].uTERMS).nVal_Stock, terms.bigStock);
    EXPECT_EQ((*table)[1].wIndex, 2);
    EXPECT_EQ(std::get<KQRadarTerm::MJCJ>((*table)[1].uTERMS).nVal_Future, terms.denseFuture);
    EXPECT_EQ((*table)[2].wIndex, 4);
    EXPECT_FLOAT_EQ(std::get<KQRadarTerm::JSZD>((*table)[2].uTERMS).fPercent, terms.rapidPercent);
    EXPECT_EQ((*table)[3].wIndex, 8);
    EXPECT_EQ(std::get<KQRadarTerm::LXMMP>((*table)[3].uTERMS).nLxcs, terms.runLength);
}

TEST(KQRadarTermsTest, TheEngineReadsTheFileOnceItGaveAKind) {
    test::TempDir dir;
    const auto path = dir.path() / "RadarAlert.xml";
    // Opening for output empties the file, so each call replaces the former text, and the stream
    // is closed before the engine reads.
    const auto write = [&](const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
    auto engine = KQRadarManager::create(
        std::make_shared<test::ServicePort>(std::make_shared<test::pane::RecordingManager>()),
        [](const std::string&) { return uint8_t{0}; });
    engine->setTermsPath(path);
    EXPECT_EQ(engine->readRadarAlertConfig(), nullptr);  // missing
    write("<term><wIndex>4</wIndex></term>");
    EXPECT_EQ(engine->readRadarAlertConfig(), nullptr);  // wrong root, every time
    EXPECT_EQ(engine->readRadarAlertConfig(), nullptr);
    write(termsOf("<term><Stock>5</Stock></term>"));
    // A table is handed out even though its first kind is 0, but it is not kept: the next call
    // picks up the new file.
    ASSERT_NE(engine->readRadarAlertConfig(), nullptr);  // record 0 empty: read again next time
    write(termsOf("<term><wIndex>4</wIndex></term><term><wIndex>1</wIndex></term>"));
    const auto* table = engine->readRadarAlertConfig();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*table)[0].wIndex, 4);
    EXPECT_EQ((*table)[1].wIndex, 1);
    write(termsOf("<term><wIndex>8</wIndex></term>"));
    // The same pointer comes back after the file has changed to kind 8, and record 0 still says 4.
    // Once a read gives record 0 a kind, later edits to the file have no effect on this engine.
    EXPECT_EQ(engine->readRadarAlertConfig(), table);
    EXPECT_EQ((*engine->readRadarAlertConfig())[0].wIndex, 4);
}

}  // namespace
}  // namespace kq
