#pragma once

#include "foundation/KQReader.h"
#include "marketdata/reference/SnapshotSlot.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kq {

// One A+H pair: a company listed as an A share and as an H share.
struct KQ_AHItem {
    std::optional<std::string> lang_En;
    std::optional<std::string> lang_GB;
    std::optional<std::string> item_A;  // Item_A
    std::optional<std::string> item_B;  // Item_H
};

// The shared reader of the A+H pairs file ("A_H.ini"): the pairs, found by either code, and the exchange
// rates of the A+H screens.
//
// Loads and clean-ups publish a new immutable snapshot, so a look-up sees the old contents or the new ones.
class KQCBlock_AHReader : public KQReader {
public:
    using ItemPtr = std::shared_ptr<const KQ_AHItem>;
    struct Data {
        // Nothing before the first load and after clean().
        std::optional<std::vector<ItemPtr>> items;
        std::optional<std::unordered_map<std::string, ItemPtr>> a_map;
        std::optional<std::unordered_map<std::string, ItemPtr>> h_map;
        std::optional<std::string> DATE;
        float HKD = 0;
        std::optional<std::string> REFDATE;
        float REFBUYCURRENCY = 0;
        float REFSELLCURRENCY = 0;
        std::optional<std::string> SETTLEDATE;
        float SETTLEBUYCURRENCY = 0;
        float SETTLESELLCURRENCY = 0;
        std::optional<std::string> REFDATE_SZHK;
        float REFBUYCURRENCY_SZHK = 0;
        float REFSELLCURRENCY_SZHK = 0;
        std::optional<std::string> DATE_SZHK;
        float HKD_SZHK = 0;
        std::optional<std::string> SETTLEDATE_SZHK;
        float SETTLEBUYCURRENCY_SZHK = 0;
        float SETTLESELLCURRENCY_SZHK = 0;
    };

    static KQCBlock_AHReader& reader();

    KQCBlock_AHReader();
    KQCBlock_AHReader(const KQCBlock_AHReader&) = delete;
    KQCBlock_AHReader& operator=(const KQCBlock_AHReader&) = delete;

    // (Re)loads the file of the bin folder (or the resource copy). A file that is missing or malformed
    // changes nothing. The answer is always false, as callers expect.
    bool readFile();
    bool readFileWithPath(const std::filesystem::path& path);
    // Drops the pairs; the dates and rates stay.
    void clean();

    // The pair one of whose codes this is.
    ItemPtr itemForStockCode(std::string_view code) const;
    bool isAHitemForStockCode(std::string_view code) const { return itemForStockCode(code) != nullptr; }

    std::shared_ptr<const Data> data() const { return m_data.load(); }
    float HKD() const { return m_data.load()->HKD; }

private:
    SnapshotSlot<Data> m_data;
};

}  // namespace kq
