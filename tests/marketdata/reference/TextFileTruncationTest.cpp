/*
 * Cuts text files byte by byte and checks that the readers return what the remaining whole lines
 * hold, or nothing. A LineFile builds the bytes and remembers where lines end; sweep hands each
 * prefix to a read callback, which renews the result, and then asks a holds callback about the
 * complete lines. Both callbacks reach that result through captured references, so read has to run
 * before holds. The sector name files are not swept this way: the last test only compares how many
 * names are found.
 */
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile3.h"
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CHKClassifyExt.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/TWBaseInfo.h"

#include "ReferenceTestEnvironment.h"
#include "SectorFixtures.h"
#include "foundation/FileManager.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

// The text files carry no counts or sizes, so a cut one cannot be told from a shorter whole one: every
// prefix must read as the lines it holds whole (the cut last line may read as it stands), or as nothing.

// A file of lines in one encoding, and where each line ends (its terminator included) in the bytes.
struct LineFile {
    Bytes bytes;
    // Running totals in ascending order, which lets wholeLines stop at the first line that is not
    // complete.
    std::vector<size_t> ends;

    LineFile(const std::vector<std::string>& lines, TextEncoding encoding) {
        for (const auto& line : lines) {
            // Each line is encoded alone, so the ends are offsets in encoded bytes and not in
            // characters.
            const Bytes encoded = test::ReferenceTestEnvironment::encoded(line, encoding);
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
            ends.push_back(bytes.size());
        }
    }
    Bytes prefix(size_t length) const {
        return Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
    }
    // The lines wholly within the first `length` bytes.
    size_t wholeLines(size_t length) const {
        size_t count = 0;
        // For the US names below the ends are 18, 33 and 48: a prefix of 17 bytes holds no whole
        // line, 18 and 32 hold one, and 48 holds all three.
        while (count < ends.size() && ends[count] <= length)
            ++count;
        return count;
    }
};

// Runs `read` over every prefix; `holds(i)` tells whether line i's entry was read. The whole lines' entries
// are all there, or (a refused file) none is; never more entries than the whole file gives.
void sweep(const LineFile& file, const std::function<size_t(const Bytes&)>& read,
           const std::function<bool(size_t)>& holds, size_t wholeEntries) {
    // Both limits count: the empty file comes first and the complete one last.
    for (size_t length = 0; length <= file.bytes.size(); ++length) {
        const size_t entries = read(file.prefix(length));
        // A cut last line may still give an entry, so the count may exceed the number of whole
        // lines, but not that of the complete file.
        EXPECT_LE(entries, wholeEntries) << length;
        const size_t whole = file.wholeLines(length);
        size_t held = 0;
        for (size_t line = 0; line < whole; ++line)
            held += holds(line) ? 1 : 0;
        // A partial result fails: with two of three whole lines held and some entries read,
        // neither side is true. Zero entries pass, since a cut inside a multi-byte character can
        // leave text that does not decode.
        EXPECT_TRUE(held == whole || entries == 0) << length << ": " << held << " of " << whole;
    }
    // At full length a refusal is no longer accepted and the count must match exactly. This
    // reading also leaves the result that the checks below look at.
    EXPECT_EQ(read(file.bytes), wholeEntries);
    for (size_t line = 0; line < file.ends.size(); ++line)
        EXPECT_TRUE(holds(line)) << line;
}

TEST(TextFileTruncationTest, USEnglishNamesReadTheirWholeLines) {
    const LineFile file({"AAPL,Apple Inc.,x\n", "BABA,Alibaba,y\n", "MSFT,Microsoft\n"}, TextEncoding::UTF8);
    // Filled by the read callback and inspected by the other one; both capture it by reference.
    StockBaseInfroManager::EnglishNames names;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"NAAPL", "Apple Inc."}, {"NBABA", "Alibaba"}, {"NMSFT", "Microsoft"}};
    sweep(
        file,
        [&](const Bytes& bytes) {
            // If decoding fails, the names are emptied, so that none from the preceding prefix
            // remain.
            const auto text = TextCodec::decode(bytes, TextEncoding::UTF8);
            names =
                text ? StockBaseInfroManager::usEnglishNames(*text) : StockBaseInfroManager::EnglishNames{};
            return names.size();
        },
        [&](size_t line) {
            const auto found = names.find(expected[line].first);
            return found != names.end() && found->second == expected[line].second;
        },
        3);
}

