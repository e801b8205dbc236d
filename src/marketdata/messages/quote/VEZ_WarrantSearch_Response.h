#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Warrant search result, 18008: the underlying's code echoed at 6, the count at 113 and from 117 the
// found codes in 9-byte entries. Only the first 8 bytes of each code field carry text.
class VEZ_WarrantSearch_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_WarrantSearch_Response";
    static constexpr size_t kMinSize = 117;
    static constexpr size_t kCodeEntrySize = 9;
    static constexpr size_t kCodeTextSize = 8;
    // The echoed condition record's first byte, after the underlying (9) and the issuer (5).
    static constexpr size_t kWarrantTypeOffset = 20;

    // Null under 117 bytes or when the frame ends before the last code. A count of 0 or below gives an
    // empty list; an entry that is not UTF-8 is left out.
    static std::shared_ptr<VEZ_WarrantSearch_Response> objectWithData(ByteView frame);

    // The underlying the reply answers: callers drop replies for another one.
    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string stockCode) { m_stockCode = std::move(stockCode); }
    // The kind searched, as the echoed condition record names it ('W' warrants, 'N' CBBCs): two searches
    // of one underlying, one of each kind, hear each other's replies.
    char warrantType() const { return m_warrantType; }
    void setWarrantType(char type) { m_warrantType = type; }
    // In frame order.
    const std::vector<std::string>& itemCodes() const { return m_itemCodes; }
    void setItemCodes(std::vector<std::string> itemCodes) { m_itemCodes = std::move(itemCodes); }

private:
    std::string m_stockCode;
    char m_warrantType = 0;
    std::vector<std::string> m_itemCodes;
};

}  // namespace kq
