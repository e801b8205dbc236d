/*
 * Lays out the start-up reference files from the security universe and a few fixed tables, and
 * puts them under the data root. write() runs the whole set: each static builder returns the
 * content of one file as text or bytes, and DataRootWriter zips it where the format asks for it
 * and stores it. The placeholders come last and leave files that already exist untouched. No state
 * is kept between calls.
 */
#include "localmarket/BreadthFiles.h"

#include "localmarket/DataRootWriter.h"
#include "localmarket/EmbedWebIni.h"
#include "localmarket/MarketBreadth.h"
#include "localmarket/RadarDesk.h"

#include "fixturewriters/BaseInfoFileWriter.h"
#include "fixturewriters/BlkFileWriter.h"
#include "platform/ByteWriter.h"
#include "platform/TextCodec.h"

#include <iterator>

namespace kq::localmarket {

namespace fs = std::filesystem;
using Exchange = SecurityUniverse::Exchange;

namespace {

// Copies the bytes as they are, so UTF-8 text stays UTF-8; text for another encoding goes through
// TextCodec instead.
Bytes textBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The US events, all before the oldest day bar, so no bar the local market serves needs adjusting.
struct USEvent {
    const char* symbol;
    int kind;  // 0 cash dividend, 1 split
    int32_t date;
    uint16_t value;  // thousandths of a dollar; for a split: shares before (low byte) and after (high byte)
};
// Events of one symbol must stand next to each other, because usExRights() starts a new entry
// whenever the symbol changes. The split's value 1 | 4 << 8 is 0x0401: one share before, four
// after.
constexpr USEvent kUSEvents[] = {
    {"AAPL", 0, 20190510, 770},
    {"AAPL", 1, 20200831, 1 | 4 << 8},
    {"AAPL", 0, 20221111, 230},
    {"BABA", 0, 20231221, 1000},
};

}  // namespace

// The type letter decides: J is listed as a fund, O as a trust, and securities of other types are
// left out. Lines keep the universe's order.
std::string BreadthFiles::hongKongClassification(const SecurityUniverse& universe) {
    std::string text;
    for (const auto* security : universe.ofExchange(Exchange::HongKong)) {
        if (security->type == 'J') text += "ETF," + security->bareCode() + "\r\n";
        if (security->type == 'O') text += "REIT," + security->bareCode() + "\r\n";
    }
    return text;
}

Bytes BreadthFiles::greyMarketBrokers() {
    std::string text;
    for (int i = 0; i < DataRootWriter::kBrokerCount; ++i) {
        const auto name = DataRootWriter::brokerName(i);
        // Each broker holds ten consecutive numbers from its first one, and every number gets its
        // own line with the same names.
        for (int number = DataRootWriter::brokerNumber(i); number < DataRootWriter::brokerNumber(i) + 10;
             ++number) {
            text +=
                std::to_string(number) + "," + name.english + "," + name.full + "," + name.shortName + "\r\n";
        }
    }
    // Text that cannot be encoded gives empty bytes here rather than an error.
    return TextCodec::encode(text, TextEncoding::Big5HKSCS).value_or(Bytes{});
}

// Packs kind and date into one word. The split of 20200831 gives 1 | 2020 << 2 | 8 << 16 | 31 <<
// 20 = 0x01F81F91. The kind is cut to two bits so that it cannot spill into the year.
uint32_t BreadthFiles::usEventWord(int kind, int32_t date) {
    const auto year = static_cast<uint32_t>(date / 10000);
    const auto month = static_cast<uint32_t>(date / 100 % 100);
    const auto day = static_cast<uint32_t>(date % 100);
    return static_cast<uint32_t>(kind & 3) | year << 2 | month << 16 | day << 20;
}

Bytes BreadthFiles::usExRights() {
    ByteWriter writer(256);
    writer.writeBytes(asBytes(std::string_view("ZWPD")));
    std::vector<std::string> symbols;
    for (const auto& event : kUSEvents) {
        // Comparing with the last symbol alone is enough because the table is grouped: its four
        // events give two symbols, AAPL and BABA.
        if (symbols.empty() || symbols.back() != event.symbol) symbols.emplace_back(event.symbol);
    }
    writer.writeInt32(static_cast<int32_t>(symbols.size()));
    for (const auto& symbol : symbols) {
        // The number of records stands before the symbol, so the events are gone through twice:
        // once to count, once to write.
        uint16_t count = 0;
        for (const auto& event : kUSEvents)
            count += symbol == event.symbol ? 1 : 0;
        writer.writeUInt16(count);
        // The field is five bytes wide whatever the symbol's length, and a symbol added to the
        // table has to fit it.
        writer.writeFixedBytes(asBytes(symbol), 5);
        for (const auto& event : kUSEvents) {
            if (symbol != event.symbol) continue;
            writer.writeUInt32(usEventWord(event.kind, event.date));
            writer.writeUInt16(event.value);
        }
    }
    return writer.take();
}

Bytes BreadthFiles::usGroupArchive(const SecurityUniverse& universe) {
    // Entries are collected under readable names first and their names encoded in one pass at the
    // end, so the branches below need not deal with encoding.
    std::vector<std::pair<std::string, Bytes>> entries;
    const std::string folder = "USGroup/" + std::string(MarketBreadth::kUSGroup) + "/";
    // Three families of the universe go into the archive, each in its own way; the others are
    // passed over.
    for (const auto& family : universe.families()) {
        if (family.id == MarketBreadth::kUSGroup) {
            for (auto& [name, bytes] : DataRootWriter::sectorFiles(family))
                entries.emplace_back(folder + name, bytes);
        } else if (family.id == MarketBreadth::kUSFunds) {
            for (auto& [name, bytes] : DataRootWriter::sectorFiles(family)) {
                entries.emplace_back(folder + std::string(MarketBreadth::kUSFunds) + "/" + name, bytes);
            }
        } else if (family.id == MarketBreadth::kUSConstituents) {
            // Read by their names alone: the folder's name file leaves them out of its industries.
            for (const auto& block : family.blocks) {
                // These lists are written without DataRootWriter::sectorFiles(), which would treat
                // the family as a sector folder of its own; here just the member codes go into a
                // .blk file named after the block.
                fixtures::BlkFileWriter members;
                members.codes = block.codes;
                entries.emplace_back(folder + block.id + ".blk", members.bytes());
            }
        }
    }
    // Entry names in GB 18030 without the UTF-8 flag, as the archives of a Chinese-language server come.
    for (auto& entry : entries) {
        const Bytes name = TextCodec::encode(entry.first, TextEncoding::GB18030).value_or(Bytes{});
        entry.first.assign(name.begin(), name.end());
    }
    return DataRootWriter::zip(entries);
}

std::string BreadthFiles::taiwanBaseInfo(const SecurityUniverse& universe) {
    std::string text = "code,name_chs,name_cht,name_en,type,decimal,listing_date,lotsize,currency,tss\r\n";
    for (const auto* security : universe.ofExchange(Exchange::Taiwan)) {
        // Price decimals (2) and the listing date are the same for every row; names, type and lot
        // come from the security. The comma after TWD leaves the last column, tss, empty.
        text += security->code + "," + security->nameHans + "," + security->nameHant + "," +
                security->nameEn + "," + std::string(1, security->type) + ",2,20050103," +
                std::to_string(security->lot) + ",TWD,\r\n";
    }
    return text;
}

bool BreadthFiles::write(const SecurityUniverse& universe, const fs::path& root, std::string* error) {
    using W = DataRootWriter;
    // The chain stops at the first step that fails and returns false. Files put before that stay
    // on disk, and the steps after it are not run.
    return W::put(root / "bin/HKClassify.txt", textBytes(hongKongClassification(universe)), error) &&
           W::put(root / "bin/HKBN3.CSV", greyMarketBrokers(), error) &&
           W::put(root / "Data/Base/SBBaseInfo.dat.Zip",
                  W::zip("SBBaseInfo.DAT", fixtures::BaseInfoFileWriter{}.bytes()), error) &&
           W::put(root / "Data/Base/USWeight.DAT.Zip", W::zip("USWeight.DAT", usExRights()), error) &&
           W::put(root / "bin/USGroup.Zip", usGroupArchive(universe), error) &&
           W::put(root / "Data/Base/TWBaseInfo.csv.zip",
                  W::zip("TWBaseInfo.csv", textBytes(taiwanBaseInfo(universe))), error) &&
           W::put(root / "bin/Darkpool.ini", textBytes("[DARKPOOL]\r\nDATE=0\r\n"), error) &&
           RadarDesk::writeTerms(root, error) && writePlaceholders(root, error);
}

bool BreadthFiles::writePlaceholders(const fs::path& root, std::string* error) {
    // The night session of the futures (17:15 to 03:00), no futures products and no warrant or CBBC terms
    // yet: each file in its format, so the start-up list finds every file it asks for.
    const std::pair<const char*, Bytes> files[] = {
        {EmbedWebIni::kFileName.data(), textBytes(EmbedWebIni::text(std::nullopt))},
        {"bin/FuturesList.txt", textBytes("; futures products\r\n")},
        {"bin/Groupsmng.ext.Zip", DataRootWriter::zip("Groupsmng.ext", textBytes("\r\n"))},
    };
    for (const auto& [name, bytes] : files) {
        // With an error code, exists() does not throw. If the check itself fails it returns false,
        // and the file is treated as absent.
        std::error_code ec;
        if (fs::exists(root / name, ec)) continue;
        if (!DataRootWriter::put(root / name, bytes, error)) return false;
    }
    return true;
}

}  // namespace kq::localmarket
