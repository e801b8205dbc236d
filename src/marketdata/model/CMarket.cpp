/*
 * Builds and serves the stocks of one market. LoadData picks the sources by the market letter; its
 * loaders turn file records or table rows into base information and file one stock per code in
 * both the map and the list. The ex-rights loaders run after that, because they look stocks up by
 * code and drop what they cannot place. Lookups share a reader-writer lock on the stocks, while
 * the day and clock have a mutex of their own, and no function here locks both itself.
 */
#include "marketdata/model/CMarket.h"

#include "foundation/AppSetting.h"
#include "foundation/DataFileKind.h"
#include "foundation/DateUtils.h"
#include "foundation/FileManager.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"
#include "marketdata/model/records/tagQSO_BaseInfo_STRUCT.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CFundamental.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/CHKClassifyExt.h"
#include "marketdata/reference/CItem.h"
#include "marketdata/reference/CRCLFile.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace kq {

std::shared_ptr<CMarket> CMarket::initWithMarketType(char marketType, std::string dataPath,
                                                     std::string marketName) {
    // The market has to live in a shared pointer: every stock made here receives weak_from_this(),
    // which would be empty for a market owned in another way. The constructor is public so that
    // make_shared can call it, and the private Passkey keeps other code from doing so.
    return std::make_shared<CMarket>(Passkey{}, marketType, std::move(dataPath), std::move(marketName));
}

CMarket::CMarket(Passkey, char marketType, std::string dataPath, std::string marketName)
    : m_marketType(marketType),
      m_dataPath(std::move(dataPath)),
      m_marketName(std::move(marketName)),
      m_darkPool(std::make_shared<KQDarkPool>()) {
    m_stockArray.reserve(kInitialStockCapacity);
}

std::shared_ptr<CStock> CMarket::findStockWithStockCode(std::string_view code) const {
    const std::shared_lock lock(m_stockMutex);
    return findStockLocked(code);
}

// Takes no lock itself, so that stockForCode and addToStockCopyFromStock can search while they
// hold the exclusive lock. The mutex is not recursive, and calling findStockWithStockCode there
// would lock it twice.
std::shared_ptr<CStock> CMarket::findStockLocked(std::string_view code) const {
    const auto found = m_stockMap.find(code);
    return found == m_stockMap.end() ? nullptr : found->second;
}

// The map is copied under the lock, so the caller can walk it while stocks are added. The stocks
// in it are shared with the market, not copied.
CMarket::StockMap CMarket::stockMap() const {
    const std::shared_lock lock(m_stockMutex);
    return m_stockMap;
}

CMarket::StockArray CMarket::stockArray() const {
    const std::shared_lock lock(m_stockMutex);
    return m_stockArray;
}

bool CMarket::setToday(int32_t day) {
    const std::lock_guard lock(m_dayMutex);
    return advanceDayLocked(day);
}

bool CMarket::setToday(int32_t day, int32_t time) {
    // Clock and day move together, so that no other stock's update falls between the two.
    const std::lock_guard lock(m_dayMutex);
    // Must run before the day is advanced, since it compares with the old day. With day 5 and
    // clock 1600, data of day 5 at 930 leaves 1600, while data of day 6 at 930 sets the clock back
    // to 930.
    m_time = m_date >= day ? std::max(m_time, time) : time;
    return advanceDayLocked(day);
}

bool CMarket::advanceDayLocked(int32_t day) {
    // The first day a market gets is stored but not reported as new. From 0 to 5 the answer is
    // false, from 5 to 6 it is true, and from 6 to 5 it is false and the day stays 6.
    const bool newDay = m_date != 0 && day != 0 && m_date < day;
    if (day > m_date) {
        m_date = day;
    }
    return newDay;
}

int32_t CMarket::date() const {
    const std::lock_guard lock(m_dayMutex);
    return m_date;
}

void CMarket::setDate(int32_t date) {
    const std::lock_guard lock(m_dayMutex);
    // Unlike setToday this assigns the day as given, so it can move it back or to 0; after 0 the
    // next setToday counts as a first day and answers false.
    m_date = date;
}

