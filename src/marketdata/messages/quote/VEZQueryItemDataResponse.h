#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/VEZMobileItemExtData.h"
#include "marketdata/messages/quote/VEZMobleItemFinanceDY.h"
#include "marketdata/messages/quote/VEZMobleStockSnapShot.h"

namespace kq {

// One kind of data of one security: 33 unread bytes after the head, the int32 server state at 39, then one
// record at 43 chosen by the reply type: an index snapshot (15008, 96 bytes), a five-level (15007, 201) or
// ten-level (15064, 305) snapshot, finance figures (15071, 58) or a derivative's terms (15072, 62).
class VEZQueryItemDataResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryItemDataResponse";
    static constexpr int16_t kFiveLevelType = 15007;
    static constexpr int16_t kIndexType = 15008;
    static constexpr int16_t kTenLevelType = 15064;
    static constexpr int16_t kFinanceType = 15071;
    static constexpr int16_t kExtDataType = 15072;
    static constexpr size_t kStateOffset = 39;
    static constexpr size_t kRecordOffset = 43;
    static constexpr int32_t kFailed = -1;

    // Null under 43 bytes, for a type none of the five (unless the state is -1), and when the frame is
    // shorter than its record. A state of -1 gives a reply without a record.
    static std::shared_ptr<VEZQueryItemDataResponse> objectWithData(ByteView frame);

    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t value) { m_responseState = value; }
    const std::shared_ptr<VEZMobleStockSnapShot>& stockSnapShot() const { return m_stockSnapShot; }
    void setStockSnapShot(std::shared_ptr<VEZMobleStockSnapShot> value) {
        m_stockSnapShot = std::move(value);
    }
    const std::shared_ptr<VEZMobleItemFinanceDY>& financeDY() const { return m_financeDY; }
    void setFinanceDY(std::shared_ptr<VEZMobleItemFinanceDY> value) { m_financeDY = std::move(value); }
    const std::shared_ptr<VEZMobileItemExtData>& extData() const { return m_extData; }
    void setExtData(std::shared_ptr<VEZMobileItemExtData> value) { m_extData = std::move(value); }

private:
    int32_t m_responseState = kFailed;
    std::shared_ptr<VEZMobleStockSnapShot> m_stockSnapShot;
    std::shared_ptr<VEZMobleItemFinanceDY> m_financeDY;
    std::shared_ptr<VEZMobileItemExtData> m_extData;
};

}  // namespace kq
