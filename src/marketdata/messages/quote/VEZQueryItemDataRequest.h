#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// One kind of data of one security (15006), 54 bytes: head, a fixed text of three ASCII digits in char[33]
// (the item-data server's own key, whatever the request's session), the code in char[11], int16 data kind,
// int16 lang. Data kind 0 is answered by 15007, 3 by 15064 and 4 by 15071; an index snapshot comes as
// 15008 and a derivative's terms as 15072.
class VEZQueryItemDataRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 15006;
    static constexpr std::string_view kDefaultFixedText = "100";
    static constexpr size_t kFrameSize = 54;
    static constexpr size_t kFixedTextSize = 33;
    static constexpr size_t kItemCodeSize = 11;

    VEZQueryItemDataRequest();

    // The text new frames carry at offset 6 (a setting; "100" unless configured otherwise).
    static std::string fixedText();
    static void setFixedText(std::string text);

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    int16_t dataType() const { return m_dataType; }
    // Also sets the reply type for 0, 3 and 4; other kinds leave it as it was.
    void setDataType(int16_t dataType);

    Bytes toData() const override;

private:
    std::string m_itemCode;
    int16_t m_dataType = 0;
};

}  // namespace kq