int32_t CMarket::time() const {
    const std::lock_guard lock(m_dayMutex);
    return m_time;
}

void CMarket::setTime(int32_t time) {
    const std::lock_guard lock(m_dayMutex);
    m_time = time;
}

std::shared_ptr<CStock> CMarket::stockForCode(const std::string& code) {
    // One exclusive lock covers both the search and the insertion. With a lock for each, two
    // threads could both miss the code and file two stocks, leaving the list with one that the map
    // does not have.
    const std::unique_lock lock(m_stockMutex);
    if (auto existing = findStockLocked(code)) {
        return existing;
    }
    // The new stock holds no base information from a file yet; the loaders set it on the stock
    // this returns.
    auto stock = CStock::create(weak_from_this());
    m_stockMap.emplace(code, stock);
    m_stockArray.push_back(stock);
    return stock;
}

void CMarket::addToStockCopyFromStock(const std::string& code, const std::shared_ptr<CStock>& source) {
    if (!source) {
        return;
    }
    // The copy's base information is made whole and then swapped in: every frame on the receive queues reads
    // the code of the stock it finds, so none may see a half-written one.
    const auto sourceInfo = source->baseInfo();
    auto info = std::make_shared<ItemBaseInfo>();
    info->setValueWithTBaseInfo(sourceInfo->baseInfo());
    info->setMsgs(sourceInfo->msgs());
    // Set after the source's record is taken over, so that the copy carries its own code and not
    // the source's.
    info->setItemcode(code);
    std::shared_ptr<CStock> existing;
    {
        const std::unique_lock lock(m_stockMutex);
        existing = findStockLocked(code);
        if (!existing) {
            auto stock = CStock::create(weak_from_this());
            // The information goes in before the stock is filed, so a thread that finds the copy
            // also finds its base information.
            stock->setBaseInfo(std::move(info));
            m_stockMap.emplace(code, stock);
            m_stockArray.push_back(std::move(stock));
            return;
        }
    }
    // Reached only when the code was there already, and after the stock lock has been released.
    // The stock object stays the same, so screens and queues that hold it get the new information
    // without another lookup.
    existing->setBaseInfo(std::move(info));
}

void CMarket::loadDarkPool(StockBaseInfroManager& master) {
    if (m_marketType != 'E') {
        return;
    }
    m_darkPool->readData();
    const int32_t marketDate = date();
    // A market that has received no data yet has day 0, and the calendar day stands in for it.
    const int32_t day = marketDate != 0 ? marketDate : DateUtils::today();
    // A file of another day ends the work before any copy is made.
    if (m_darkPool->date() != day) {
        return;
    }
    const auto items = m_darkPool->itemArray();
    const auto venues = m_darkPool->marketArray();
    if (!items || !venues) {
        return;
    }
    for (const std::string& code : *items) {
        const auto source = findStockWithStockCode(code);
        // Only securities loaded before can be copied, so the base information has to be read
        // first. The empty code must be ruled out as well, because substr(1) below throws on an
        // empty string.
        if (!source || code.empty()) {
            continue;
        }
        const auto row = master.searchStockByCode(code);
        for (const KQDarkPoolMarket& venue : *venues) {
            // The venue code goes in after the market letter, so the copy still starts with the
            // letter of its market: E00001 on a venue with code P becomes EP00001.
            const std::string copyCode = code.substr(0, 1) + venue.code + code.substr(1);
            addToStockCopyFromStock(copyCode, source);
            if (row) {
                // The master's row is shared, so it is duplicated before its code changes; writing
                // to it directly would rename the source security. Without a source row the copy
                // still exists as a stock, just with no master row.
                auto copyRow = std::make_shared<StockBaseInfor>(*row);
                copyRow->stockCode = copyCode;
                master.insertStockBaseInfo(std::move(copyRow));
            }
        }
    }
}

void CMarket::removeAllData() {
    const std::unique_lock lock(m_stockMutex);
    // This gives up the market's own references; a stock that other code still holds lives on
    // until that is let go.
    m_stockMap.clear();
    m_stockArray.clear();
}

