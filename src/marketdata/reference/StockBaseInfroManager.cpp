/*
 * Turns reference files and the group-file snapshot into shared rows, keeps them with a code map
 * and a search index, and answers look-ups and typed searches from them. The static row builders
 * turn one source each into rows; the load appends their output in a fixed order, builds the index
 * over the finished list, swaps the result in under the exclusive lock and then hands the board
 * lists to the block manager. Row i and index entry i must describe the same security, because
 * searches collect positions from the index and read the rows by them. Searches and copies hold
 * the shared lock, while inserting and cleaning take the exclusive one.
 */
#include "marketdata/reference/StockBaseInfroManager.h"
#include "foundation/JsonNumber.h"

#include "foundation/AppSetting.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "foundation/OBCConvertor.h"
#include "foundation/Tools.h"
#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/tagQSO_BaseInfo_STRUCT.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/TWBaseInfo.h"
#include "platform/NestingLimit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <mutex>

namespace kq {

namespace {

using Board = BlockManager::Board;

// An unknown path gives nullopt just as the reader can, and the load treats that as a source to
// leave out, so one absent file does not stop the others.
std::optional<Bytes> readKind(DataFileKind kind) {
    const auto path = FileManager::getUnZipFilePathWithFileName(kind);
    return path ? ReferenceFile::readAll(*path) : std::nullopt;
}

// Text that does not decode becomes an empty string, so a bad name costs the row its name and not
// its place in the list.
std::string gbText(ByteView field) {
    return PackedRecord::fixedText(field, TextEncoding::GB18030).value_or("");
}

// Lets a code or name arrive as a JSON string or as a whole number: 600000 and "600000" both give
// the text 600000. Fractions, booleans, null and nested values give nullopt, and the caller then
// drops the entry.
std::optional<std::string> jsonText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // The unsigned test has to come first, since nlohmann's is_number_integer is also true for
    // unsigned values and would send those above the int64_t range through the signed conversion.
    if (value.is_number_unsigned()) {
        return std::to_string(JsonNumber::of<uint64_t>(value).value_or(0));
    }
    if (value.is_number_integer()) {
        return std::to_string(JsonNumber::of<int64_t>(value).value_or(0));
    }
    return std::nullopt;
}

}  // namespace

// The returned function holds a weak pointer, so installing it does not keep the master alive.
// Each call locks the pointer for its own duration, and an expired master or an unknown code both
// give nullopt.
std::function<std::optional<std::string>(std::string_view code)> StockBaseInfroManager::spreadTableCodeLookup(
    std::weak_ptr<const StockBaseInfroManager> master) {
    return [master = std::move(master)](std::string_view code) -> std::optional<std::string> {
        const auto strong = master.lock();
        const auto row = strong ? strong->searchStockByCode(code) : nullptr;
        return row ? std::optional<std::string>(row->spreadTableCode()) : std::nullopt;
    };
}

