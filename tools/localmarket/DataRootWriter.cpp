/*
 * Generates the files a terminal reads from the data root, out of a SecurityUniverse and a date,
 * and writes them in one chain that stops at the first failure. The builders return bytes; zip
 * wraps some of them, and put writes a result only when it differs from what is on disk and treats
 * empty bytes as a failure. Day bars come from a random walk seeded by the security's code and
 * memoised by its inputs. The ex-rights tables feed both the bars and the two adjustment files, so
 * the dates and formulas on the two sides must stay in step.
 */
#include "localmarket/DataRootWriter.h"

#include "localmarket/BreadthFiles.h"
#include "localmarket/FileDesk.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/GeneratedMemo.h"
#include "localmarket/IpoNewIssues.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketBreadth.h"
#include "localmarket/PlateDesk.h"

#include "fixturewriters/BaseInfoFileWriter.h"
#include "fixturewriters/BlkFileWriter.h"
#include "fixturewriters/BlockIndexFileWriter.h"
#include "fixturewriters/Bn2FileWriter.h"
#include "fixturewriters/DirFileWriter.h"
#include "fixturewriters/GroupFileWriter.h"
#include "fixturewriters/PowerFileWriter.h"
#include "fixturewriters/RclFileWriter.h"
#include "localmarket/RelatedWarrants.h"
#include "localmarket/WarrantDesk.h"
#include "localmarket/WarrantHistoryFiles.h"
#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/MarketClock.h"
#include "platform/TextCodec.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <tuple>
#include <unistd.h>

namespace kq::localmarket {

namespace fs = std::filesystem;
using Exchange = SecurityUniverse::Exchange;

namespace {

// Where the codec gives no result the field becomes empty and no error is raised here; only a file
// that is empty as a whole is caught later, by put.
Bytes encoded(std::string_view text, TextEncoding encoding) {
    return TextCodec::encode(text, encoding).value_or(Bytes{});
}

// The numeric type of a group-file item: 3 an index, 2 a warrant, 1 a stock (funds and trusts too, which the
// classification file sets apart).
uint8_t groupFileType(char type) {
    return type == 'I' ? 3 : type == 'W' ? 2 : 1;
}

// Hong Kong trading sessions in two-second counts: 09:30 to 12:00 and 13:00 to 16:00.
constexpr std::pair<uint16_t, uint16_t> kMorning{17100, 21600};
// The counts run from midnight: 17100 × 2 s is 34200 s or 9.5 hours, and 28800 × 2 s is 57600 s or
// 16 hours.
constexpr std::pair<uint16_t, uint16_t> kAfternoon{23400, 28800};

// The futures' own sessions, night included; every other security the stock market's.
std::vector<std::pair<uint16_t, uint16_t>> sessionsOf(const SecurityUniverse::Security& security) {
    auto sessions = FuturesDesk::sessionsOf(security);
    return sessions.empty() ? std::vector<std::pair<uint16_t, uint16_t>>{kMorning, kAfternoon} : sessions;
}

}  // namespace

// Items and funds run in parallel: each item pushed is followed by one fundamental, and later
// changes go through back(), so the pushes for one security must stay together. With today at 0 no
// listing date is worked out and the items get the fixed one.
Bytes DataRootWriter::groupFile(const SecurityUniverse& universe, int32_t today) {
    using W = fixtures::GroupFileWriter;
    W writer;
    const auto& unlisted = FuturesDesk::unlistedGreyMarketCodes();
    for (const auto* security : universe.ofExchange(Exchange::HongKong)) {
        const std::string english = security->nameEn;
        // Its day bars before the listing date are grey-market bars to the charts.
        const bool listsTomorrow =
            today != 0 && std::find(unlisted.begin(), unlisted.end(), security->code) != unlisted.end();
        writer.items.push_back(W::Item{security->bareCode(), Bytes(english.begin(), english.end()),
                                       encoded(security->nameHant, TextEncoding::Big5HKSCS),
                                       groupFileType(security->type), sessionsOf(*security), "01",
                                       security->initials, 0, listsTomorrow ? nextWeekday(today) : 20040616});
        writer.funds.push_back(W::Fundamental{"HKD", security->lot, 0, 0, "", 0, 0});
        // A warrant's or CBBC's terms for the stock page's key figures.
        writer.items.back().securityType = KeyFigureSecurities::groupType(security->type);
        // RelatedWarrants is asked first and WarrantDesk only when that has no terms, so the
        // former wins for a code known to both.
        auto terms = RelatedWarrants::termsOf(universe, security->code);
        if (!terms) terms = WarrantDesk::termsOf(security->code);
        if (terms) {
            writer.items.back().securitySubType1 = terms->direction;
            writer.funds.back() =
                W::Fundamental{"HKD",         security->lot, 0, 0, terms->underlying, terms->conversion,
                               terms->strike, terms->expiry};
        }
        // The underlying's link lists its warrants and CBBCs for the related-warrants card.
        auto related = RelatedWarrants::linkOf(security->bareCode());
        if (related.empty()) related = WarrantDesk::linkOf(security->bareCode());
        if (!related.empty()) {
            // The style is set after the terms, since those replace the whole fundamental and
            // would wipe it.
            writer.funds.back().style = 1 << 4;
            writer.links.push_back(W::Link{security->bareCode(), related, false, {}});
        }
    }
    // The IPOs on offer and waiting to list: in the master, so that a search finds them under the names the
    // IPO lists give them, and listing after today, so nothing trades under their codes yet.
    for (const auto& issue : IpoNewIssues::of(universe)) {
        const std::string english = issue.nameEn;
        writer.items.push_back(W::Item{issue.bareCode(), Bytes(english.begin(), english.end()),
                                       encoded(issue.nameHant, TextEncoding::Big5HKSCS),
                                       groupFileType(issue.type), sessionsOf(issue), "01", issue.initials, 0,
                                       today != 0 ? nextWeekday(today) : 20040616});
        writer.funds.push_back(W::Fundamental{"HKD", issue.lot, 0, 0, "", 0, 0});
        writer.items.back().securityType = KeyFigureSecurities::groupType(issue.type);
    }
    return writer.bytes();
}

Bytes DataRootWriter::baseInfo(const SecurityUniverse& universe, Exchange exchange) {
    fixtures::BaseInfoFileWriter writer;
    for (const auto* security : universe.ofExchange(exchange)) {
        // US venue 1 is Nasdaq; the mainland files carry none.
        writer.records.push_back({security->code, encoded(security->nameHans, TextEncoding::GB18030),
                                  security->initials, std::string(1, security->type),
                                  static_cast<uint16_t>(exchange == Exchange::US ? 1 : 0)});
    }
    return writer.bytes();
}

std::string DataRootWriter::codeTableJson(const SecurityUniverse& universe, Exchange exchange) {
    // Starting from an explicit array makes an exchange without securities give an empty list,
    // where a default json value would give null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto* security : universe.ofExchange(exchange)) {
        list.push_back({{"zqdm", security->code}, {"ywmc", security->nameEn}});
    }
    // dump throws on text that is not valid UTF-8, so the codes and English names have to be
    // UTF-8.
    return nlohmann::json{{"list", list}}.dump();
}