namespace {

// Lot sizes handed to the stock where the file's record brings none: 100 for type A, 1000 for type
// Z and 1 for the US market.
constexpr int32_t kStockLot = 100;
constexpr int32_t kBondLot = 1000;
constexpr int32_t kUSLot = 1;
constexpr uint16_t kFuturesVenue = 4;
// The code field of a futures record is 11 bytes long and the name follows right behind it, hence
// the same number for the name's offset.
constexpr size_t kGFCodeSize = 11;
constexpr size_t kGFCodeUsed = 9;
constexpr size_t kGFNameOffset = 11;
constexpr size_t kRecordNameBytes = 30;
// Places in the group file's item record.
constexpr size_t kItemEnglishNameOffset = 18;
constexpr size_t kItemChineseNameOffset = 50;
constexpr size_t kItemSessionsOffset = 145;

// Bytes of `field` up to its first zero byte.
std::string fieldText(ByteView field) {
    // A field with no zero byte is taken whole, so the result is never longer than the field.
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return std::string(field.begin(), end);
}

// The security master's name of `code` in place of the file's, GB 18030 in at most 30 bytes and cut on a
// character boundary; the file's name stays when the master lacks the security.
void replaceName(tagQSO_BaseInfo_STRUCT& record, const std::string& code,
                 const StockBaseInfroManager& master) {
    const auto row = master.searchStockByCode(code);
    if (!row) {
        return;
    }
    const auto name = TextCodec::encodeFitting(row->stockName, TextEncoding::GB18030, kRecordNameBytes);
    // A name that cannot be encoded leaves the file's name in place, just like a missing row.
    if (!name) {
        return;
    }
    // Cleared first, because a shorter name would otherwise be followed by the rest of the old
    // one.
    record.StockName.fill(0);
    std::copy(name->begin(), name->end(), record.StockName.begin());
}

}  // namespace

bool CMarket::LoadData(const CGroupFile& groupFile, const ReferenceTables& tables) {
    switch (m_marketType) {
    case 'N': {
        const bool loaded = loadNYBaseInfo(*tables.securities);
        if (loaded) {
            // Ex-rights entries are matched against stocks already held, so this has to follow the
            // securities.
            loadUSPowerDataFromFile();
        }
        return loaded;
    }
    case 'W':
        return loadTWBaseInfo(*tables.blockTree);
    default: {
        const bool loaded = loadBaseInfo(groupFile, tables);
        if (loaded) {
            // Called for every letter that ends up here, but it returns at once unless the market
            // is E. It needs the stocks loaded just before as sources for the copies.
            loadDarkPool(*tables.securities);
            loadPowerData();
        }
        // Only the securities decide the answer; a missing grey-market or ex-rights file does not
        // turn it into false.
        return loaded;
    }
    }
}

bool CMarket::loadBaseInfo(const CGroupFile& groupFile, const ReferenceTables& tables) {
    switch (m_marketType) {
    case 'A':
    case 'B':
    case 'C':
        return loadBaseInfoFromFile(*tables.securities);
    case 'F':
        return loadGFBaseInfo();
    default:
        // The loader itself refuses every letter but E, so an unknown letter ends as a failed load
        // rather than as an empty market.
        return loadBaseInfoFromIGP(groupFile, *tables.blockTree);
    }
}

