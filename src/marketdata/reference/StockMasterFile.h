#pragma once

#include "platform/CsvReader.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kq {

// One instrument of a trade broker's own list ("stock_master.csv"), its sixteen columns in file order.
struct StockMaster {
    std::string product_code;
    std::string exchange_code;  // "AU" Australia, "SG" Singapore
    std::string name;
    std::string eng_name;
    std::string big5_name;
    std::string ccy;
    std::string nominal;
    std::string status;
    std::string lot_size;
    std::string market_code;
    std::string instrument_type;
    std::string isin;
    std::string stamp;
    std::string ccass;
    std::string listing_date;
    std::string warrant_expiry_date;

    static constexpr size_t kColumns = 16;
    // Column `index` of the row; nothing beyond the sixteenth.
    std::string* column(size_t index);
    void clear();
};

// The Australian and Singapore instruments of the user's trade broker, from "stock_master.csv" (Big5-HKSCS,
// a header line) in the broker organisation's folder under the bin folder. Each reading copies the maps,
// adds and replaces rows by product code, and swaps the new maps in; look-ups never meet a map being filled.
class StockMasterFile : public CsvReader::Delegate {
public:
    using Row = std::shared_ptr<const StockMaster>;
    using CodeMap = std::unordered_map<std::string, Row>;
    static constexpr std::string_view kFileName = "stock_master.csv";
    static constexpr std::string_view kReadFailedMessage = "读取 csv失败：{}";
    // Market numbers of the trade service.
    static constexpr int32_t kMarketAustralia = 12;
    static constexpr int32_t kMarketSingapore = 11;
    // Market types of the market-filtered search.
    static constexpr uint64_t kSearchAustralia = 5;
    static constexpr uint64_t kSearchSingapore = 6;

    StockMasterFile() = default;
    StockMasterFile(const StockMasterFile&) = delete;
    StockMasterFile& operator=(const StockMasterFile&) = delete;

    // Reads the file of the current organisation. The organisation code becomes a folder name only when it
    // is one plain name; any other code reads nothing.
    void readCSV();
    void readCSVWithPath(const std::filesystem::path& path);
    // The file's path for an organisation code; nothing for a code with separators, "..", or none.
    static std::optional<std::filesystem::path> pathForOrganisation(std::optional<std::string> org);

    // Market 12 Australia, 11 Singapore; nothing for any other number.
    Row StockOfCode(std::string_view code, int32_t umarket) const;
    // Rows whose product code contains the key, for search type 5 (Australia) or 6 (Singapore).
    std::vector<Row> returnStockArr(std::string_view key, uint64_t exchangeCode) const;
    std::optional<std::vector<std::string>> FuzzySearchForCode(std::string_view key,
                                                               uint64_t exchangeCode) const;

    std::shared_ptr<const CodeMap> AUCodeMap() const;
    std::shared_ptr<const CodeMap> SGCodeMap() const;

    void didBeginLine(std::size_t lineNumber) override;
    void didReadField(std::string_view field, std::size_t index) override;
    void didEndLine(std::size_t lineNumber) override;

private:
    std::shared_ptr<const CodeMap> mapOfSearchType(uint64_t exchangeCode) const;

    mutable std::mutex m_mutex;
    // Guarded by m_mutex.
    std::shared_ptr<const CodeMap> m_au = std::make_shared<const CodeMap>();
    std::shared_ptr<const CodeMap> m_sg = std::make_shared<const CodeMap>();

    // One reading at a time; the maps and line being read are guarded by m_readMutex.
    std::mutex m_readMutex;
    StockMaster m_master;
    std::shared_ptr<CodeMap> m_readingAU;
    std::shared_ptr<CodeMap> m_readingSG;
};

}  // namespace kq
