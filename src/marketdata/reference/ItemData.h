#pragma once

#include "marketdata/reference/RecalcData.h"
#include "platform/Bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kq {

// One security of the RCL ex-rights file: its 20-byte item record (code, frame count, frame offset) and
// its recalculation frames in file order.
class ItemData {
public:
    static constexpr size_t kSize = 20;
    using Item = std::array<uint8_t, kSize>;

    // A copy of the first 20 bytes of `item` (which must hold them).
    static ItemData objectWithItem(ByteView item);
    void setItem(ByteView item);
    const Item& getItem() const { return m_item; }

    // The code field up to the first space or zero ("00700"), without the market letter.
    std::string code() const;
    uint16_t frameCount() const;
    uint32_t frameOffset() const;

    std::vector<RecalcData> recalFrame;

private:
    Item m_item{};
};

}  // namespace kq