// Walks the fixed-size records behind the 64-byte header and hands each to the stock of its code.
// Data no longer than the header gives no records. A code that appears twice has one stock, and
// the later record is set on it last.
void CMarket::loadBaseInfoRecords(ByteView data, const StockBaseInfroManager* englishNames, bool usOnly) {
    // Every whole record counts, the last one too: the files end with it (an archive whose content ends
    // inside a record is refused before it gets here).
    for (uint64_t position = kBaseInfoHeaderSize; position + tagQSO_BaseInfo_STRUCT::kSize <= data.size();
         position += tagQSO_BaseInfo_STRUCT::kSize) {
        auto record = *tagQSO_BaseInfo_STRUCT::fromBytes(data.subspan(position));
        // Ends the code inside its field even when the file fills every byte, so a code has at
        // most kStockCodeSize - 1 characters.
        record.StockCode[tagQSO_BaseInfo_STRUCT::kStockCodeSize - 1] = 0;
        const std::string code = fieldText(record.StockCode);
        // Records without a code are passed over, and in the US file so are codes that do not
        // start with N.
        if (code.empty() || (usOnly && code.front() != 'N')) {
            continue;
        }
        // The name has to be replaced in the record before the stock receives it below.
        if (englishNames) {
            replaceName(record, code, *englishNames);
        }
        const auto stock = stockForCode(code);
        // The lot is chosen here: 1 throughout the US file, otherwise 100 for type A and 1000 for
        // type Z. For other types no lot is passed on.
        if (usOnly) {
            stock->setBaseInfoWithTBaseInfo(record, kUSLot);
        } else if (record.szSecurityType[0] == 'A') {
            stock->setBaseInfoWithTBaseInfo(record, kStockLot);
        } else if (record.szSecurityType[0] == 'Z') {
            stock->setBaseInfoWithTBaseInfo(record, kBondLot);
        } else {
            stock->setBaseInfoWithTBaseInfo(record);
        }
    }
}

bool CMarket::loadBaseInfoFromFile(const StockBaseInfroManager& securities) {
    const auto path = std::filesystem::path(m_dataPath) / (m_marketName + "BaseInfo.DAT");
    const auto data = ReferenceFile::readAll(path);
    if (!data) {
        return false;
    }
    // English names are looked up for markets A and B; market C keeps the names of its file
    // whatever the language.
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish &&
                         (m_marketType == 'A' || m_marketType == 'B');
    loadBaseInfoRecords(*data, english ? &securities : nullptr, false);
    return true;
}

bool CMarket::loadNYBaseInfo(const StockBaseInfroManager& securities) {
    // An empty US file is read, with no securities.
    const auto path = std::filesystem::path(m_dataPath) / (m_marketName + "BaseInfo.DAT");
    const auto data = AtomicFile::readAll(path);
    if (!data) {
        return false;
    }
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    loadBaseInfoRecords(*data, english ? &securities : nullptr, true);
    return true;
}

bool CMarket::loadGFBaseInfo() {
    const auto data = AtomicFile::readAll(std::filesystem::path(m_dataPath) / "GFSecurity.def");
    if (!data) {
        return false;
    }
    const ByteView bytes(*data);
    for (uint64_t position = kBaseInfoHeaderSize; position + kGFRecordSize < bytes.size();
         position += kGFRecordSize) {
        const ByteView source = bytes.subspan(position, kGFRecordSize);
        // Byte 10 of the code field is taken as zero, and the market keeps nine characters of the code.
        if (fieldText(source.first(kGFCodeSize - 1)).empty()) {
            continue;
        }
        tagQSO_BaseInfo_STRUCT record;
        std::copy_n(source.begin(), kGFCodeUsed, record.StockCode.begin());
        std::copy_n(source.begin() + kGFNameOffset, tagQSO_BaseInfo_STRUCT::kStockNameSize,
                    record.StockName.begin());
        // Type and venue are the same for every futures record and are not read from the file.
        record.szSecurityType[0] = 'F';
        record.sMarketType = kFuturesVenue;
        const std::string code = fieldText(record.StockCode);
        if (!code.empty()) {
            stockForCode(code)->setBaseInfoWithTBaseInfo(record);
        }
    }
    return true;
}