std::string DataRootWriter::batsCode(const SecurityUniverse& universe) {
    std::string text;
    for (const auto* security : universe.ofExchange(Exchange::US)) {
        text += security->bareCode() + "," + security->nameEn + ",NASDAQ\n";
    }
    return text;
}

DataRootWriter::BrokerName DataRootWriter::brokerName(int index) {
    // Every firm a name of its own, so that the seat pickers and the broker lists tell each apart; the
    // later ones are written alike in both scripts.
    static constexpr const char* kNames[][3] = {
        {"HUAXIN SECURITIES", "華信證券", "華信"},    {"ZHONGHAI SECURITIES", "中海證券", "中海"},
        {"XINTAI SECURITIES", "新泰證券", "新泰"},    {"DONGFENG SECURITIES", "東豐證券", "東豐"},
        {"JINHONG SECURITIES", "金鴻證券", "金鴻"},   {"ANKANG SECURITIES", "安康證券", "安康"},
        {"HELI SECURITIES", "和利證券", "和利"},      {"JIALI SECURITIES", "嘉利證券", "嘉利"},
        {"RUIXIANG SECURITIES", "瑞祥證券", "瑞祥"},  {"YONGSHENG SECURITIES", "永盛證券", "永盛"},
        {"FUTAI SECURITIES", "富泰證券", "富泰"},     {"DEXIN SECURITIES", "德信證券", "德信"},
        {"TIANYU SECURITIES", "天宇證券", "天宇"},    {"ZHAOJI SECURITIES", "兆基證券", "兆基"},
        {"JINSHAN SECURITIES", "金山證券", "金山"},   {"MINGDE SECURITIES", "明德證券", "明德"},
        {"HEPING SECURITIES", "和平證券", "和平"},    {"XINGHE SECURITIES", "星河證券", "星河"},
        {"ZHENGTONG SECURITIES", "正通證券", "正通"}, {"LIXIN SECURITIES", "立信證券", "立信"},
        {"BAILI SECURITIES", "百利證券", "百利"},     {"TAISHAN SECURITIES", "泰山證券", "泰山"},
        {"NANSHAN SECURITIES", "南山證券", "南山"},   {"GAOSHAN SECURITIES", "高山證券", "高山"},
    };
    // A firm added or dropped means changing kBrokerCount with it. The modulo below repeats the
    // names for larger indexes: with 24 firms, index 24 gives the first one again.
    static_assert(std::size(kNames) == kBrokerCount);
    const auto& name = kNames[static_cast<size_t>(index) % std::size(kNames)];
    return {name[0], name[1], name[2]};
}

