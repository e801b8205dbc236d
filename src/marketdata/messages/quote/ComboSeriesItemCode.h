#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// One combo series of the list reply: a code naming two futures legs ("HSIF4/HSIG4") and the short code of
// the product it belongs to ("HSI"). Read from a 48-byte CSITEM_CODE record: code char[40] UTF-8 at 0 and
// product char[8] UTF-8 at 40, the last byte of each field always taken as the terminator.
class ComboSeriesItemCode {
public:
    static constexpr size_t kRecordSize = 48;
    static constexpr size_t kItemCodeSize = 40;
    static constexpr size_t kCorrItemCodeSize = 8;

    // Null when fewer than 48 bytes are given. A field that is not UTF-8 stays empty.
    static std::shared_ptr<ComboSeriesItemCode> objectWithCSITEM_CODE(ByteView record);

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string value) { m_itemCode = std::move(value); }
    const std::string& corrItemCode() const { return m_corrItemCode; }
    void setCorrItemCode(std::string value) { m_corrItemCode = std::move(value); }

    // Each of the first two legs with its last character moved to its front, joined by "/": the boards
    // order combos by the delivery month letter that ends the first leg. Made on first use and kept; empty,
    // and not kept, while the code has no "/".
    std::string sortCode() const;
    void setSortCode(std::string value) { m_sortCode = std::move(value); }

    // -1, 0 or 1 as this item's sort code orders before, with or after the other's, byte by byte. An item
    // without a sort code orders before every item with one.
    int compare(const ComboSeriesItemCode& other) const;

    std::string description() const { return m_itemCode; }

private:
    std::string m_itemCode;
    std::string m_corrItemCode;
    // Screens read and sort the list on the main thread only, so the lazily made key needs no lock.
    mutable std::optional<std::string> m_sortCode;
};

}  // namespace kq