bool CMarket::loadBaseInfoFromIGP(const CGroupFile& groupFile, BlockManager& blocks) {
    if (m_marketType != 'E') {
        return false;
    }
    // The snapshot is kept in a local for the whole loop, so items and fundamentals come from the
    // same set of tables.
    const auto data = groupFile.snapshot();
    if (!data || !data->m_pItemBuf) {
        return false;
    }
    // An unread classification answers no to every class, so every stock stays on the main board.
    CHKClassifyExt classify;
    if (const auto path = FileManager::filePathWithName(kDataFileHKClassify)) {
        classify.loadWithPath(*path);
    }
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    BlockManager::Codes mainBoard;
    BlockManager::Codes growthEnterprise;
    const auto& items = *data->m_pItemBuf;
    // The loop runs on the index because the fundamentals are matched by position. An empty item
    // is skipped but still counts: if item 2 is missing, item 3 is still paired with fundamental
    // 3.
    for (size_t index = 0; index < items.size(); ++index) {
        const auto& item = items[index];
        if (!item) {
            continue;
        }
        const ByteView bytes(item->getItem());
        const std::string code = item->stockCode();
        tagQSO_BaseInfo_STRUCT record;
        // Leaves the last byte of the code field free for the closing zero. The record's code may
        // thus be cut, while the stock is filed under the full one.
        const size_t codeLength = std::min(code.size(), record.StockCode.size() - 1);
        std::copy_n(code.begin(), codeLength, record.StockCode.begin());
        const size_t nameOffset = english ? kItemEnglishNameOffset : kItemChineseNameOffset;
        // Takes bytes 18 to 47 for the English name or 50 to 79 for the Chinese one, so the item
        // must be at least that long.
        std::copy_n(bytes.begin() + static_cast<ptrdiff_t>(nameOffset), kRecordNameBytes,
                    record.StockName.begin());
        char type = ReportBase::Igp2KTH_SecurityType(item->securityType());
        if (type == 'A') {
            // Only type A is refined, and the first class that matches wins: a code listed both as
            // ETF and as REIT becomes J. The order of the tests is therefore part of the result.
            type = classify.isETF(code)              ? 'J'
                   : classify.isDEBT(code)           ? 'Z'
                   : classify.isCYB(code)            ? 'C'
                   : classify.isHDR(code)            ? 'H'
                   : classify.isInverstCompany(code) ? 'E'
                   : classify.isREIT(code)           ? 'R'
                   : classify.isNASDAQ(code)         ? 'Q'
                                                     : 'A';
            // Only types C and A go to a board list; a code refined to any other type is on
            // neither.
            if (type == 'C') {
                growthEnterprise.push_back(code);
            } else if (type == 'A') {
                mainBoard.push_back(code);
            }
        }
        record.szSecurityType[0] = static_cast<uint8_t>(type);
        record.szSecurityType[1] = item->securitySubType2();

        const auto stock = stockForCode(code);
        const auto fund =
            data->m_pFunBuf && index < data->m_pFunBuf->size() ? (*data->m_pFunBuf)[index] : nullptr;
        // The fundamental is missing when there is no such table, when it is shorter than the item
        // table or when its entry is empty. The stock then gets no lot or currency from here.
        if (fund) {
            stock->setBaseInfoWithTBaseInfo(record, fund->lotSize());
            stock->reportData()->setCurrencyCode(fund->currencyCode());
        } else {
            stock->setBaseInfoWithTBaseInfo(record);
        }
        // The session times are written straight into the stock's base information, so this
        // follows the call that sets the record, and the change is announced after it.
        stock->baseInfo()->setMinuteTimeWithSession(bytes.subspan(kItemSessionsOffset));
        stock->noteInfoChanged();
    }
    // The lists are handed over whole once all items are read. The early returns above leave the
    // boards as they were.
    blocks.setBoardList(BlockManager::Board::mainBoard, std::move(mainBoard));
    blocks.setBoardList(BlockManager::Board::hk_CYB, std::move(growthEnterprise));
    return true;
}

bool CMarket::loadTWBaseInfo(const BlockManager& blocks) {
    const auto rows = blocks.block_TW();
    // An empty table counts as not read, unlike an empty US file.
    if (!rows || rows->empty()) {
        return false;
    }
    for (const auto& [key, row] : *rows) {
        // Since a held code is skipped, the first of two rows with the same code wins, and loading
        // again changes no stock.
        if (!row || row->stockCode.empty() || findStockWithStockCode(row->stockCode)) {
            continue;
        }
        const auto stock = stockForCode(row->stockCode);
        stock->baseInfo()->setItemcode(row->stockCode);
        stock->baseInfo()->setName(row->stockName);
        // Name and code were changed in place above, so the announcement comes last.
        stock->noteInfoChanged();
    }
    return true;
}