StockBaseInfroManager::Rows StockBaseInfroManager::hongKongRows(const CGroupFile& groupFile) {
    Rows rows;
    // The snapshot is held in a local for the whole loop, so the items are read from one
    // consistent list.
    const auto data = groupFile.snapshot();
    if (!data || !data->m_pItemBuf) {
        return rows;
    }
    const uint64_t lang = AppSetting::defaultSetting().lang();
    rows.reserve(data->m_pItemBuf->size());
    for (const auto& item : *data->m_pItemBuf) {
        auto row = std::make_shared<StockBaseInfor>();
        row->stockCode = item->stockCode();
        // English takes the item's English name, other languages its Chinese name, which is
        // converted to simplified characters for that one setting. An absent name leaves the row
        // with an empty one.
        if (lang == AppSetting::kLangEnglish) {
            row->stockName = item->englishName().value_or("");
        } else {
            row->stockName = item->chineseName().value_or("");
            if (lang == AppSetting::kLangSimplifiedChinese) {
                row->stockName = OBCConvertor::getInstance().t2s(row->stockName);
            }
        }
        // The mapped type is stored twice, as a byte and as a one-character string, from the same
        // value so that the two agree.
        const char type = ReportBase::Igp2KTH_SecurityType(item->securityType());
        row->cSecurityType = static_cast<uint8_t>(type);
        row->SecurityType = std::string(1, type);
        row->cSecuritySubType1 = item->securitySubType1();
        row->cSecuritySubType2 = item->securitySubType2();
        row->stockJP = item->pinYinSZM();
        // Copies bytes 188 to 191 of the raw item unchanged, so the item must be at least 192
        // bytes long.
        std::copy_n(item->getItem().begin() + 188, 4, row->m_szSpreadTableCode.begin());
        row->setMinuteTimeWithSession(item->sessions());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Walks fixed-size records behind a 64-byte header; a file shorter than the header plus one record
// gives no rows, and an incomplete record at the end is ignored. Codes are appended to the lists
// in `boards` without clearing them, which lets the load pass one map through several files.
StockBaseInfroManager::Rows StockBaseInfroManager::baseInfoRows(ByteView file, int64_t kind,
                                                                const EnglishNames* english,
                                                                std::map<Board, BlockLayer::Codes>& boards) {
    Rows rows;
    const uint64_t lang = AppSetting::defaultSetting().lang();
    const bool shanghai = kind == kDataFileSHBaseInfo;
    const bool shenzhen = kind == kDataFileSZBaseInfo;
    // A record ending exactly at the end of the file is taken: the files carry nothing behind their last one.
    for (size_t position = kBaseInfoHeaderSize; position + tagQSO_BaseInfo_STRUCT::kSize <= file.size();
         position += tagQSO_BaseInfo_STRUCT::kSize) {
        const auto record = *tagQSO_BaseInfo_STRUCT::fromBytes(file.subspan(position));
        auto row = std::make_shared<StockBaseInfor>();
        const auto code = PackedRecord::fixedText(record.StockCode, TextEncoding::UTF8);
        row->stockName = gbText(record.StockName);
        // The name decoded from the file stays in place unless the language asks for another. In
        // English a code without an entry in `english` keeps its original name, and a null
        // `english` or an undecodable code does the same.
        if (lang == AppSetting::kLangTraditionalChinese) {
            row->stockName = OBCConvertor::getInstance().s2t(row->stockName);
        } else if (lang == AppSetting::kLangEnglish && english && code) {
            if (const auto found = english->find(*code); found != english->end()) {
                row->stockName = found->second;
            }
        }
        row->sMarketType = static_cast<int16_t>(record.sMarketType);
        row->stockJP = PackedRecord::fixedText(record.szAlis, TextEncoding::UTF8).value_or("");
        row->SecurityType = PackedRecord::fixedText(record.szSecurityType, TextEncoding::UTF8).value_or("");
        row->cSecurityType = record.szSecurityType[0];
        // A row whose code does not decode is kept in the list with an empty code. It joins no
        // board here, and append later leaves it out of the code map.
        if (!code) {
            rows.push_back(std::move(row));
            continue;
        }
        row->stockCode = *code;
        const std::string& type = row->SecurityType;
        // The code without its market letter, for the number prefixes tested below: "A002001"
        // gives "002001". The empty check keeps substr(1) from throwing on an empty code.
        const std::string bare = code->empty() ? std::string() : code->substr(1);
        // The type decides the board together with the file kind, so a type A row from the
        // third-board or US file enters neither SHA nor SZA, though it still gets the lot of 100
        // here.
        if (type == "A") {
            if (shanghai) boards[Board::block_SHA].push_back(*code);
            if (shenzhen) boards[Board::block_SZA].push_back(*code);
            row->msgs = kLotStock;
        } else if (type == "B") {
            if (shanghai) boards[Board::block_SHB].push_back(*code);
            if (shenzhen) boards[Board::block_SZB].push_back(*code);
        } else if (type == "J") {
            if (shanghai) boards[Board::block_SHJ].push_back(*code);
            if (shenzhen) boards[Board::block_SZJ].push_back(*code);
        } else if (type == "Z") {
            if (shanghai || shenzhen) {
                boards[shanghai ? Board::block_SHZ : Board::block_SZZ].push_back(*code);
                row->msgs = kLotBond;
            }
        } else if (type == "I") {
            if (shanghai || shenzhen) boards[Board::block_HSI].push_back(*code);
        } else if (type == "W") {
            if (shanghai || shenzhen) boards[Board::block_HSW].push_back(*code);
        }
        // Every decoded code of this file kind goes to the list, whatever its type.
        if (kind == kDataFileSBBaseInfo) {
            boards[Board::block_N3B].push_back(*code);
        }
        // These tests look at the number and not at the type, and they add to the boards chosen
        // above. A type A "A300001" from the Shenzhen file lands in both SZA and CYB.
        if (shanghai || shenzhen) {
            if (bare.starts_with("002")) {
                boards[Board::block_MSB].push_back(*code);
            } else if (bare.starts_with("300")) {
                boards[Board::block_CYB].push_back(*code);
            }
        }
        // Must stay behind the type branches: a US type A row was given a lot of 100 there, and
        // this replaces it with 1.
        if (kind == kDataFileUSBaseInfo && type == "A") {
            row->msgs = kLotUS;
            boards[Board::block_US].push_back(*code);
        }
        if (code->starts_with("B688")) {
            boards[Board::block_KCB].push_back(*code);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Records are 141 bytes: 11 for the code, 32 for the name, 20 for ClassName and 78 for GroupName.
// With the 64-byte header, a 300-byte file gives one row from bytes 64 to 204; the next record
// would end at 346, so the remaining bytes are ignored.
StockBaseInfroManager::Rows StockBaseInfroManager::blockIndexRows(ByteView file) {
    Rows rows;
    const bool traditional = AppSetting::defaultSetting().lang() == AppSetting::kLangTraditionalChinese;
    for (size_t position = kBaseInfoHeaderSize; position + kBlockIndexRecordSize <= file.size();
         position += kBlockIndexRecordSize) {
        const ByteView record = file.subspan(position, kBlockIndexRecordSize);
        const auto code = PackedRecord::fixedText(record.first(11), TextEncoding::UTF8);
        // Unlike the base-information records, a record here whose code does not decode is dropped
        // altogether.
        if (!code) {
            continue;
        }
        auto row = std::make_shared<StockBaseInfor>();
        row->stockCode = *code;
        row->stockName = gbText(record.subspan(11, 32));
        if (traditional) {
            row->stockName = OBCConvertor::getInstance().s2t(row->stockName);
        }
        row->ClassName = std::make_shared<const std::string>(gbText(record.subspan(43, 20)));
        row->GroupName = std::make_shared<const std::string>(gbText(record.subspan(63, 78)));
        rows.push_back(std::move(row));
    }
    return rows;
}

StockBaseInfroManager::EnglishNames StockBaseInfroManager::mainlandEnglishNames(std::string_view json) {
    EnglishNames names;
    // The nesting check runs on the raw text, before the parser builds anything from it.
    if (!NestingLimit::jsonWithin(json)) {
        return names;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value instead of
    // throwing. The type and key tests that follow are needed because operator[] on a const
    // document must not be given an absent key.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("list") ||
        !document["list"].is_array()) {
        return names;
    }
    for (const auto& entry : document["list"]) {
        if (!entry.is_object() || !entry.contains("zqdm") || !entry.contains("ywmc")) {
            continue;
        }
        const auto code = jsonText(entry["zqdm"]);
        const auto name = jsonText(entry["ywmc"]);
        if (code && name) {
            // A code listed twice keeps its last name.
            names[*code] = *name;
        }
    }
    return names;
}

StockBaseInfroManager::EnglishNames StockBaseInfroManager::usEnglishNames(std::string_view text) {
    EnglishNames names;
    // For "ABC,Some Name,1" the commas are at 3 and 13, so the name is the 9 characters from 4 on
    // and the key is "NABC". Without a second comma the name runs to the end of the line, and a
    // line without any comma is passed over.
    for (const auto& line : ReferenceFile::split(text, "\n")) {
        const size_t comma = line.find(',');
        if (comma == std::string::npos) {
            continue;
        }
        const size_t second = line.find(',', comma + 1);
        names["N" + line.substr(0, comma)] =
            line.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1);
    }
    return names;
}

// The map and the list share one row object. A repeated code replaces the map entry, yet the
// earlier row stays in the list, so the list can be longer than the map and the order of the load
// decides which row a look-up finds.
void StockBaseInfroManager::append(Rows& rows, CodeMap& map, Rows source) {
    for (auto& row : source) {
        if (!row->stockCode.empty()) {
            // The last row stored under a code wins.
            map.insert_or_assign(row->stockCode, row);
        }
        rows.push_back(std::move(row));
    }
}

// Everything is read, converted and indexed in locals before the lock is taken, so searches go on
// against the old tables during the slow part. A source that cannot be read adds no rows, and the
// load continues with the next one.
void StockBaseInfroManager::loadStockBaseInfoToMemory(const CGroupFile& groupFile, BlockManager& blocks,
                                                      TWBaseInfo* taiwan) {
    Rows rows;
    CodeMap map;
    map.reserve(128);
    std::map<Board, BlockLayer::Codes> boards;
    append(rows, map, hongKongRows(groupFile));

    // An unreadable file gives an empty map and not a null pointer, so the maps can be handed out
    // and searched without a null check.
    const auto readEnglish = [](DataFileKind kind) {
        const auto bytes = readKind(kind);
        return std::make_shared<const EnglishNames>(bytes ? mainlandEnglishNames(asText(*bytes))
                                                          : EnglishNames{});
    };
    const auto sh = readEnglish(kDataFileSHCodeTableJson);
    const auto sz = readEnglish(kDataFileSZCodeTableJson);
    for (const DataFileKind kind : {kDataFileSHBaseInfo, kDataFileSZBaseInfo, kDataFileSBBaseInfo}) {
        if (const auto bytes = readKind(kind)) {
            // The third-board file has no English names here, and the null pointer makes
            // baseInfoRows keep the names from the file.
            const EnglishNames* english = kind == kDataFileSHBaseInfo   ? sh.get()
                                          : kind == kDataFileSZBaseInfo ? sz.get()
                                                                        : nullptr;
            append(rows, map, baseInfoRows(*bytes, kind, english, boards));
        }
    }
    const auto usBytes = readKind(kDataFileBatsCode);
    std::optional<std::string> usText;
    if (usBytes) {
        usText = TextCodec::decode(*usBytes, TextEncoding::UTF8);
    }
    const auto us = std::make_shared<const EnglishNames>(usText ? usEnglishNames(*usText) : EnglishNames{});
    if (const auto bytes = readKind(kDataFileUSBaseInfo)) {
        append(rows, map, baseInfoRows(*bytes, kDataFileUSBaseInfo, us.get(), boards));
    }
    if (taiwan) {
        taiwan->loadTWStockBaseInfoToMemoryMap();
        // Taken after the Taiwan load has run. The pointers are copied into a new list, because
        // append moves out of the list it is given.
        const auto twRows = taiwan->m_cArrayCode();
        append(rows, map, Rows(twRows->begin(), twRows->end()));
    }
    if (const auto bytes = readKind(kDataFileBlockIndex)) {
        append(rows, map, blockIndexRows(*bytes));
    }

    // The combined lists: Shenzhen first, then Shanghai.
    const auto combine = [&](Board into, Board first, Board second) {
        // The reference stays valid although boards[first] may add a key, as std::map does not
        // move its elements on insertion. With SZA holding A000001 and SHA holding B600000, HSA
        // becomes A000001, B600000. This has to happen before the lists are moved out to `blocks`
        // below.
        auto& list = boards[into];
        list.insert(list.end(), boards[first].begin(), boards[first].end());
        list.insert(list.end(), boards[second].begin(), boards[second].end());
    };
    combine(Board::block_HSA, Board::block_SZA, Board::block_SHA);
    combine(Board::block_HSB, Board::block_SZB, Board::block_SHB);
    combine(Board::block_HSJ, Board::block_SZJ, Board::block_SHJ);

    // Built once all sources are appended and in list order, which gives each row the same
    // position in the index as in the list.
    SearchIndex index;
    index.entries.reserve(rows.size());
    for (const auto& row : rows) {
        index.add(*row);
    }
    {
        // Swapping keeps the exclusive section short: the old tables end up in the locals and are
        // freed when the function returns, after the lock is released.
        std::unique_lock lock(m_mutex);
        m_rows.swap(rows);
        m_map.swap(map);
        std::swap(m_index, index);
        m_sh = sh;
        m_sz = sz;
        m_us = us;
    }
    // Every list this load fills is replaced whole, so a reload never lists a code twice.
    for (const Board board :
         {Board::block_HSA, Board::block_HSB, Board::block_HSI, Board::block_HSJ, Board::block_HSW,
          Board::block_MSB, Board::block_CYB, Board::block_N3B, Board::block_SHA, Board::block_SHB,
          Board::block_SHJ, Board::block_SHZ, Board::block_SZA, Board::block_SZB, Board::block_SZJ,
          Board::block_SZZ, Board::block_KCB, Board::block_US}) {
        // Runs after m_mutex is released, so the block manager is called without the master
        // locked. A board that received no codes is set to an empty list, which clears what an
        // earlier load left there.
        blocks.setBoardList(board, std::move(boards[board]));
    }
}

StockBaseInfroManager::Row StockBaseInfroManager::searchStockByCode(std::string_view code) const {
    if (code.empty()) {
        return nullptr;
    }
    // The pointer is copied under the lock, so the caller's row stays valid after a reload or
    // clean has replaced the tables.
    std::shared_lock lock(m_mutex);
    const auto found = m_map.find(code);
    return found == m_map.end() ? nullptr : found->second;
}

void StockBaseInfroManager::insertStockBaseInfo(Row row) {
    if (!row || row->stockCode.empty()) {
        return;
    }
    // The check and the insertion share one exclusive lock, so two threads cannot both add the
    // same code. The existing row wins here, the reverse of append during a load.
    std::unique_lock lock(m_mutex);
    if (m_map.contains(std::string_view(row->stockCode))) {
        return;
    }
    // The map, the index and the list must grow together, or later positions would point at the
    // wrong row. The list comes last because it moves `row` away.
    m_map.emplace(row->stockCode, row);
    m_index.add(*row);
    m_rows.push_back(std::move(row));
}

// The locals are declared before the lock, so they are destroyed after it, and the old tables are
// freed without blocking readers. The name maps are replaced by empty ones and not reset, which
// keeps their getters from returning null.
void StockBaseInfroManager::clean() {
    Rows rows;
    CodeMap map;
    SearchIndex index;
    std::unique_lock lock(m_mutex);
    m_rows.swap(rows);
    m_map.swap(map);
    std::swap(m_index, index);
    m_sh = std::make_shared<const EnglishNames>();
    m_sz = std::make_shared<const EnglishNames>();
    m_us = std::make_shared<const EnglishNames>();
}

// Copies the pointers and not the rows, so a caller can walk the result without a lock while a
// reload goes on.
StockBaseInfroManager::Rows StockBaseInfroManager::stockBaseInforArray() const {
    std::shared_lock lock(m_mutex);
    return m_rows;
}

size_t StockBaseInfroManager::count() const {
    std::shared_lock lock(m_mutex);
    return m_rows.size();
}

// The map is const and a reload installs a new one, so a caller may go on reading the one it got.
std::shared_ptr<const StockBaseInfroManager::EnglishNames> StockBaseInfroManager::shStockCodeMap() const {
    std::shared_lock lock(m_mutex);
    return m_sh;
}

std::shared_ptr<const StockBaseInfroManager::EnglishNames> StockBaseInfroManager::szStockCodeMap() const {
    std::shared_lock lock(m_mutex);
    return m_sz;
}

std::shared_ptr<const StockBaseInfroManager::EnglishNames> StockBaseInfroManager::usEngCodeMap() const {
    std::shared_lock lock(m_mutex);
    return m_us;
}

// --- Search

namespace {

// The order is the order of the search results, and the values are used as indices: group g owns
// lists 2g for stocks and 2g + 1 for other types. SearchIndex::kMarketLists has to be 2 *
// (kGroupCount + 1), now 12, as its last pair covers all groups.
enum SearchGroup { kGroupHK, kGroupMainland, kGroupUS, kGroupTW, kGroupOther, kGroupCount };

SearchGroup groupOf(std::string_view code) {
    switch (code.empty() ? '\0' : code.front()) {
    case 'E':
        return kGroupHK;
    case 'A':
    case 'B':
    case 'C':
        return kGroupMainland;
    case 'N':
        return kGroupUS;
    case 'W':
        return kGroupTW;
    default:
        return kGroupOther;
    }
}

// An empty field matches nothing, not even an empty key.
bool fieldContains(std::string_view field, std::string_view key) {
    return !field.empty() && field.find(key) != std::string::npos;
}

// Ten lists of row positions, a stock list and an other-types list per group, joined in group order.
// Positions rather than rows, so that each result row is copied once.
class SearchResult {
public:
    void add(uint32_t index, bool stock, SearchGroup group) {
        // US stocks, for example, go to list 4 and other mainland types to list 3.
        m_lists[2 * group + (stock ? 0 : 1)].push_back(index);
    }
    void addAll(const std::vector<uint32_t>& indices, bool stock, SearchGroup group) {
        auto& list = m_lists[2 * group + (stock ? 0 : 1)];
        list.insert(list.end(), indices.begin(), indices.end());
    }
    void addFrontOfUSStocks(uint32_t index) { m_usFront.push_back(index); }

    // The first `built` rows in group order among those `keep` accepts, and how many it accepts.
    StockBaseInfroManager::KeyHits joined(const StockBaseInfroManager::Rows& rows, size_t built,
                                          const std::function<bool(std::string_view)>& keep) const {
        StockBaseInfroManager::KeyHits hits;
        // Without a filter the total is just the sum of the list sizes, so the loop below can stop
        // once the page is full. With a filter each position has to be tested to be counted.
        if (!keep) {
            for (const auto& list : m_lists) {
                hits.count += list.size();
            }
            hits.count += m_usFront.size();
        }
        // `built` may be the largest size_t, when the full answer is wanted, so the reservation is
        // capped by the number of rows that can come back.
        hits.rows.reserve(std::min(built, keep ? rows.size() : hits.count));
        const auto put = [&](uint32_t index) {
            if (keep) {
                // Runs while the calling search still holds m_mutex shared, so `keep` must not
                // call back into the master.
                if (!keep(rows[index]->stockCode)) {
                    return;
                }
                ++hits.count;
            }
            if (hits.rows.size() < built) {
                hits.rows.push_back(rows[index]);
            }
        };
        for (size_t i = 0; i < m_lists.size(); ++i) {
            if (!keep && hits.rows.size() >= built) {
                break;
            }
            if (i == 2 * kGroupUS) {
                // Each full ticker goes to the front of the US stocks, the latest first.
                for (auto it = m_usFront.rbegin(); it != m_usFront.rend(); ++it) {
                    put(*it);
                }
            }
            for (const uint32_t index : m_lists[i]) {
                put(index);
            }
        }
        return hits;
    }

private:
    std::array<std::vector<uint32_t>, 2 * kGroupCount> m_lists;
    std::vector<uint32_t> m_usFront;
};

// The code points of `text` beyond ASCII, in order, repeats kept; a byte that starts no well-formed UTF-8
// sequence is passed over.
std::vector<char32_t> nonAsciiCharactersOf(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const auto character = Tools::firstCodePoint(text.substr(i), &length);
        if (character && *character >= 0x80) {
            out.push_back(*character);
        }
        i += character ? length : 1;
    }
    return out;
}

}  // namespace

void StockBaseInfroManager::SearchIndex::add(const StockBaseInfor& row) {
    // Stores offsets and not pointers, since `text` may move when it grows. For a first row with
    // code "E00001" and initials "AB", the code is at 0 with length 6, the initials at 6 with
    // length 2 and the name starts at 8.
    const auto put = [this](const std::string& field, uint32_t& offset, uint32_t& length) {
        offset = static_cast<uint32_t>(text.size());
        length = static_cast<uint32_t>(field.size());
        text.append(field);
    };
    SearchEntry entry;
    put(row.stockCode, entry.code, entry.codeLength);
    put(row.stockJP, entry.initials, entry.initialsLength);
    put(row.stockName, entry.name, entry.nameLength);
    const auto position = static_cast<uint32_t>(entries.size());
    entries.push_back(entry);
    // The entry is stored before this return so that positions stay in step with the rows. Being
    // in none of the lists below is what keeps these rows out of the searches that use them.
    if (row.stockCode.starts_with('I')) {
        return;
    }
    const size_t kind = ReportBase::isStock(row.SecurityType) ? 0 : 1;
    byMarket[2 * groupOf(row.stockCode) + kind].push_back(position);
    byMarket[kMarketLists - 2 + kind].push_back(position);
    // The search's rules for a one-character key: a digit is looked for in the code only.
    std::array<bool, 128> holds{};
    for (const std::string* field : {&row.stockCode, &row.stockJP, &row.stockName}) {
        for (const char c : *field) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < holds.size() && (field == &row.stockCode || byte < '0' || byte > '9')) {
                holds[byte] = true;
            }
        }
    }
    // Marking first and adding afterwards puts a row into each character's list once, however
    // often it holds the character; a double entry would return the row twice.
    for (size_t byte = 0; byte < holds.size(); ++byte) {
        if (holds[byte]) {
            byCharacter[byte].push_back(position);
        }
    }
    std::vector<char32_t> characters = nonAsciiCharactersOf(row.stockName);
    // Sorted and made unique for the same reason, so a name with a repeated character is listed
    // once under it.
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    for (const char32_t character : characters) {
        byNameCharacter[character].push_back(position);
    }
}

// Accepts optional white space, one optional sign, at least one digit and optional white space: "
// +12 " passes, while "+", "12a" and the empty text do not. The casts matter because isspace is
// undefined for negative char values.
bool StockBaseInfroManager::isPureInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    if (i == digits) {
        return false;
    }
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return i == text.size();
}

