#pragma once

#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/Bytes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kq {

class CGroupFile;
class TWBaseInfo;

// The security master of a run's reference tables: one row per security the terminal knows (Hong Kong from
// the group file; Shanghai, Shenzhen, third board and US from their base-information files; the sector
// indices), in load order, with a map from code to row.
//
// A load builds every table aside and swaps the new master in at once, so a reload never leaves duplicate
// rows and a look-up or search running meanwhile sees the old master or the new one. Look-ups take a shared
// lock and allocate nothing.
class StockBaseInfroManager {
public:
    using Row = std::shared_ptr<const StockBaseInfor>;
    using Rows = std::vector<Row>;
    // Code → English name.
    using EnglishNames = std::unordered_map<std::string, std::string>;

    static constexpr size_t kBaseInfoHeaderSize = 64;
    static constexpr size_t kBlockIndexRecordSize = 141;
    static constexpr int32_t kLotStock = 100;
    static constexpr int32_t kLotBond = 1000;
    static constexpr int32_t kLotUS = 1;

    // The price steps' look-up of a code's Hong Kong price-step table (ReportBase::setSpreadTableCodeLookup)
    // over `master`, which the owner installs for its run; it answers nothing once the master is gone.
    static std::function<std::optional<std::string>(std::string_view code)> spreadTableCodeLookup(
        std::weak_ptr<const StockBaseInfroManager> master);

    StockBaseInfroManager() = default;
    StockBaseInfroManager(const StockBaseInfroManager&) = delete;
    StockBaseInfroManager& operator=(const StockBaseInfroManager&) = delete;

    // Loads every source in order (Hong Kong, English names, Shanghai, Shenzhen, third board, US, Taiwan,
    // sector indices) from the data folders, replacing the master and the mainland, US and combined board
    // lists of `blocks`. Taiwan rows come from `taiwan` (it reads its file), given only when the user's trade
    // broker trades in Taiwan.
    void loadStockBaseInfoToMemory(const CGroupFile& groupFile, BlockManager& blocks,
                                   TWBaseInfo* taiwan = nullptr);

    // None for the empty code or an unknown one; exact, case-sensitive.
    Row searchStockByCode(std::string_view code) const;
    // Adds a row after the load (a grey-market copy); nothing for a row without a code or with a known code.
    void insertStockBaseInfo(Row row);
    void clean();

    // Rows matching what a user typed: digits search codes, a key starting with a Chinese character searches
    // names, anything else initials, codes and names; a dotted key ("700.HK", "AAPL.US") lists a market.
    // Grouped Hong Kong, mainland, US, Taiwan, others, stocks before other types within each; sector
    // indices never come back.
    Rows searchStockByKey(std::string_view key) const;
    // The first `built` rows of that answer among those whose code `keep` accepts (every row when `keep` is
    // empty), and how many it holds: a list that shows a page of the answer builds no more than the page.
    struct KeyHits {
        Rows rows;
        size_t count = 0;
    };
    KeyHits searchStockByKey(std::string_view key, size_t built,
                             const std::function<bool(std::string_view code)>& keep) const;
    // The same, upper-cased, kept to a market: 0 mainland, 1 Shenzhen, 2 Shanghai, 3 Hong Kong, 4 US, 7 and
    // above all. The broker markets 5 and 6 answer from the broker stock master, not this one: empty here.
    Rows searchStockByKey(std::string_view key, uint64_t marketType) const;
    static bool isPureInt(std::string_view text);
    static bool isChineseCharactersWith(std::string_view text);

    // Every row in load order (a copy of the list).
    Rows stockBaseInforArray() const;
    size_t count() const;
    // Walks the rows in load order under the shared lock until `visit` answers false. `visit` must not call
    // back into the master.
    template <typename Visit>
    void forEachRow(Visit&& visit) const {
        std::shared_lock lock(m_mutex);
        for (const auto& row : m_rows) {
            if (!visit(*row)) {
                return;
            }
        }
    }
    std::shared_ptr<const EnglishNames> shStockCodeMap() const;
    std::shared_ptr<const EnglishNames> szStockCodeMap() const;
    std::shared_ptr<const EnglishNames> usEngCodeMap() const;

    // The sources, each from a file image.
    static Rows hongKongRows(const CGroupFile& groupFile);
    // Base-information records of kind 1 (Shanghai), 2 (Shenzhen), 3 (third board) or 4 (US), with their lot
    // sizes; `boards` receives the codes of each board list the rows belong to.
    static Rows baseInfoRows(ByteView file, int64_t kind, const EnglishNames* english,
                             std::map<BlockManager::Board, BlockLayer::Codes>& boards);
    static Rows blockIndexRows(ByteView file);
    // "list" entries of the mainland English-name JSON: "zqdm" → "ywmc".
    static EnglishNames mainlandEnglishNames(std::string_view json);
    // "symbol,name,..." lines of the US English-name file: "N" + symbol → name.
    static EnglishNames usEnglishNames(std::string_view text);

private:
    struct CodeHash {
        using is_transparent = void;
        size_t operator()(std::string_view code) const { return std::hash<std::string_view>{}(code); }
    };
    using CodeMap = std::unordered_map<std::string, Row, CodeHash, std::equal_to<>>;

    // The searched texts of every row, packed one after another so that a search reads memory in order
    // instead of visiting each row object; entry i describes row i.
    struct SearchEntry {
        uint32_t code = 0;
        uint32_t codeLength = 0;
        uint32_t initials = 0;
        uint32_t initialsLength = 0;
        uint32_t name = 0;
        uint32_t nameLength = 0;
    };
    struct SearchIndex {
        std::string text;
        std::vector<SearchEntry> entries;
        // A one-character key's answer, precomputed, and the rows a longer key need read: for an ASCII digit
        // the entries whose code holds it, for any other ASCII character those whose code, initials or name
        // holds it (sector indices left out), in row order.
        std::array<std::vector<uint32_t>, 128> byCharacter;
        // For a Chinese key, read in names only: the entries whose name holds each character beyond ASCII.
        std::unordered_map<char32_t, std::vector<uint32_t>> byNameCharacter;
        // For a dotted key, which lists a whole market: the entries of each search group, stocks and other
        // types apart, in row order (sector indices left out); the last pair holds every group's.
        static constexpr size_t kMarketLists = 12;
        std::array<std::vector<uint32_t>, kMarketLists> byMarket;

        void add(const StockBaseInfor& row);
        std::string_view field(uint32_t offset, uint32_t length) const {
            return {text.data() + offset, length};
        }
    };

    static void append(Rows& rows, CodeMap& map, Rows source);

    mutable std::shared_mutex m_mutex;
    // All guarded by m_mutex.
    Rows m_rows;
    CodeMap m_map;
    SearchIndex m_index;
    std::shared_ptr<const EnglishNames> m_sh = std::make_shared<const EnglishNames>();
    std::shared_ptr<const EnglishNames> m_sz = std::make_shared<const EnglishNames>();
    std::shared_ptr<const EnglishNames> m_us = std::make_shared<const EnglishNames>();
};

}  // namespace kq