namespace {

constexpr size_t kUSPowerRecordSize = 6;
constexpr size_t kUSSymbolSize = 5;

// The reader behind the magic of an ex-rights file; nothing when the file is missing or not one.
std::optional<Bytes> readPowerFile(std::optional<std::string> path, std::string_view magic) {
    if (!path) {
        return std::nullopt;
    }
    auto data = ReferenceFile::readAll(*path);
    // The length is tested first, so the comparison stays within the data. The magic remains in
    // the returned bytes, and the callers skip it.
    if (!data || data->size() < magic.size() ||
        std::string_view(reinterpret_cast<const char*>(data->data()), magic.size()) != magic) {
        return std::nullopt;
    }
    return data;
}

// Whether `count` records of `size` bytes are left in the reader, counted in 64 bits.
bool holds(const ByteReader& reader, uint64_t count, uint64_t size) {
    // Dividing what is left avoids a product that could overflow. With 13 bytes left and records
    // of 6, the quotient is 2, so a count of 3 is refused. `count` is unsigned, so callers rule
    // out a negative one first.
    return count <= reader.remaining() / size;
}

}  // namespace

void CMarket::loadPowerData() {
    switch (m_marketType) {
    case 'A':
    case 'B':
        loadPowerDataFromFile();
        break;
    case 'C':
        break;
    default:
        loadPowerDataFromRCL();
        break;
    }
}

void CMarket::loadPowerDataFromFile() {
    const auto data =
        readPowerFile(FileManager::getUnZipFilePathWithFileName(kDataFilePower), kPowerFileMagic);
    if (!data) {
        return;
    }
    ByteReader reader(*data);
    reader.skip(kPowerFileMagic.size());
    const int32_t entryCount = reader.readInt32();
    // A count of zero or less reads nothing, and the loop also ends once the reader has failed.
    for (int32_t entry = 0; entry < entryCount && reader.ok(); ++entry) {
        const auto letter = static_cast<char>(reader.readUInt8());
        const uint32_t number = reader.readUInt32();
        const int32_t recordCount = reader.readInt32();
        // Checked before memory is reserved, so a damaged count cannot ask for more than the file
        // could hold. Reading stops here, because without a valid count the start of the next
        // entry is unknown.
        if (!reader.ok() || (recordCount > 0 && !holds(reader, recordCount, VQPowerDataClass::kSize))) {
            break;
        }
        // An entry without records leaves the stock's earlier list alone, and the next entry
        // follows directly.
        if (recordCount <= 0) {
            continue;
        }
        CStock::PowerList powers;
        powers.reserve(static_cast<size_t>(recordCount));
        // The records are read before the stock is looked up: the file also lists securities of
        // the other mainland market, and the reader has to get past those too.
        for (int32_t index = 0; index < recordCount; ++index) {
            const ByteView record = reader.readView(VQPowerDataClass::kSize);
            powers.push_back(VQPowerDataClass::objectWithVQPowerData(record));
        }
        char code[16];
        // Letter A with number 1 gives A000001. The largest 32-bit number has ten digits, so the
        // text needs at most 12 of the 16 bytes.
        std::snprintf(code, sizeof(code), "%c%06lu", letter, static_cast<unsigned long>(number));
        if (const auto stock = findStockWithStockCode(code)) {
            stock->setPowerData(std::move(powers));
        }
    }
}