Bytes DataRootWriter::brokerNumbers() {
    fixtures::Bn2FileWriter writer;
    for (int i = 0; i < kBrokerCount; ++i) {
        const BrokerName name = brokerName(i);
        const auto start = static_cast<uint16_t>(brokerNumber(i));
        // Each firm takes ten consecutive broker numbers, start to start + 9, and the third value
        // is its position in names, which is filled in the same order. brokerNumber therefore has
        // to step by at least ten, or neighbouring ranges would overlap.
        writer.ranges.push_back({start, static_cast<uint16_t>(start + 9), static_cast<uint16_t>(i)});
        writer.names.push_back({Bytes(name.english.begin(), name.english.end()),
                                encoded(name.full, TextEncoding::Big5HKSCS),
                                encoded(name.shortName, TextEncoding::Big5HKSCS)});
    }
    return writer.bytes();
}

std::string DataRootWriter::aPlusH(const SecurityUniverse& universe) {
    std::string text = "; A+H pairs\r\n";
    int item = 0;
    for (const auto* security : universe.ofExchange(Exchange::Shanghai)) {
        // The counter rises only after this skip, so the sections are numbered from ITEM1 without
        // gaps however many securities have no pair.
        if (security->pairCode.empty()) continue;
        text += "[ITEM" + std::to_string(++item) + "]\r\nLang_En=" + security->nameEn +
                "\r\nLang_GB=" + security->nameHans + "\r\nItem_A=" + security->code +
                "\r\nItem_H=" + security->pairCode + "\r\n";
    }
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.4f", SecurityUniverse::kRMBPerHKD);
    text += "[EXCHANGE]\r\nDATE=20261217\r\nHKD=" + std::string(rate) + "\r\n";
    return text;
}

// For the sectors only the name changes with the language; the code, class and group texts are the
// same in both editions, and the encoding is GB18030 in either.
Bytes DataRootWriter::blockIndex(const SecurityUniverse& universe, bool english) {
    fixtures::BlockIndexFileWriter writer;
    for (const auto& sector : universe.sectors()) {
        const std::string code = "I99" + sector.id;
        const std::string name = english ? sector.nameEn + " Index" : sector.nameHans + "指数";
        writer.records.push_back({Bytes(code.begin(), code.end()), encoded(name, TextEncoding::GB18030),
                                  encoded("行业", TextEncoding::GB18030),
                                  encoded("行业指数", TextEncoding::GB18030)});
    }
    for (const auto& entry : PlateDesk::entries(universe, english)) {
        writer.records.push_back({Bytes(entry.code.begin(), entry.code.end()),
                                  encoded(entry.name, TextEncoding::GB18030),
                                  encoded(entry.className, TextEncoding::GB18030),
                                  encoded(entry.groupName, TextEncoding::GB18030)});
    }
    // A terminal takes its copy for current by its size and time alone: one more record, whose code is no
    // UTF-8 and which the readers skip, makes the English file's size its own, so a terminal that changed
    // its language fetches the file again.
    if (english) writer.records.push_back({Bytes{0xFF}, Bytes{}, Bytes{}, Bytes{}});
    return writer.bytes();
}

Bytes DataRootWriter::zip(std::string_view entryName, ByteView content) {
    return zip({{std::string(entryName), Bytes(content.begin(), content.end())}});
}

// Gives empty bytes when a step fails, which put then reports as nothing to write. The entries
// keep their order in the archive.
Bytes DataRootWriter::zip(const std::vector<std::pair<std::string, Bytes>>& entries) {
    // minizip writes files only; the archive is made beside nothing of ours and read back.
    const std::string first = entries.empty() ? std::string() : entries.front().first;
    // The process id in the scratch name keeps two running processes from meeting in the shared
    // temporary folder, and the hash tells apart archives that start with different entries.
    const fs::path scratch =
        fs::temp_directory_path() / ("kqlocalmarket-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(std::hash<std::string>()(first)) + ".zip");
    Bytes bytes;
    if (zipFile archive = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE)) {
        bool ok = true;
        for (const auto& [name, content] : entries) {
            // The zeroed info carries no clock time, so the same content gives the same archive
            // bytes and put can leave an unchanged file alone.
            zip_fileinfo info{};
            ok = ok && zipOpenNewFileInZip64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                             Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
            if (ok && !content.empty()) {
                ok = zipWriteInFileInZip(archive, content.data(), static_cast<unsigned>(content.size())) ==
                     ZIP_OK;
            }
            // The call stands left of && so that it runs even after a failure. The same holds for
            // zipClose below, which has to run in any case to free the archive handle.
            ok = zipCloseFileInZip(archive) == ZIP_OK && ok;
        }
        ok = zipClose(archive, nullptr) == ZIP_OK && ok;
        if (ok) bytes = AtomicFile::readAll(scratch).value_or(Bytes{});
    }
    std::error_code ec;
    fs::remove(scratch, ec);
    return bytes;
}