TEST(TextFileTruncationTest, HongKongClassesReadTheirWholeLines) {
    const LineFile file({"ETF,02800\r\n", "REIT,00823\r\n", "SF,TCH\r\n", "NADQ,04300\r\n"},
                        TextEncoding::UTF8);
    std::unique_ptr<CHKClassifyExt> classes;
    // The probes follow the pointer when they are called, so they see the object of the current
    // prefix. They stand in line order, as sweep passes a line's index. The codes gain the market
    // letter E, and TCH1 is found through the prefix TCH.
    const std::vector<std::function<bool()>> probes = {
        [&] { return classes->isETF("E02800"); }, [&] { return classes->isREIT("E00823"); },
        [&] { return classes->isStockFuture("TCH1"); }, [&] { return classes->isNASDAQ("E04300"); }};
    sweep(
        file,
        [&](const Bytes& bytes) {
            classes = std::make_unique<CHKClassifyExt>();
            classes->loadText(asText(bytes));
            return classes->m_mapClassify().size();
        },
        [&](size_t line) { return probes[line](); }, 3);  // the stock-future prefixes are kept apart
}

TEST(TextFileTruncationTest, GreyMarketBrokerNamesReadWholeLines) {
    test::ReferenceTestEnvironment environment;
    // The expected names are in traditional characters, so the language is set before the first
    // reading.
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangTraditionalChinese);
    const LineFile file({"12,x,y,輝立\r\n", "345,a,b,GREY\r\n", "6,c,d,富途證券\r\n"},
                        TextEncoding::Big5HKSCS);
    const auto path = environment.folder("bin") / "HKBN3.CSV";
    std::unique_ptr<CBnFile3> names;
    // Codes are looked up with four digits: 12 in the file becomes 0012 and 345 becomes 0345. The
    // name is the fourth column.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"0012", "輝立"}, {"0345", "GREY"}, {"0006", "富途證券"}};
    sweep(
        file,
        [&](const Bytes& bytes) {
            // Opening for output empties the file first, so it holds exactly this prefix.
            test::ReferenceTestEnvironment::writeFile(path, bytes);
            names = std::make_unique<CBnFile3>();
            names->readCSVWithPath(path);
            return names->codeMap()->size();
        },
        [&](size_t line) { return names->shortNameOfCode(expected[line].first) == expected[line].second; },
        3);
}

TEST(TextFileTruncationTest, BullBearFieldsReadTheirWholeLines) {
    test::ReferenceTestEnvironment environment;
    // Two fields of 60001 and one of 60002 give three entries, so the map counts fields and not
    // codes. The lookups leave out the A in front of the number.
    const LineFile file({"A60001.LTD,20250630\r\n", "A60001.CBBC_Type,bull\r\n", "A60002.CBBC_Type,熊证\r\n"},
                        TextEncoding::GB18030);
    const auto path = environment.folder("bin") / "Groupsmng.ext";
    std::unique_ptr<CExtDataFile> fields;
    sweep(
        file,
        [&](const Bytes& bytes) {
            test::ReferenceTestEnvironment::writeFile(path, bytes);
            fields = std::make_unique<CExtDataFile>();
            fields->openFileWithPath(path);
            // The map may be absent after a reading, which counts as no entries.
            return fields->dataMap() ? fields->dataMap()->size() : 0;
        },
        [&](size_t line) {
            switch (line) {
            case 0:
                return fields->LTDObjectForKey("60001") == "20250630";
            case 1:
                return fields->nCBBC_TypeForKey("60001") == CExtDataFile::kCBBCBull;
            default:
                // Compared as the text of the file, whereas the line above is compared as the
                // value that bull is turned into.
                return fields->CBBC_TypeForKey("60002") == "熊证";
            }
        },
        3);
}