void CMarket::loadUSPowerDataFromFile() {
    const auto data =
        readPowerFile(FileManager::getUnZipFilePathWithFileName(kDataFileUSWeight), kPowerFileMagic);
    if (!data) {
        return;
    }
    ByteReader reader(*data);
    reader.skip(kPowerFileMagic.size());
    const int32_t entryCount = reader.readInt32();
    for (int32_t entry = 0; entry < entryCount && reader.ok(); ++entry) {
        const uint16_t recordCount = reader.readUInt16();
        const ByteView symbolField = reader.readView(kUSSymbolSize);
        // The entry opens with a 16-bit count and a 5-byte symbol. The count is unsigned, so
        // unlike in the mainland file no negative value has to be ruled out.
        if (!reader.ok() || !holds(reader, recordCount, kUSPowerRecordSize)) {
            break;
        }
        CStock::PowerList powers;
        powers.reserve(recordCount);
        for (uint16_t record = 0; record < recordCount; ++record) {
            const uint32_t word = reader.readUInt32();
            const uint16_t value = reader.readUInt16();
            auto power = std::make_shared<VQPowerDataClass>();
            // The word packs the kind in bits 0 and 1, the year in 2 to 15, the month in 16 to 19
            // and the day in 20 to 27. They are joined as decimal digits: a month of 3 and a day
            // of 15 end the number in 0315.
            const int32_t year = static_cast<int32_t>((word >> 2) & 0x3FFF);
            const int32_t month = static_cast<int32_t>((word >> 16) & 0xF);
            const int32_t day = static_cast<int32_t>((word >> 20) & 0xFF);
            power->m_time = year * 10000 + month * 100 + day;
            const uint32_t kind = word & 0x3;
            // Kind 0 stores thousandths, so 250 becomes 0.25. Kind 1 holds two share counts, the
            // old one in the low byte: 0x0302 is 2 before and 3 after, which gives (3 - 2) / 2 =
            // 0.5. A zero old count would divide by zero and sets nothing. Other kinds are kept
            // with just their time.
            if (kind == 0) {
                power->m_fProfit = static_cast<float>(value) / 1000.0f;
            } else if (kind == 1) {
                const int before = value & 0xFF;
                const int after = value >> 8;
                if (before != 0) {
                    power->m_fGive = static_cast<float>(after - before) / static_cast<float>(before);
                }
            }
            powers.push_back(std::move(power));
        }
        if (recordCount == 0) {
            continue;
        }
        const auto symbolEnd = std::find(symbolField.begin(), symbolField.end(), uint8_t{0});
        // The symbol ends at its first zero byte or fills all five; ABC is looked up as NABC.
        const std::string code = "N" + std::string(symbolField.begin(), symbolEnd);
        if (const auto stock = findStockWithStockCode(code)) {
            stock->setPowerData(std::move(powers));
        }
    }
}

void CMarket::loadPowerDataFromRCL() {
    CRCLFile file;
    if (const auto path = FileManager::filePathWithName(kDataFileHKStockRcl)) {
        // A file that could not be read leaves the reader without items, which changes nothing.
        file.readFileFromPath(*path);
    }
    convertPowerDataFromRCL(file);
}

void CMarket::convertPowerDataFromRCL(const CRCLFile& file) {
    for (const auto& item : file.recalcData()) {
        // The file's codes come without the market letter, so E is put in front to match the
        // stocks' codes.
        const auto stock = findStockWithStockCode("E" + item.code());
        if (!stock) {
            continue;
        }
        CStock::HKPowerList powers;
        powers.reserve(item.recalFrame.size());
        for (const auto& frame : item.recalFrame) {
            auto power = std::make_shared<THongKongPowerClass>();
            // Only the low byte of the method is kept: 0x0102 becomes 2.
            power->sign = static_cast<uint16_t>(frame.method & 0xFF);
            power->parm1 = frame.param1;
            power->parm2 = frame.param2;
            power->parm3 = frame.param3;
            power->fmdt = frame.FromDate;
            power->todt = frame.ToDate;
            // Packs two flags into one number: with both at 1 the result is 3, with just the
            // volume flag it is 2.
            power->prcety = static_cast<uint16_t>(frame.PriceFlag + 2 * frame.VolumeFlag);
            powers.push_back(std::move(power));
        }
        // Also done for an item without frames, which empties the stock's earlier list; the two
        // loaders above skip such entries.
        stock->setHkPowerData(std::move(powers));
    }
}

}  // namespace kq