bool DataRootWriter::put(const fs::path& path, ByteView bytes, std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "nothing to write for " + path.string();
        return false;
    }
    std::error_code ec;
    if (fs::exists(path, ec)) {
        // An unchanged file is not rewritten and so keeps its modification time, which
        // writeSectors lists in blocks.dir and by which a terminal judges whether its copy is
        // current. The four-iterator std::equal also handles files of different lengths.
        const auto existing = AtomicFile::readAll(path);
        if (existing && std::equal(existing->begin(), existing->end(), bytes.begin(), bytes.end()))
            return true;
    }
    // A failure to make the folders is not reported at this point: the write below then fails and
    // names the path.
    fs::create_directories(path.parent_path(), ec);
    Error failure;
    if (!AtomicFile::write(path, bytes, &failure, AtomicFile::Durability::kAtomicOnly)) {
        if (error) *error = "cannot write " + path.string() + ": " + failure.description;
        return false;
    }
    return true;
}

// The add helper notes each file under its directory name, with a backslash between family and
// file, and writes it under its path on disk. blocks.dir has to come last because it reads the
// sizes and modification times back from the written files.
bool DataRootWriter::writeSectors(const SecurityUniverse& universe, const fs::path& root,
                                  std::string* error) {
    const fs::path blocks = root / "block";
    std::vector<std::pair<std::string, fs::path>> listed;  // directory name, file
    const auto add = [&](const std::string& name, const fs::path& file, ByteView bytes) {
        listed.emplace_back(name, file);
        return put(file, bytes, error);
    };
    std::string classText;
    for (const auto& family : universe.families()) {
        if (!MarketBreadth::inSectorFolder(family.id)) continue;
        classText += "[" + family.id + "]\r\nGB=" + family.nameHans + "\r\nEN=" + family.nameEn + "\r\n";
    }
    if (!add("class.ini", blocks / "class.ini", encoded(classText, TextEncoding::GB18030))) return false;
    for (const auto& family : universe.families()) {
        // This is the same filter as for class.ini, so the folders written are just those that
        // class.ini names.
        if (!MarketBreadth::inSectorFolder(family.id)) continue;
        for (const auto& [file, bytes] : sectorFiles(family)) {
            if (!add(family.id + "\\" + file, blocks / family.id / file, bytes)) return false;
        }
    }
    fixtures::DirFileWriter directory;
    for (const auto& [name, file] : listed) {
        std::error_code ec;
        directory.entries.push_back({name, static_cast<int32_t>(fs::file_size(file, ec)),
                                     FileDesk::modificationSeconds(file), std::nullopt});
    }
    return put(blocks / "blocks.dir", directory.bytes(), error);
}

// Gives one .blk file of member codes per block and then block.ini, which names the blocks. The id
// links the two: a block with the id X1 yields the file X1.blk and the section [X1].
std::vector<std::pair<std::string, Bytes>> DataRootWriter::sectorFiles(
    const SecurityUniverse::BlockFamily& family) {
    std::vector<std::pair<std::string, Bytes>> files;
    std::string names;
    for (const auto& block : family.blocks) {
        names += "[" + block.id + "]\r\nGB=" + block.nameHans + "\r\nEn=" + block.nameEn + "\r\n";
        fixtures::BlkFileWriter members;
        members.codes = block.codes;
        files.emplace_back(block.id + ".blk", members.bytes());
    }
    files.emplace_back("block.ini", encoded(names, TextEncoding::GB18030));
    return files;
}

bool DataRootWriter::write(const SecurityUniverse& universe, const fs::path& root, std::string* error,
                           int32_t today) {
    const auto zipped = [](std::string_view entry, ByteView content) { return zip(entry, content); };
    const auto text = [](const std::string& value) { return Bytes(value.begin(), value.end()); };
    // The operands run from left to right and stop at the first false, so error tells of the step
    // that failed, and the files written before it stay in place. The steps that need a day take
    // the market's today when the argument is 0.
    return put(root / "bin/hkstock.Zip",
               zipped("hkstock.igp", groupFile(universe, today == 0 ? MarketClock::today() : today)),
               error) &&
           put(root / "Data/Base/SHBaseInfo.dat.Zip",
               zipped("SHBaseInfo.DAT", baseInfo(universe, Exchange::Shanghai)), error) &&
           put(root / "Data/Base/SZBaseInfo.dat.Zip",
               zipped("SZBaseInfo.DAT", baseInfo(universe, Exchange::Shenzhen)), error) &&
           put(root / "Data/Base/USBaseInfo.dat.Zip",
               zipped("USBaseInfo.DAT", baseInfo(universe, Exchange::US)), error) &&
           put(root / "Data/Base/market/SH/SHCodeTable.json.Zip",
               zipped("SHCodeTable.json", text(codeTableJson(universe, Exchange::Shanghai))), error) &&
           put(root / "Data/Base/market/SZ/SZCodeTable.json.Zip",
               zipped("SZCodeTable.json", text(codeTableJson(universe, Exchange::Shenzhen))), error) &&
           put(root / "batscode.txt.zip", zipped("batscode.txt", text(batsCode(universe))), error) &&
           put(root / "Data/Base/BlockIndex.def", blockIndex(universe), error) &&
           put(root / FileDesk::kEnglishFolder / "Data/Base/BlockIndex.def", blockIndex(universe, true),
               error) &&
           put(root / "bin/HKSTOCK.BN2", brokerNumbers(), error) &&
           put(root / "bin/Groupsmng.ext.Zip",
               zipped("Groupsmng.ext",
                      text(KeyFigureSecurities::extensionFile(universe) +
                           RelatedWarrants::extensionFile(universe) + WarrantDesk::extensionFile())),
               error) &&
           put(root / "bin/A_H.ini", text(aPlusH(universe)), error) &&
           // One Hong Kong market group: the terminal makes its Hong Kong market from it.
           put(root / "bin/GroupsMng.INI", text("[Groups]\r\nNumOfGroups=1\r\n[Group_1]\r\nCode=HK\r\n"),
               error) &&
           writeSectors(universe, root, error) && BreadthFiles::write(universe, root, error) &&
           writeHistory(universe, root, error, today) &&
           WarrantHistoryFiles::write(root, today == 0 ? MarketClock::today() : today, error);
}

}  // namespace kq::localmarket

