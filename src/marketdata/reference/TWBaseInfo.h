#pragma once

#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/CsvReader.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kq {

// Reader of the Taiwan base information ("TWBaseInfo.csv", UTF-8, a header line, then one security per
// line: code, simplified, traditional and English names, type, decimals, listing date, lot size, currency
// and one more code). Its rows go to the security master and to the Taiwan map of the sector manager.
//
// Each reading builds fresh tables and swaps them in, so reading twice never doubles a row.
class TWBaseInfo : public CsvReader::Delegate {
public:
    using Row = std::shared_ptr<const StockBaseInfor>;
    using Rows = std::vector<Row>;
    using CodeMap = std::unordered_map<std::string, Row>;
    static constexpr size_t kColumns = 10;
    static constexpr std::string_view kReadFailedMessage = "读取.csv失败：{}";

    // `blocks` receives the Taiwan map of each reading and must outlive this reader.
    explicit TWBaseInfo(BlockManager& blocks);

    // Read the file of the bin folder, then answer the code map or the row list.
    std::shared_ptr<const CodeMap> loadTWStockBaseInfoToMemoryMap();
    std::shared_ptr<const Rows> loadTWStockBaseInfoToMemory();
    // Reads one file; a file that cannot be read is logged and changes nothing.
    void readFileWithPath(const std::filesystem::path& path);

    // The tables as they are, without reading.
    std::shared_ptr<const Rows> m_cArrayCode() const;
    std::shared_ptr<const CodeMap> m_MapCode() const;

    void didBeginLine(std::size_t lineNumber) override;
    void didReadField(std::string_view field, std::size_t index) override;
    void didEndLine(std::size_t lineNumber) override;

private:
    BlockManager& m_blocks;
    mutable std::mutex m_mutex;
    // Guarded by m_mutex.
    std::shared_ptr<const Rows> m_rows = std::make_shared<const Rows>();
    std::shared_ptr<const CodeMap> m_map = std::make_shared<const CodeMap>();

    // One reading at a time; the tables and line being read are guarded by m_readMutex.
    std::mutex m_readMutex;
    std::vector<std::string> m_fields;  // code, name_chs, name_cht, name_en, type, decimal, listing_date,
                                        // lotsize, currency, tss
    std::shared_ptr<Rows> m_readingRows;
    std::shared_ptr<CodeMap> m_readingMap;
    std::shared_ptr<BlockManager::TaiwanMap> m_readingTaiwan;
};

}  // namespace kq