// Reads the first byte alone, so any character of three UTF-8 bytes passes, kana and full-width
// forms included, and the rest of the text may be anything.
bool StockBaseInfroManager::isChineseCharactersWith(std::string_view text) {
    // A UTF-16 unit of three UTF-8 bytes: a lead byte 1110xxxx.
    return !text.empty() && (static_cast<uint8_t>(text.front()) & 0xF0) == 0xE0;
}

// The largest page size and an empty filter make the paged search return its complete answer.
StockBaseInfroManager::Rows StockBaseInfroManager::searchStockByKey(std::string_view key) const {
    return searchStockByKey(key, std::numeric_limits<size_t>::max(), {}).rows;
}

StockBaseInfroManager::KeyHits StockBaseInfroManager::searchStockByKey(
    std::string_view typed, size_t built, const std::function<bool(std::string_view code)>& keep) const {
    // Lives to the end of the function because `typed`, `key` and `suffix` are views into it after
    // a conversion.
    std::string converted;
    if (AppSetting::defaultSetting().lang() == AppSetting::kLangTraditionalChinese) {
        converted = OBCConvertor::getInstance().s2t(typed);
        typed = converted;
    }
    // "700.HK" gives key "700" and suffix "HK". In "700." nothing follows the dot, so it is
    // searched as plain "700". "700.HK.X" counts as dotted with suffix "HK.X", which names no
    // market and returns nothing.
    const size_t dot = typed.find('.');
    std::string_view key = typed.substr(0, dot);
    std::string_view suffix;
    bool dotted = false;
    if (dot != std::string_view::npos) {
        const std::string_view rest = typed.substr(dot + 1);
        dotted = !rest.substr(0, rest.find('.')).empty();
        suffix = rest;
    }
    SearchResult result;
    if (dotted) {
        // The suffix is compared exactly, in upper case. Short forms may name two markets: "H"
        // lists Hong Kong and mainland, "S" mainland and US.
        const bool hk = suffix == "HK" || suffix == "H" || suffix == "K";
        const bool mainland =
            suffix == "SH" || suffix == "H" || suffix == "S" || suffix == "Z" || suffix == "SZ";
        const bool tw = suffix == "TW" || suffix == "T";
        const bool us = suffix == "US" || suffix == "U" || suffix == "S";
        if (!hk && !mainland && !tw && !us) {
            return {};
        }
        std::shared_lock lock(m_mutex);
        const auto& lists = m_index.byMarket;
        const auto addGroup = [&](SearchGroup from, SearchGroup into) {
            result.addAll(lists[2 * from], true, into);
            result.addAll(lists[2 * from + 1], false, into);
        };
        if (hk) {
            addGroup(kGroupHK, kGroupHK);
        }
        if (mainland) {
            addGroup(kGroupMainland, kGroupMainland);
        }
        if (tw) {
            // Every market's rows, in row order, go to the Taiwan group.
            result.addAll(lists[SearchIndex::kMarketLists - 2], true, kGroupTW);
            result.addAll(lists[SearchIndex::kMarketLists - 1], false, kGroupTW);
        }
        if (us) {
            // The full ticker goes to the front of the US stocks; every other US row keeps its place.
            for (size_t kind = 0; kind < 2; ++kind) {
                for (const uint32_t index : lists[2 * kGroupUS + kind]) {
                    const SearchEntry& entry = m_index.entries[index];
                    const std::string_view code = m_index.field(entry.code, entry.codeLength);
                    // For key "ABC" the code "NABC" fits: 4 characters against 3 + 1, and the same
                    // text behind the market letter. The length test comes first and also
                    // guarantees that substr(1) is in range.
                    if (code.size() == key.size() + 1 && code.substr(1) == key) {
                        result.addFrontOfUSStocks(index);
                    } else {
                        result.add(index, kind == 0, kGroupUS);
                    }
                }
            }
        }
        return result.joined(m_rows, built, keep);
    }
    // Reached by an empty input and by one such as ".", where nothing is left on either side of
    // the dot.
    if (key.empty()) {
        return {};
    }
    // The key's kind decides which fields are read, and digits are tested first. A key that mixes
    // digits and letters is neither kind and is looked for in initials, codes and names.
    const bool digits = isPureInt(key);
    const bool chinese = !digits && isChineseCharactersWith(key);
    std::shared_lock lock(m_mutex);
    const auto take = [&](size_t i, std::string_view code) {
        const auto index = static_cast<uint32_t>(i);
        const SearchGroup group = groupOf(code);
        // A letter key equal to a whole US ticker puts that row ahead of the other US stocks,
        // whatever its type; pure digits and Chinese keys do not get this.
        if (!digits && !chinese && group == kGroupUS && code.size() == key.size() + 1 &&
            code.substr(1) == key) {
            result.addFrontOfUSStocks(index);
        } else {
            result.add(index, ReportBase::isStock(m_rows[i]->SecurityType), group);
        }
    };
    const auto matches = [&](const SearchEntry& entry, std::string_view code) {
        if (digits) {
            return fieldContains(code, key);
        }
        if (chinese) {
            return fieldContains(m_index.field(entry.name, entry.nameLength), key);
        }
        return fieldContains(m_index.field(entry.initials, entry.initialsLength), key) ||
               fieldContains(code, key) || fieldContains(m_index.field(entry.name, entry.nameLength), key);
    };
    // Every match holds each character of the key where the key is looked for, so the rows of its rarest
    // indexed character are all that need reading. A digit is indexed in codes only, so it narrows a key that
    // is looked for in codes only.
    const std::vector<uint32_t>* candidates = nullptr;
    if (chinese) {
        // A name holding the key holds each of its characters: a character no name holds answers nothing.
        static const std::vector<uint32_t> kNone;
        for (const char32_t character : nonAsciiCharactersOf(key)) {
            const auto found = m_index.byNameCharacter.find(character);
            const std::vector<uint32_t>* rows =
                found == m_index.byNameCharacter.end() ? &kNone : &found->second;
            if (!candidates || rows->size() < candidates->size()) {
                candidates = rows;
            }
        }
    } else {
        for (const char c : key) {
            const auto byte = static_cast<unsigned char>(c);
            const bool digit = byte >= '0' && byte <= '9';
            // For "AB1" the lists of A and B are compared and the shorter is read. The 1 is
            // skipped, as its list would miss a row that has the 1 in its name or initials.
            if (byte < m_index.byCharacter.size() && (digits ? digit : !digit) &&
                (!candidates || m_index.byCharacter[byte].size() < candidates->size())) {
                candidates = &m_index.byCharacter[byte];
            }
        }
    }
    if (candidates) {
        for (const uint32_t i : *candidates) {
            const SearchEntry& entry = m_index.entries[i];
            const std::string_view code = m_index.field(entry.code, entry.codeLength);
            // A one-byte key needs no check, since its list was built by the same field rules as
            // `matches`. Longer keys do, because the list proves just one of their characters.
            if (key.size() == 1 || matches(entry, code)) {
                take(i, code);
            }
        }
        return result.joined(m_rows, built, keep);
    }
    for (size_t i = 0; i < m_index.entries.size(); ++i) {
        const SearchEntry& entry = m_index.entries[i];
        const std::string_view code = m_index.field(entry.code, entry.codeLength);
        if (!code.starts_with('I') && matches(entry, code)) {
            take(i, code);
        }
    }
    return result.joined(m_rows, built, keep);
}

StockBaseInfroManager::Rows StockBaseInfroManager::searchStockByKey(std::string_view key,
                                                                    uint64_t marketType) const {
    constexpr uint64_t kAustralia = 5;
    constexpr uint64_t kSingapore = 6;
    if (marketType == kAustralia || marketType == kSingapore) {
        return {};
    }
    // The full answer is built first and then filtered, which keeps the order of the groups.
    // Upper-casing makes "abc" find codes and initials stored in capitals and lets a suffix such
    // as ".hk" be recognised.
    Rows rows = searchStockByKey(INIParser::upperCased(key));
    // The market is judged by the first letter of the code alone. Codes starting with C sort with
    // the mainland group in a search, but market 0 keeps just A and B.
    const auto keep = [marketType](const std::string& code) {
        switch (marketType) {
        case 0:
            return code.starts_with('A') || code.starts_with('B');
        case 1:
            return code.starts_with('A');
        case 2:
            return code.starts_with('B');
        case 3:
            return code.starts_with('E');
        case 4:
            return code.starts_with('N');
        default:
            return true;
        }
    };
    std::erase_if(rows, [&](const Row& row) { return !keep(row->stockCode); });
    return rows;
}

}  // namespace kq
