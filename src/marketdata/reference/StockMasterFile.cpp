/*
 * Parses a broker's instrument list into two maps keyed by product code, one per exchange, and
 * answers exact and substring look-ups from them. A reading copies the published maps and hands
 * itself to the CSV reader, whose line and field callbacks fill one scratch row and file it in the
 * copies. The finished copies then replace the published maps under m_mutex. A look-up takes its
 * map pointer under that lock and searches after releasing it, so it keeps the map it began with
 * even if a reading ends meanwhile.
 */
#include "marketdata/reference/StockMasterFile.h"

#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/KQReader.h"
#include "marketdata/reference/ReferenceFile.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

#include <fmt/format.h>

#include <algorithm>

namespace kq {

std::string* StockMaster::column(size_t index) {
    // Built on each call because the pointers lead into this very object. The order is the file's
    // column order: index 1 gives exchange_code, index 8 lot_size.
    std::string* const columns[kColumns] = {
        &product_code, &exchange_code, &name,         &eng_name,           &big5_name,       &ccy,
        &nominal,      &status,        &lot_size,     &market_code,        &instrument_type, &isin,
        &stamp,        &ccass,         &listing_date, &warrant_expiry_date};
    return index < kColumns ? columns[index] : nullptr;
}

void StockMaster::clear() {
    *this = StockMaster{};
}

std::optional<std::filesystem::path> StockMasterFile::pathForOrganisation(std::optional<std::string> org) {
    // The code comes from the broker configuration: it may only ever name one folder below the bin folder.
    if (!org || !KQReader::isPlainFileName(*org)) {
        return std::nullopt;
    }
    return std::filesystem::path(FileManager::binPath()) / *org / kFileName;
}

void StockMasterFile::readCSV() {
    const auto org = AppUser::defaultUser().org();
    const auto path = pathForOrganisation(org);
    if (!path) {
        KQ_LOG_ERROR(fmt::runtime(kReadFailedMessage), "the organisation code is not a plain name");
        return;
    }
    readCSVWithPath(*path);
}

void StockMasterFile::readCSVWithPath(const std::filesystem::path& path) {
    Error error;
    const auto text = ReferenceFile::readText(path, TextEncoding::Big5HKSCS, &error);
    if (!text) {
        KQ_LOG_ERROR(fmt::runtime(kReadFailedMessage), error.description);
        return;
    }
    // Taken before the maps are copied: two readings that copied the same maps would each publish
    // without the other's rows. File access and decoding stay outside the lock.
    std::lock_guard readLock(m_readMutex);
    // Copies the table but shares the rows, so a product code missing from the new file keeps its
    // earlier row.
    m_readingAU = std::make_shared<CodeMap>(*AUCodeMap());
    m_readingSG = std::make_shared<CodeMap>(*SGCodeMap());
    CsvReader::read(*text, *this);
    // The lock order is m_readMutex, then m_mutex. The moves below also leave the reading pointers
    // null, the state didEndLine takes as no reading under way.
    std::lock_guard lock(m_mutex);
    m_au = std::move(m_readingAU);
    m_sg = std::move(m_readingSG);
}

void StockMasterFile::didBeginLine(std::size_t) {
    m_master.clear();
}

void StockMasterFile::didReadField(std::string_view field, std::size_t index) {
    if (std::string* column = m_master.column(index)) {
        std::string value(field);
        std::erase(value, '"');
        *column = std::move(value);
    }
}

void StockMasterFile::didEndLine(std::size_t lineNumber) {
    if (lineNumber <= 1 || !m_readingAU) {
        return;
    }
    // Each stored row is a copy of its own; later lines never change it.
    if (m_master.exchange_code == "AU") {
        (*m_readingAU)[m_master.product_code] = std::make_shared<const StockMaster>(m_master);
    } else if (m_master.exchange_code == "SG") {
        (*m_readingSG)[m_master.product_code] = std::make_shared<const StockMaster>(m_master);
    }
}

StockMasterFile::Row StockMasterFile::StockOfCode(std::string_view code, int32_t umarket) const {
    std::shared_ptr<const CodeMap> map;
    if (umarket == kMarketAustralia) {
        map = AUCodeMap();
    } else if (umarket == kMarketSingapore) {
        map = SGCodeMap();
    } else {
        return nullptr;
    }
    const auto found = map->find(std::string(code));
    // The caller shares ownership of the row, which thus outlives a replacement of the map.
    return found == map->end() ? nullptr : found->second;
}

std::shared_ptr<const StockMasterFile::CodeMap> StockMasterFile::mapOfSearchType(
    uint64_t exchangeCode) const {
    if (exchangeCode == kSearchAustralia) {
        return AUCodeMap();
    }
    if (exchangeCode == kSearchSingapore) {
        return SGCodeMap();
    }
    return nullptr;
}

std::vector<StockMasterFile::Row> StockMasterFile::returnStockArr(std::string_view key,
                                                                  uint64_t exchangeCode) const {
    std::vector<Row> rows;
    const auto map = mapOfSearchType(exchangeCode);
    // An empty key would be found at position 0 of every code and return the whole map.
    if (!map || key.empty()) {
        return rows;
    }
    for (const auto& [code, row] : *map) {
        // The match is case-sensitive and may start anywhere: "BH" finds both "BHP" and "ABH". The
        // results follow the hash map's order, which is unspecified.
        if (code.find(key) != std::string::npos) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::optional<std::vector<std::string>> StockMasterFile::FuzzySearchForCode(std::string_view key,
                                                                            uint64_t exchangeCode) const {
    const auto map = mapOfSearchType(exchangeCode);
    if (!map) {
        // An unknown search type gives no list at all, whereas an empty key gives an empty one.
        return std::nullopt;
    }
    std::vector<std::string> codes;
    for (const auto& [code, row] : *map) {
        if (!key.empty() && code.find(key) != std::string::npos) {
            codes.push_back(code);
        }
    }
    return codes;
}

std::shared_ptr<const StockMasterFile::CodeMap> StockMasterFile::AUCodeMap() const {
    std::lock_guard lock(m_mutex);
    return m_au;
}

std::shared_ptr<const StockMasterFile::CodeMap> StockMasterFile::SGCodeMap() const {
    std::lock_guard lock(m_mutex);
    return m_sg;
}

}  // namespace kq
