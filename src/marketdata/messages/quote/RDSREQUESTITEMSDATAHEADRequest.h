#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The items-data request, 10006: one kind of per-security data (the data type) for a list of securities.
// The server answers with frames of the type that carries that data, the same types it pushes; the reply
// type set here is what the legacy session waits for and what enters the operation key.
class RDSREQUESTITEMSDATAHEADRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 10006;

    // The data types, by the names the system gives them.
    static constexpr int32_t ITEMSDATATYPE_BROKERS_LIST_BID = 4;
    static constexpr int32_t ITEMSDATATYPE_BROKERS_LIST_ASK = 5;
    static constexpr int32_t ITEMSDATATYPE_MESSAGE_IN_TELETXT = 8;
    static constexpr int32_t ITEMSDATATYPE_EXTDATA_IN_TELETXT = 9;
    static constexpr int32_t ITEMSDATATYPE_HISMONEYFLOW = 10;
    static constexpr int32_t ITEMSDATATYPE_REPORTSNAPSHOT_L10 = 11;
    static constexpr int32_t ITEMSDATATYPE_NIGHTTRADEDATA = 15;
    static constexpr int32_t ITEMSDATATYPE_ZQXX = 17;
    static constexpr int32_t ITEMSDATATYPE_CAS = 18;
    static constexpr int32_t ITEMSDATATYPE_VCM = 19;
    static constexpr int32_t ITEMSDATATYPE_IEPV = 20;
    static constexpr int32_t ITEMSDATATYPE_MONEYFLOW_ITEM_HISTORY = 21;
    static constexpr int32_t ITEMSDATATYPE_AFTERHOUR_TRADEINFO = 26;
    static constexpr int32_t ITEMSDATATYPE_POS = 30;

    // Head: length int32, type int16, dataType int32, N int32; then N entries of 11 bytes.
    static constexpr size_t kHeadSize = 14;
    static constexpr size_t kCodeEntrySize = 11;
    // A code travels as at most its first 9 bytes; the entry's last two bytes are always zero.
    static constexpr size_t kCodeBytes = 9;

    // Type 10006, the reply type of `dataType` (-1 for a data type without one), no codes yet.
    explicit RDSREQUESTITEMSDATAHEADRequest(int32_t dataType);
    RDSREQUESTITEMSDATAHEADRequest(std::weak_ptr<void> sender, int32_t dataType);

    // A request of `dataType` for the one security `code`: what the transport's shortcuts send.
    static std::shared_ptr<RDSREQUESTITEMSDATAHEADRequest> make(int32_t dataType, std::string code);

    // The reply type that answers `dataType`; nothing for a data type without one.
    static std::optional<int16_t> responseTypeOfDataType(int32_t dataType);
    // Sets the reply type of `dataType`; a data type without one leaves it as it is.
    void setResponseTypeByRequest(int32_t dataType);

    // The whole frame with the codes as they stand now, inside the Taiwan envelope when the first code is a
    // Taiwan code. The first code alone decides.
    Bytes toData() const override;

    // Setting the data type does not change the reply type (as on the wire: only initialisation picks it).
    int32_t dataType() const { return m_dataType; }
    void setDataType(int32_t dataType) { m_dataType = dataType; }
    // Security codes in the system's form ("E00700"), packed in this order.
    const std::vector<std::string>& itemcodes() const { return m_itemcodes; }
    std::vector<std::string>& itemcodes() { return m_itemcodes; }
    void setItemcodes(std::vector<std::string> itemcodes) { m_itemcodes = std::move(itemcodes); }

private:
    int32_t m_dataType = 0;
    std::vector<std::string> m_itemcodes;
};

}  // namespace kq