TEST(TextFileTruncationTest, TaiwanRowsReadTheirWholeLines) {
    test::ReferenceTestEnvironment environment;
    // Three lines but two entries, because the header gives no row.
    const LineFile file({"code,chs,cht,en,type,decimal,listing,lot,currency,tss\r\n",
                         "W2330,台积电,台積電,TSMC,A,2,19940905,1000,TWD,X\r\n",
                         "W2317,鸿海,鴻海,Hon Hai,A,2,19910618,1000,TWD,X\r\n"},
                        TextEncoding::UTF8);
    const auto path = *FileManager::getUnZipFilePathWithFileName(kDataFileTWBaseInfo);
    BlockManager blocks;
    std::unique_ptr<TWBaseInfo> reader;
    std::shared_ptr<const TWBaseInfo::CodeMap> rows;
    sweep(
        file,
        [&](const Bytes& bytes) {
            test::ReferenceTestEnvironment::writeFile(path, bytes);
            // A new reader for each prefix, so that rows read earlier cannot make a line look
            // held.
            reader = std::make_unique<TWBaseInfo>(blocks);
            rows = reader->loadTWStockBaseInfoToMemoryMap();
            return rows ? rows->size() : 0;
        },
        [&](size_t line) {
            if (line == 0) return true;  // the header names the columns only
            const auto found = rows->find(line == 1 ? "W2330" : "W2317");
            return found != rows->end() && found->second->stockName == (line == 1 ? "台积电" : "鸿海");
        },
        2);
}

// The sector folder's name files: a cut class.ini or block.ini names fewer families or sectors, never more.
TEST(TextFileTruncationTest, SectorNameFilesCutNameNoMore) {
    test::ReferenceTestEnvironment environment;
    const auto root = environment.folder("block");
    test::writeBlocksFolder(root);
    // Counts the families and the sectors directly below them that have a name; sectors further
    // down are not visited. A manager without a tree counts as zero.
    const auto named = [](const BlockManager& manager) {
        size_t count = 0;
        const auto tree = manager.blocks();
        if (!tree) return count;
        for (const auto& family : *tree) {
            count += family->name().empty() ? 0 : 1;
            for (const auto& sector : family->childNodes())
                count += sector->name().empty() ? 0 : 1;
        }
        return count;
    };
    BlockManager whole;
    whole.readBlockFileFromPath(root);
    const size_t wholeNames = named(whole);
    // With no names at all, the comparisons below would hold for an empty tree and prove nothing.
    ASSERT_GT(wholeNames, 0u);
    // One file is cut at a time while the other stays whole, so a failure belongs to the file in
    // the message.
    for (const auto& file : {root / "class.ini", root / "Industries" / "block.ini"}) {
        const std::string content = test::readFile(file);
        // Stops short of the full length, which was measured above. The cut goes by bytes, so it
        // can split a GB18030 character or a section name.
        for (size_t length = 0; length < content.size(); ++length) {
            test::ReferenceTestEnvironment::writeFile(file, std::string_view(content).substr(0, length));
            // A new manager for each cut, so that names from the preceding one cannot be counted.
            BlockManager manager;
            manager.readBlockFileFromPath(root);
            EXPECT_LE(named(manager), wholeNames) << file << " " << length;
        }
        // Puts the whole text back; otherwise class.ini would still lack its last byte while
        // block.ini is being cut.
        test::ReferenceTestEnvironment::writeFile(file, std::string_view(content));
    }
}

}  // namespace
}  // namespace kq
