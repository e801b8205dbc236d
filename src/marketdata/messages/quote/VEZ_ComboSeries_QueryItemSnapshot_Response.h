#pragma once

#include "foundation/ThemeColor.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class QuoteReport;

// The snapshot of one combo series (19033, 86 bytes): head, code char[40] UTF-8 at 6 (the 40th byte always
// the terminator), then the ten-field record at 46: floats ask, bid, open, high, low, last, int32 ask
// quantity, bid quantity, turnover and last quantity. The index-futures board shows one per combo row and
// keeps it current with 19034 pushes and with the security's quote report.
class VEZ_ComboSeries_QueryItemSnapshot_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_ComboSeries_QueryItemSnapshot_Response";
    static constexpr int16_t kType = 19033;
    static constexpr size_t kFrameSize = 86;
    static constexpr size_t kItemCodeOffset = 6;
    static constexpr size_t kItemCodeSize = 40;
    static constexpr size_t kItemOffset = 46;
    // Width of the right-aligned quantities in strBid() and strAsk(), and of the big-number text of the last
    // quantity in strNomaiol().
    static constexpr int kQuantityWidth = 12;

    // The same ten fields, in the same order, as the combo-series push carries.
    using Item = VEZ_VAZFrame_PushItemData::Item;

    // Null for a frame under 86 bytes. The type is not tested: only 19033 is routed here.
    static std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response> objectWithData(ByteView frame);

    // Absent when the code bytes are not UTF-8; such a snapshot takes no pushes.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    Item* getItem() { return &m_item; }
    const Item* getItem() const { return &m_item; }
    void setItem(const Item& item) { m_item = item; }

    // Copies the values whose presence flag is set from a push of the same code; other pushes, and null,
    // change nothing.
    void setItemWithVAZFrame_PushItemData(const VEZ_VAZFrame_PushItemData* push);
    // Fills the record from the security's live report: best bid and ask with their quantities, open, high,
    // low, the previous close as the last price, total shares as the last quantity and the turnover.
    // Quantities are cut toward zero and held to the int32 range. The code is left as it is.
    void setItemWithReportData(const QuoteReport& report);

    // Display texts; the empty text where the board shows nothing.
    std::string strPrevClose() const;
    std::string strNomaiol() const;
    std::string strBid() const;
    std::string strAsk() const;
    std::string strZd() const;
    std::string strZdf() const;
    // The last quantity, not the turnover.
    std::string strTurnover() const;
    std::string strHigh() const;
    std::string strLow() const;

    // Rise, fall or neutral colour by the sign of the value itself.
    ThemeColor BidColor() const;
    ThemeColor AskColor() const;
    ThemeColor highColor() const;
    ThemeColor lowColor() const;
    // By the sign of the last price, whatever the previous close.
    ThemeColor zdfColor() const;

private:
    std::optional<std::string> m_itemCode;
    Item m_item;
};

}  // namespace kq
