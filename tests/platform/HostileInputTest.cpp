/*
 * Feeds malformed, very deep and very large inputs to the property list, nesting, CSV and
 * whole-file readers, and checks both that refusals carry the expected error and that unusual but
 * acceptable input comes back intact. Small inputs are loaded through fixture(), while
 * binaryChain() and xmlChain() build nested lists of a chosen depth in memory, so a limit can be
 * tested on both sides. depthOf() then measures what a reader returned. The cases share only
 * constants and the fixture folder, and depend on no order among themselves.
 */
#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/CsvReader.h"
#include "platform/NestingLimit.h"
#include "platform/PlistValue.h"
#include "platform/PropertyList.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

// Inputs a bad or compromised server (or a damaged file) could hand the readers: each is refused with an
// error or read correctly, never a crash. The small ones live in fixtures/hostile/ (written by
// tests/make_hostile_fixtures.py) so fuzzing can seed from them; the big ones are made here.

namespace kq {
namespace {

using Format = PropertyList::Format;

const std::filesystem::path kHostile = kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / "hostile";
// The smallest step is already past the depth the property list reader accepts; the larger ones
// would exhaust the stack of a reader that recursed before checking its limit. The CSV case relies
// on all of them being even.
constexpr size_t kLevels[] = {1'000, 10'000, 100'000, 1'000'000};

Bytes fixture(const std::string& name) {
    Error error;
    auto bytes = AtomicFile::readAll(kHostile / name, &error);
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
    // value. After a failure the caller goes on with empty bytes, but the test is already marked
    // failed.
    EXPECT_TRUE(bytes) << name << ": " << error.description;
    return bytes.value_or(Bytes{});
}

void putBigEndian(Bytes& out, uint64_t value, size_t width) {
    // The test reads i before decrementing it, so the body sees width-1 down to 0 and the unsigned
    // counter never wraps inside it. The value 0x0102 at width 4 gives 00 00 01 02. Width must not
    // exceed 8, or the shift would reach the size of the type.
    for (size_t i = width; i-- > 0;) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// `depth` arrays each holding the next, the last holding the integer 0: a binary list laid out by hand with
// 4-byte references and offsets, so a million levels fit.
Bytes binaryChain(size_t depth) {
    Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<uint64_t> offsets;
    for (size_t i = 0; i < depth; ++i) {
        // Offsets count from the start of the file, header included, so each is taken just before
        // its object is written. Each array is 5 bytes, marker and reference, so object i starts
        // at 8 + 5i.
        offsets.push_back(out.size());
        out.push_back(0xA1);
        // References are object numbers, not byte offsets: array i points to object i + 1, and the
        // last array to the integer appended after the loop.
        putBigEndian(out, i + 1, 4);
    }
    offsets.push_back(out.size());
    out.insert(out.end(), {0x10, 0x00});
    const uint64_t tableOffset = out.size();
    for (const uint64_t offset : offsets) {
        putBigEndian(out, offset, 4);
    }
    // The 32-byte trailer starts here: padding, the offset and reference widths (4 and 4), then
    // the object count, the root's number and the table's position as 8-byte values. For depth 2
    // the objects start at 8, 13 and 18, the table at 20 and the trailer at 32, 64 bytes in all.
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 4, 4});
    // The count is depth + 1, because the integer at the end is an object too.
    putBigEndian(out, offsets.size(), 8);
    putBigEndian(out, 0, 8);
    putBigEndian(out, tableOffset, 8);
    return out;
}

std::string xmlChain(size_t depth) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    // Each level adds 15 characters: 7 to open the array and 8 to close it.
    out.reserve(out.size() + depth * 15 + 16);
    for (size_t i = 0; i < depth; ++i) out += "<array>";
    out += "<integer>0</integer>";
    for (size_t i = 0; i < depth; ++i) out += "</array>";
    return out + "</plist>";
}

// How deep the value nests (a scalar root is 0), walked without recursion.
size_t depthOf(const PlistValue& root) {
    size_t depth = 0;
    const PlistValue* value = &root;
    // Only first elements are followed, which is enough for a chain. An empty array ends the walk
    // without being counted, so [[]] gives 1 while [[0]] gives 2.
    while (value->type() == PlistValue::Type::Array && !value->asArray().empty()) {
        value = &value->asArray().front();
        ++depth;
    }
    return depth;
}

TEST(NestingLimit, CountsStructureOnly) {
    struct Case {
        const char* name;
        std::string text;
        size_t maxDepth;
        bool within;
    };
    // The limit is inclusive. The second text opens an object, an array, an object and an array, 4
    // levels against 3. Closers that match nothing must not upset the count: the two openers after
    // them still fit a limit of 2.
    const std::vector<Case> json = {
        {"flat", R"({"a":[1,2,{"b":3}]})", 3, true},
        {"one too deep", R"({"a":[1,2,{"b":[]}]})", 3, false},
        {"brackets in a string", R"(["[[[[", "{{{{"])", 1, true},
        {"escaped quote keeps the string open", R"(["\"[[[["])", 1, true},
        {"escaped backslash closes it", R"(["\\", [[]]])", 2, false},
        {"stray closers", "]]]][[", 2, true},
        {"empty", "", 0, true},
    };
    for (const auto& c : json) {
        EXPECT_EQ(NestingLimit::jsonWithin(c.text, c.maxDepth), c.within) << c.name;
    }
    // A self-closing element adds no level: <x/> inside three open elements still fits 3, while
    // <x></x> in the same place makes 4. Markup inside comments, CDATA, declarations and quoted
    // attributes is not counted, and an unclosed comment swallows the rest of the text.
    const std::vector<Case> xml = {
        {"rows", "<body><row><hs>1</hs></row></body>", 3, true},
        {"one too deep", "<body><row><hs><x/></hs></row></body>", 3, true},
        {"one too deep, open", "<body><row><hs><x></x></hs></row></body>", 3, false},
        {"comment", "<a><!-- <b><c><d> --></a>", 1, true},
        {"cdata", "<a><![CDATA[<b><c><d>]]></a>", 1, true},
        {"declaration and instruction", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"<b>\">]><a/>", 0,
         true},
        {"quoted '>' in an attribute", "<a t=\"x>y\"><b t='/>'></b></a>", 2, true},
        {"siblings do not add up", "<a><b></b><b></b><b></b></a>", 2, true},
        {"unclosed comment", "<a><!-- <b><c>", 1, true},
    };
    for (const auto& c : xml) {
        EXPECT_EQ(NestingLimit::xmlWithin(c.text, c.maxDepth), c.within) << c.name;
    }
}

TEST(HostilePropertyList, FixturesAreRefusedWithTheRightError) {
    struct Case {
        const char* file;
        PropertyList::ErrorCode code;
    };
    const std::vector<Case> cases = {
        {"cycle-self.bplist", PropertyList::kCorrupt},
        {"cycle-pair.bplist", PropertyList::kCorrupt},
        {"cycle-ring.bplist", PropertyList::kCorrupt},
        {"stray-reference.bplist", PropertyList::kCorrupt},
        {"shared-bomb.bplist", PropertyList::kTooLarge},
        {"deep-513.bplist", PropertyList::kTooDeep},
        {"deep-1000.bplist", PropertyList::kTooDeep},
        {"deep-1000.plist", PropertyList::kTooDeep},
    };
    for (const auto& c : cases) {
        Error error;
        EXPECT_FALSE(PropertyList::fromBytes(fixture(c.file), &error)) << c.file;
        // Domain and code are compared as well, so a list refused for some other reason does not
        // pass.
        EXPECT_EQ(error.domain, PropertyList::kErrorDomain) << c.file;
        EXPECT_EQ(error.code, c.code) << c.file << ": " << error.description;
    }
}

TEST(HostilePropertyList, AcceptedFixturesReadCorrectly) {
    Error error;
    const auto deepest = PropertyList::fromBytes(fixture("deep-512-accepted.bplist"), &error);
    ASSERT_TRUE(deepest) << error.description;
    EXPECT_EQ(depthOf(*deepest), size_t{PropertyList::kMaxDepth});

    const auto text = PropertyList::fromBytes(fixture("brackets-in-text-accepted.plist"), &error);
    ASSERT_TRUE(text) << error.description;
    EXPECT_EQ(text->asString().size(), 7'000u);
}

TEST(HostilePropertyList, EveryFixtureSurvivesTruncation) {
    for (const auto& entry : std::filesystem::directory_iterator(kHostile)) {
        const auto extension = entry.path().extension();
        // The folder also holds the CSV fixtures, which are not property lists.
        if (extension != ".bplist" && extension != ".plist") continue;
        const Bytes bytes = fixture(entry.path().filename().string());
        // Every prefix of the small ones; the longer ones in steps, which still cut every kind of object.
        const size_t step = bytes.size() < 4096 ? 1 : 97;
        for (size_t size = 0; size < bytes.size(); size += step) {
            Error error;
            // A prefix that still parses is no failure. What must hold is that the call returns,
            // and that any refusal comes from the property list reader's own error domain. The
            // sizes start at the empty prefix and stop short of the whole file.
            if (!PropertyList::fromBytes(ByteView(bytes).first(size), &error)) {
                EXPECT_EQ(error.domain, PropertyList::kErrorDomain) << entry.path() << " at " << size;
            }
        }
    }
}

TEST(HostilePropertyList, DeepNestingInBothFormsIsRefused) {
    for (const size_t levels : kLevels) {
        Error error;
        EXPECT_FALSE(PropertyList::fromBytes(binaryChain(levels), &error)) << levels;
        EXPECT_EQ(error.code, PropertyList::kTooDeep) << levels << ": " << error.description;

        // Without this, the code left by the binary list could satisfy the check on the XML one.
        error.clear();
        EXPECT_FALSE(PropertyList::fromBytes(asBytes(xmlChain(levels)), &error)) << levels;
        EXPECT_EQ(error.code, PropertyList::kTooDeep) << levels << ": " << error.description;
    }
}

TEST(HostilePropertyList, TheDeepestAcceptedListsReadCorrectly) {
    Error error;
    // The limit itself is accepted and one level more is refused, which pins the boundary exactly.
    const auto binary = PropertyList::fromBytes(binaryChain(PropertyList::kMaxDepth), &error);
    ASSERT_TRUE(binary) << error.description;
    EXPECT_EQ(depthOf(*binary), size_t{PropertyList::kMaxDepth});
    EXPECT_FALSE(PropertyList::fromBytes(binaryChain(PropertyList::kMaxDepth + 1), &error));
    EXPECT_EQ(error.code, PropertyList::kTooDeep);

    // The XML reader underneath stops at a depth of its own below ours; within it the list reads whole.
    const auto xml = PropertyList::fromBytes(asBytes(xmlChain(200)), &error);
    ASSERT_TRUE(xml) << error.description;
    EXPECT_EQ(depthOf(*xml), 200u);
}

TEST(HostilePropertyList, SharedLeavesOfAWideListAreAccepted) {
    // One string referenced a hundred thousand times, as writers that unique equal strings produce.
    constexpr size_t kCount = 100'000;
    Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    // An array whose count does not fit the marker, so an 8-byte integer holding it follows. All
    // its references name object 1, the string, so the file has just two objects and two table
    // entries. A reader that took any repeated reference for a cycle would wrongly refuse it.
    out.insert(out.end(), {0xAF, 0x13});
    putBigEndian(out, kCount, 8);
    for (size_t i = 0; i < kCount; ++i) putBigEndian(out, 1, 4);
    const uint64_t stringOffset = out.size();
    out.insert(out.end(), {0x52, 'o', 'k'});
    const uint64_t tableOffset = out.size();
    putBigEndian(out, 8, 4);
    putBigEndian(out, stringOffset, 4);
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 4, 4});
    putBigEndian(out, 2, 8);
    putBigEndian(out, 0, 8);
    putBigEndian(out, tableOffset, 8);

    Error error;
    const auto value = PropertyList::fromBytes(out, &error);
    ASSERT_TRUE(value) << error.description;
    ASSERT_EQ(value->asArray().size(), kCount);
    EXPECT_EQ(value->asArray().back().asString(), "ok");
}

TEST(HostileCsv, FixturesAndDeepTextReadAsPlainFields) {
    const auto quotes = CsvReader::readLines(asText(fixture("quotes-1000.csv")));
    ASSERT_EQ(quotes.size(), 1u);
    ASSERT_EQ(quotes[0].fields.size(), 1u);
    // Quote characters stay in the field's text; they only decide whether separators and line ends
    // count.
    EXPECT_EQ(quotes[0].fields[0], std::string(1000, '"'));

    const auto unclosed = CsvReader::readLines(asText(fixture("unclosed-quote.csv")));
    ASSERT_EQ(unclosed.size(), 1u);
    EXPECT_EQ(unclosed[0].fields[0], "a");
    // The open quote hides the comma and the line end after it, so the rest of the text stays in
    // one field of one line.
    EXPECT_EQ(unclosed[0].fields[1].substr(0, 5), "\"b,c\n");

    const auto brackets = CsvReader::readLines(asText(fixture("brackets-1000.csv")));
    ASSERT_EQ(brackets.size(), 1u);
    EXPECT_EQ(brackets[0].fields, (std::vector<std::string>{std::string(1000, '['), std::string(1000, '{')}));

    for (const size_t levels : kLevels) {
        const std::string open(levels, '"');
        const auto lines = CsvReader::readLines(open + "," + std::string(levels, '[') + "\n");
        ASSERT_EQ(lines.size(), 1u) << levels;
        // An even run of quotes opens and closes; the separator then ends the field.
        ASSERT_EQ(lines[0].fields.size(), 2u) << levels;
        EXPECT_EQ(lines[0].fields[0], open) << levels;
        EXPECT_EQ(lines[0].fields[1].size(), levels) << levels;
    }
}

TEST(HostileCsv, TheLargestInputsReadWhole) {
    // A million one-byte fields on one line, and a 16 MB field.
    std::string wide;
    wide.reserve(2'000'000);
    for (size_t i = 0; i < 1'000'000; ++i) wide += "x,";
    const auto wideLines = CsvReader::readLines(wide);
    ASSERT_EQ(wideLines.size(), 1u);
    // The text ends with a separator, so an empty field follows the million, and the line counts
    // although no line end closes it.
    EXPECT_EQ(wideLines[0].fields.size(), 1'000'001u);

    const std::string big(16u << 20, 'y');
    const auto bigLines = CsvReader::readLines(big + "\n" + big);
    ASSERT_EQ(bigLines.size(), 2u);
    EXPECT_EQ(bigLines[1].fields[0].size(), big.size());
}

// Sparse files: their size costs no disk. A file of exactly the bound would be read into 512 MB of memory,
// which a test run cannot spare, so the bound itself is not read here.
TEST(HostileFiles, WholeFileReadsPastTheirBoundAreRefused) {
    const test::TempDir dir;
    // One byte past the bound tests the comparison itself. The second size, 64 GiB, is a multiple
    // of 2^32 and would become 0 if it were narrowed to 32 bits.
    for (const std::uintmax_t size :
         {std::uintmax_t{AtomicFile::kMaxReadSize} + 1, std::uintmax_t{64} << 30}) {
        SCOPED_TRACE(size);
        const auto path = dir / "huge.dat";
        // resize_file needs an existing file; it then extends this one byte with zeros.
        test::writeFile(path, "x");
        std::filesystem::resize_file(path, size);
        Error error;
        EXPECT_FALSE(AtomicFile::readAll(path, &error));
        EXPECT_EQ(error.domain, AtomicFile::kErrorDomain);
        // The message is checked too, so that a file that merely failed to open does not pass as
        // refused for its size.
        EXPECT_NE(error.description.find("too large"), std::string::npos) << error.description;
    }
}

}  // namespace
}  // namespace kq