namespace kq::localmarket {

namespace {

int32_t dateNumber(const std::chrono::year_month_day& date) {
    const auto month = static_cast<int>(static_cast<unsigned>(date.month()));
    const auto day = static_cast<int>(static_cast<unsigned>(date.day()));
    return static_cast<int>(date.year()) * 10000 + month * 100 + day;
}

// The inverse of dateNumber, splitting the number by decimal places: 20040616 gives 2004 by /
// 10000, 6 by / 100 % 100 and 16 by % 100. The number has to be a real date, as nothing is
// checked.
std::chrono::sys_days dayOf(int32_t date) {
    using namespace std::chrono;
    return sys_days(year_month_day{year{date / 10000}, month{static_cast<unsigned>(date / 100 % 100)},
                                   day{static_cast<unsigned>(date % 100)}});
}

// The ex-rights events of the local market, placed by how many weekdays before today they fall, so that
// they always stand among the day bars (kHistoryDays of them).
struct MainlandEvent {
    const char* code;
    int weekdaysBack;
    float give;
    float pei;
    float peiPrice;
    float profit;
};
// Entries of one code must stand next to each other, since powerFile compares a code with its last
// entry only and would otherwise open a second one for the same security. The amounts are per
// share, so 3 bonus shares per 10 are 0.3 and a dividend of 5.20 per 10 is 0.52.
constexpr MainlandEvent kMainlandEvents[] = {
    {"B600000", 420, 0, 0, 0, 0.52f},     // a dividend of 5.20 per 10 shares
    {"B600000", 260, 0.3f, 0, 0, 0.25f},  // 3 bonus shares and 2.50 per 10
    {"B600000", 60, 0, 0.3f, 8.5f, 0},    // 3 rights shares per 10 at 8.50
    {"A000001", 300, 0, 0, 0, 0.28f},
    {"A000001", 45, 0.5f, 0, 0, 0},
};

// Hong Kong events: kind (1 dividend, 2 bonus, 3 dividend with bonus, 6 consolidation, 7 split) and its
// three parameters as the records define them.
struct HongKongEvent {
    const char* code;
    int weekdaysBack;
    uint16_t kind;
    float param1;
    float param2;
    float param3;
};
// These must be grouped by code too, for hongKongPowerFile. A bonus (kind 2) is param1 new shares
// for param2 held, as in 1 for 10; kind 3 puts the dividend in param1 and moves the ratio to
// param2 and param3.
constexpr HongKongEvent kHongKongEvents[] = {
    {"E00001", 380, 1, 0.88f, 0, 0},
    {"E00001", 200, 3, 1.25f, 1, 10},
    {"E00001", 40, 7, 2, 0, 0},
    {"E00005", 55, 1, 0.51f, 0, 0},
    {"E00700", 330, 1, 1.6f, 0, 0},
    {"E00700", 220, 2, 1, 10, 0},
    {"E00700", 75, 7, 5, 0, 0},
};

// An event's effect reaches back to the oldest bars.
constexpr int32_t kAdjustedSince = 20000101;
// Flags of a frame: bit 0 adjusts prices, bit 1 volumes. The walk's volumes carry no events, so only the
// prices are adjusted.
constexpr uint16_t kPricesOnly = 1;

// A security's events with their dates, the newest first.
struct DatedEvent {
    int32_t date;
    const MainlandEvent* mainland;
    const HongKongEvent* hongKong;
};

// The dates come from the same weekdaysBefore as in the two adjustment files, so for one value of
// today an event has one date in the bars and in the files. Just one of the two pointers is set in
// each element, and it points into a static table, so it stays valid.
std::vector<DatedEvent> eventsOf(const std::string& code, int32_t today) {
    std::vector<DatedEvent> events;
    for (const auto& event : kMainlandEvents) {
        if (code == event.code) {
            events.push_back({DataRootWriter::weekdaysBefore(today, event.weekdaysBack), &event, nullptr});
        }
    }
    for (const auto& event : kHongKongEvents) {
        if (code == event.code) {
            events.push_back({DataRootWriter::weekdaysBefore(today, event.weekdaysBack), nullptr, &event});
        }
    }
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.date > b.date; });
    return events;
}

