#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// The items-data request, 10006, for one data type of a list of securities. The data type picks the reply
// type: 8 → 11024, 9 → 11025, 11 → 11037, 17 → 11047, 18 → 11048, 19 → 11049, 20 → 11060, 26 → 10095,
// 30 → 11074. The record belongs to the quote messages; until they pack it, the frame carries the head
// only.
class RDSREQUESTITEMSDATAHEADRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 10006;

    explicit RDSREQUESTITEMSDATAHEADRequest(int32_t dataType) : m_dataType(dataType) {
        setType(kType);
        setResponseType(responseTypeOfDataType(dataType));
    }

    // -1 for a data type with no reply.
    static int16_t responseTypeOfDataType(int32_t dataType) {
        switch (dataType) {
        case 8: return 11024;
        case 9: return 11025;
        case 11: return 11037;
        case 17: return 11047;
        case 18: return 11048;
        case 19: return 11049;
        case 20: return 11060;
        case 26: return 10095;
        case 30: return 11074;
        default: return -1;
        }
    }

    int32_t dataType() const { return m_dataType; }
    const std::vector<std::string>& itemcodes() const { return m_itemcodes; }
    std::vector<std::string>& itemcodes() { return m_itemcodes; }

    Bytes toData() const override { return MarketDataFrame::make(type()); }

private:
    int32_t m_dataType;
    std::vector<std::string> m_itemcodes;
};

}  // namespace kq
