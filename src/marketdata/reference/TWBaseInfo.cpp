/*
 * Loads the Taiwan securities file into a row list and a code map, and hands a third table to the
 * block manager. A reading decodes the text, fills fresh tables through the CSV callbacks under
 * m_readMutex, then publishes the list and map together under m_mutex. The block manager gets its
 * table last, with neither lock held.
 */
#include "marketdata/reference/TWBaseInfo.h"

#include "foundation/FileManager.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

#include <fmt/format.h>

#include <algorithm>

namespace kq {

namespace {

// The values index m_fields, so their order must stay that of the file's columns.
enum Column { kCode, kNameChs, kNameCht, kNameEn, kType, kDecimal, kListingDate, kLotSize, kCurrency, kTss };

}  // namespace

TWBaseInfo::TWBaseInfo(BlockManager& blocks) : m_blocks(blocks), m_fields(kColumns) {}

std::shared_ptr<const TWBaseInfo::CodeMap> TWBaseInfo::loadTWStockBaseInfoToMemoryMap() {
    if (const auto path = FileManager::getUnZipFilePathWithFileName(kDataFileTWBaseInfo)) {
        // With no path or a failed reading, the answer is the tables already held.
        readFileWithPath(*path);
    }
    return m_MapCode();
}

std::shared_ptr<const TWBaseInfo::Rows> TWBaseInfo::loadTWStockBaseInfoToMemory() {
    if (const auto path = FileManager::getUnZipFilePathWithFileName(kDataFileTWBaseInfo)) {
        readFileWithPath(*path);
    }
    return m_cArrayCode();
}

void TWBaseInfo::readFileWithPath(const std::filesystem::path& path) {
    Error error;
    const auto bytes = CsvReader::readFileText(path, &error);
    std::optional<std::string> text;
    if (bytes && !bytes->empty()) {
        text = TextCodec::decode(asBytes(*bytes), TextEncoding::UTF8, &error);
    } else if (bytes) {
        // A zero-length file counts as a failure, so it cannot replace good tables with empty
        // ones.
        error.description = "empty file";
    }
    if (!text) {
        KQ_LOG_ERROR(fmt::runtime(kReadFailedMessage), error.description);
        return;
    }
    std::shared_ptr<const Rows> rows;
    std::shared_ptr<const CodeMap> map;
    std::shared_ptr<BlockManager::TaiwanMap> taiwan;
    {
        std::lock_guard lock(m_readMutex);
        m_readingRows = std::make_shared<Rows>();
        m_readingMap = std::make_shared<CodeMap>();
        m_readingTaiwan = std::make_shared<BlockManager::TaiwanMap>();
        CsvReader::read(*text, *this);
        // The finished tables leave through locals, so m_readMutex is free before publishing and
        // the reading pointers are null again.
        rows = std::move(m_readingRows);
        map = std::move(m_readingMap);
        taiwan = std::move(m_readingTaiwan);
    }
    {
        std::lock_guard lock(m_mutex);
        m_rows = std::move(rows);
        m_map = std::move(map);
    }
    m_blocks.setBlock_TW(std::move(*taiwan));
}

std::shared_ptr<const TWBaseInfo::Rows> TWBaseInfo::m_cArrayCode() const {
    std::lock_guard lock(m_mutex);
    return m_rows;
}

std::shared_ptr<const TWBaseInfo::CodeMap> TWBaseInfo::m_MapCode() const {
    std::lock_guard lock(m_mutex);
    return m_map;
}

void TWBaseInfo::didBeginLine(std::size_t) {
    // A line with fewer fields than columns would otherwise keep the last fields of the line
    // before it.
    std::fill(m_fields.begin(), m_fields.end(), std::string());
}

void TWBaseInfo::didReadField(std::string_view field, std::size_t index) {
    if (index >= kColumns) {
        return;
    }
    std::string value(field);
    std::erase(value, '"');
    m_fields[index] = std::move(value);
}

void TWBaseInfo::didEndLine(std::size_t lineNumber) {
    if (lineNumber <= 1 || !m_readingRows) {
        return;
    }
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = m_fields[kCode];
    // The simplified name whatever the interface language: the file has no other the master shows.
    row->stockName = m_fields[kNameChs];
    row->currency = m_fields[kCurrency];
    row->SecurityType = m_fields[kType];
    (*m_readingTaiwan)[row->stockCode] = row;
    (*m_readingMap)[row->stockCode] = row;
    // Moved last because the lines above still use the pointer. The three tables share one object
    // per line; if a code occurs twice, the list keeps both rows and the code map the later one.
    m_readingRows->push_back(std::move(row));
}

}  // namespace kq