// The price a bar of `date` traded at: the walk is today's price level, and each event after the bar is
// undone, the newest first, by the inverse of the terminal's forward adjustment. A mainland event takes
// effect on its date, a Hong Kong one on the day after it, as the terminal adjusts them.
double unadjusted(const std::vector<DatedEvent>& events, int32_t date, double price) {
    // For a bar before all three E00700 events, a level of 100 becomes 100 × 5 = 500 by the split,
    // 500 × 11 / 10 = 550 by the bonus and 551.6 by the dividend. Because dividends are added
    // while ratios multiply, another order would give another price.
    for (const auto& event : events) {
        // The test is strict because a bar on the event's own date already trades at the new
        // level; the Hong Kong test below includes that date.
        if (const auto* e = event.mainland; e && event.date > date) {
            // One branch is taken per event: bonus shares with their dividend, else rights shares,
            // else a dividend alone. The table's entries each fit one of the three.
            if (e->give > 0) {
                price = price * (1 + e->give) + e->profit;
            } else if (e->pei > 0 && e->peiPrice > 0) {
                // For 3 rights shares per 10 at 8.50, an ex-rights price of 10 goes back to 10 ×
                // 1.3 - 8.5 × 0.3 = 10.45.
                price = price * (1 + e->pei) - e->peiPrice * e->pei;
            } else if (e->profit > 0) {
                price += e->profit;
            }
        } else if (const auto* h = event.hongKong; h && event.date >= date) {
            switch (h->kind) {
            case 1: price += h->param1; break;
            case 2: price = price * (h->param1 + h->param2) / h->param2; break;
            case 3: price = price * (h->param3 + h->param2) / h->param3 + h->param1; break;
            case 6: price /= h->param1; break;
            case 7: price *= h->param1; break;
            default: break;
            }
        }
    }
    return price;
}

}  // namespace

// What the walk reads of a security, and the day.
DataRootWriter::DayBarsKey DataRootWriter::dayBarsKey(const SecurityUniverse::Security& security,
                                                      int32_t today) {
    // A further field read by walkDayBars has to be added here, or the memo would go on giving
    // bars made from its old value. The exchange is part of the key because it sets the price
    // grid.
    return {security.code, static_cast<int>(security.exchange), security.previousClose, security.lot, today};
}

std::string DataRootWriter::dayBarsPath(const SecurityUniverse::Security& security) {
    const char* market = "HK";
    switch (security.exchange) {
    case Exchange::HongKong: market = "HK"; break;
    case Exchange::Shanghai: market = "SH"; break;
    case Exchange::Shenzhen: market = "SZ"; break;
    case Exchange::US: market = "US"; break;
    case Exchange::Taiwan:
        market = "TW";
        break;
    }
    return std::string("Data/History/Day/") + market + "/" + market + security.bareCode() + ".Day";
}

Bytes DataRootWriter::dayBars(const SecurityUniverse::Security& security, int32_t today) {
    return madeDayBars(security, today);
}

const Bytes& DataRootWriter::madeDayBars(const SecurityUniverse::Security& security, int32_t today) {
    // A security that lists on the next trading day, or first trades today, has traded on no day before.
    static const Bytes kNoBars;
    // The test stands before the memo because firstDay is no part of DayBarsKey: bars remembered
    // for the key would ignore a change of it. kNoBars is static since a reference to it is
    // returned.
    if (FuturesDesk::listsAfterToday(security) || security.firstDay) return kNoBars;
    static GeneratedMemo<DayBarsKey> memo;
    return memo.get(dayBarsKey(security, today), [&] { return walkDayBars(security, today); });
}

