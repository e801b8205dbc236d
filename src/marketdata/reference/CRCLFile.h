#pragma once

#include "marketdata/reference/ItemData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// Reader of the Hong Kong ex-rights file ("hkstock.rcl"): an item table behind two 128-byte header blocks,
// and per item its 30-byte recalculation frames at the offset its record names. Made for one reading by
// one thread.
class CRCLFile {
public:
    static constexpr size_t kHeaderSize = 256;
    // The byte length of the item table, in the second header block.
    static constexpr size_t kTableLengthOffset = 136;

    // Reads the file. False, with the list unchanged, for an unreadable or empty file, one shorter than the
    // headers, or an item table that does not fit; an item whose frames do not fit ends the reading (the
    // items before it are kept, the result is true).
    bool readFileFromPath(const std::filesystem::path& path);
    bool readData(ByteView data);
    // Why `data` cannot be a whole file: shorter than its headers, an item table that does not fit, or an
    // item whose frames reach past the end. Nothing for a whole file.
    static std::optional<std::string> whyNotWhole(ByteView data);

    const std::vector<ItemData>& recalcData() const { return m_recalcData; }
    void setRecalcData(std::vector<ItemData> value) { m_recalcData = std::move(value); }

private:
    std::vector<ItemData> m_recalcData;
};

}  // namespace kq