Bytes DataRootWriter::dayBars(const SecurityUniverse& universe, const SecurityUniverse::Security& security,
                              int32_t today) {
    const auto& securities = universe.securities();
    // The place in the universe is worked out from the address, so the argument must be the
    // element itself; a copy fails this range test and gets the plain walk, even for an index.
    if (&security < securities.data() || &security >= securities.data() + securities.size())
        return madeDayBars(security, today);
    const auto members =
        MarketBreadth::constituentsOf(universe, static_cast<size_t>(&security - securities.data()));
    if (members.empty()) return madeDayBars(security, today);
    // An index's bars follow from its own walk and its members': the same members, the same bars.
    std::vector<DayBarsKey> memberKeys;
    memberKeys.reserve(members.size());
    for (const size_t member : members)
        memberKeys.push_back(dayBarsKey(securities[member], today));
    static GeneratedMemo<std::pair<DayBarsKey, std::vector<DayBarsKey>>> memo;
    return memo.get({dayBarsKey(security, today), std::move(memberKeys)}, [&] {
        // This reference is held while the members' bars are made through the same memo, so it
        // relies on entries staying in place when others are added.
        const Bytes& bars = madeDayBars(security, today);
        // A record is the date (4 bytes), four float prices (16) and the shares and turnover as
        // doubles (16), 36 in all; the two sums therefore start at offset 20.
        constexpr size_t kRecord = 36;
        const size_t count = bars.size() / kRecord;
        std::vector<double> shares(count), turnovers(count);
        for (const size_t member : members) {
            const Bytes& own = madeDayBars(securities[member], today);
            // Records are added up by position, which needs equal dates: walks made for one day
            // cover the same weekdays. A member without bars has another length and adds nothing.
            if (own.size() != bars.size()) continue;
            for (size_t i = 0; i < count; ++i) {
                ByteReader reader(ByteView(own).subspan(i * kRecord + 20, 16));
                shares[i] += reader.readDouble();
                turnovers[i] += reader.readDouble();
            }
        }
        // The index keeps the dates and prices of its own walk and takes only the shares and
        // turnover from its members.
        ByteWriter writer(bars.size());
        for (size_t i = 0; i < count; ++i) {
            ByteReader reader(ByteView(bars).subspan(i * kRecord, 20));
            writer.writeInt32(reader.readInt32());
            for (int k = 0; k < 4; ++k)
                writer.writeFloat(reader.readFloat());
            writer.writeDouble(shares[i]);
            writer.writeDouble(turnovers[i]);
        }
        return writer.take();
    });
}

Bytes DataRootWriter::walkDayBars(const SecurityUniverse::Security& security, int32_t today) {
    using namespace std::chrono;
    std::vector<int32_t> dates;
    // Collects the kHistoryDays weekdays before today, newest first, to be turned round
    // afterwards; today itself gets no bar.
    for (sys_days d = dayOf(today) - days(1); static_cast<int>(dates.size()) < kHistoryDays; d -= days(1)) {
        const weekday w{d};
        if (w == Saturday || w == Sunday) continue;
        dates.push_back(dateNumber(year_month_day{d}));
    }
    std::reverse(dates.begin(), dates.end());
    // The seed is the code alone, so with the same standard library a security gets the same draws
    // in every run. They all come from one generator in a fixed order, so an added or moved draw
    // changes the bars that follow it.
    std::seed_seq seed(security.code.begin(), security.code.end());
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> move(-0.03, 0.03);
    std::uniform_real_distribution<double> reach(0, 0.015);
    std::uniform_int_distribution<int> lots(200, 20000);
    // Walked backwards from the previous close, so that the history meets today's quote.
    std::vector<double> closes(dates.size());
    // Without a previous close the walk ends at 10.
    double close = security.previousClose > 0 ? security.previousClose : 10.0;
    // The last bar closes at the previous close. A draw of 0.02 puts the bar before a close of 100
    // at 100 / 1.02, about 98.04, and the floor of 0.01 keeps the levels above zero.
    for (size_t i = closes.size(); i-- > 0;) {
        closes[i] = close;
        close = std::max(0.01, close / (1 + move(random)));
    }
    const auto onGrid = [&](double price) { return SecurityUniverse::onGrid(security.exchange, price); };
    const auto events = eventsOf(security.code, today);
    ByteWriter writer(dates.size() * 36);
    for (size_t i = 0; i < dates.size(); ++i) {
        // The events are undone first and the price is put on the exchange's grid last; the other
        // way round, the ratios and dividends would move it off the grid again.
        const auto traded = [&](double level) { return onGrid(unadjusted(events, dates[i], level)); };
        const double closePrice = traded(closes[i]);
        // The open lies within 0.75 % (0.03 / 4) of the previous close but is undone for this
        // bar's date. On the first bar after a split it is thus at the new level while the bar
        // before closed at the old one, which leaves the gap an unadjusted chart shows. The first
        // bar has no close before it, opens at its own close and makes no draw.
        const double open = traded(i == 0 ? closes[i] : closes[i - 1] * (1 + move(random) / 4));
        const double high = onGrid(std::max(open, closePrice) * (1 + reach(random)));
        const double low = onGrid(std::min(open, closePrice) * (1 - reach(random)));
        // A lot below 1 counts as 1, so the volume is at least 200 shares.
        const double share = static_cast<double>(lots(random)) * std::max(security.lot, 1);
        writer.writeInt32(dates[i]);
        writer.writeFloat(static_cast<float>(open));
        // Rounding to the grid may bring the high below the open or close, or the low above them,
        // so both are clamped again: low is never above, and high never below, either of the two.
        writer.writeFloat(static_cast<float>(std::max({high, open, closePrice})));
        writer.writeFloat(static_cast<float>(std::min({low, open, closePrice})));
        writer.writeFloat(static_cast<float>(closePrice));
        writer.writeDouble(share);
        writer.writeDouble(share * closePrice);
    }
    return writer.take();
}

bool DataRootWriter::writeHistory(const SecurityUniverse& universe, const fs::path& root, std::string* error,
                                  int32_t today) {
    // One date for both, so that every ex-rights event falls on a day the bars have.
    if (today == 0) today = MarketClock::today();
    for (const auto& security : universe.securities()) {
        // A security that has traded on no day has no day file.
        if (FuturesDesk::listsAfterToday(security) || security.firstDay) continue;
        if (!put(root / dayBarsPath(security), dayBars(universe, security, today), error)) return false;
    }
    return put(root / "Data/Base/power.dat.Zip", zip("power.dat", powerFile(universe, today)), error) &&
           put(root / "bin/hkstock.rcl", hongKongPowerFile(universe, today), error);
}

// Only weekends are stepped over, not holidays: one weekday before a Monday is the Friday, and a
// count of 0 gives today itself. walkDayBars steps over the same days, so a count from 1 to
// kHistoryDays lands on a bar's date.
int32_t DataRootWriter::weekdaysBefore(int32_t today, int count) {
    using namespace std::chrono;
    sys_days d = dayOf(today);
    for (int found = 0; found < count;) {
        d -= days(1);
        const weekday w{d};
        if (w != Saturday && w != Sunday) ++found;
    }
    return dateNumber(year_month_day{d});
}

// A Friday, Saturday or Sunday gives the following Monday; holidays are not looked at.
int32_t DataRootWriter::nextWeekday(int32_t today) {
    using namespace std::chrono;
    sys_days d = dayOf(today) + days(1);
    while (weekday{d} == Saturday || weekday{d} == Sunday)
        d += days(1);
    return dateNumber(year_month_day{d});
}

Bytes DataRootWriter::powerFile(const SecurityUniverse& universe, int32_t today) {
    fixtures::PowerFileWriter writer;
    for (const auto& event : kMainlandEvents) {
        const auto* security = universe.find(event.code);
        // An event of a security that the universe does not hold is left out of the file.
        if (!security) continue;
        const char letter = security->code.front();
        // stoul throws when the text does not start with a number, so the mainland table can only
        // take securities with a numeric bare code.
        const auto number = static_cast<uint32_t>(std::stoul(security->bareCode()));
        if (writer.entries.empty() || writer.entries.back().letter != letter ||
            writer.entries.back().number != number) {
            writer.entries.push_back({letter, number, {}, std::nullopt});
        }
        writer.entries.back().records.push_back({weekdaysBefore(today, event.weekdaysBack), event.give,
                                                 event.pei, event.peiPrice, event.profit});
    }
    // Oldest first, as the terminal lists them.
    for (auto& entry : writer.entries) {
        std::sort(entry.records.begin(), entry.records.end(),
                  [](const auto& a, const auto& b) { return a.date < b.date; });
    }
    return writer.bytes();
}

Bytes DataRootWriter::hongKongPowerFile(const SecurityUniverse& universe, int32_t today) {
    using Writer = fixtures::RclFileWriter;
    Writer writer;
    for (const auto& event : kHongKongEvents) {
        const auto* security = universe.find(event.code);
        if (!security) continue;
        if (writer.items.empty() || writer.items.back().code != security->bareCode()) {
            writer.items.push_back({security->bareCode(), {}, std::nullopt, std::nullopt});
        }
        Writer::Frame frame;
        // The frame refers to its item by position, so the items must keep their order from here
        // on; only the frames inside each item are sorted below.
        frame.itemindex = static_cast<uint16_t>(writer.items.size() - 1);
        frame.method = event.kind;
        frame.param1 = event.param1;
        frame.param2 = event.param2;
        frame.param3 = event.param3;
        frame.fromDate = kAdjustedSince;
        // The frame reaches up to and including the event's day, which matches the >= in
        // unadjusted. The two must change together, or the adjusted chart would show a jump at
        // that bar.
        frame.toDate = weekdaysBefore(today, event.weekdaysBack);
        frame.flags = kPricesOnly;
        writer.items.back().frames.push_back(frame);
    }
    for (auto& item : writer.items) {
        std::sort(item.frames.begin(), item.frames.end(),
                  [](const auto& a, const auto& b) { return a.toDate < b.toDate; });
        // Numbering follows the sort, so 0 is the oldest event: for E00700 the dividend gets 0,
        // the bonus 1 and the split 2. The 8-bit number has room for 256 frames per item.
        for (size_t i = 0; i < item.frames.size(); ++i) item.frames[i].seqNo = static_cast<uint8_t>(i);
    }
    return writer.bytes();
}

}  // namespace kq::localmarket
