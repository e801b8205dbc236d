#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/transport/TaiwanEnvelope.h"
#include "platform/ByteWriter.h"

#include <algorithm>

namespace kq {

RDSREQUESTITEMSDATAHEADRequest::RDSREQUESTITEMSDATAHEADRequest(int32_t dataType)
    : RDSREQUESTITEMSDATAHEADRequest(std::weak_ptr<void>(), dataType) {}

RDSREQUESTITEMSDATAHEADRequest::RDSREQUESTITEMSDATAHEADRequest(std::weak_ptr<void> sender, int32_t dataType)
    : VEZBaseRequest(std::move(sender)), m_dataType(dataType) {
    setType(kType);
    setResponseTypeByRequest(dataType);
}

std::shared_ptr<RDSREQUESTITEMSDATAHEADRequest> RDSREQUESTITEMSDATAHEADRequest::make(int32_t dataType,
                                                                                     std::string code) {
    auto request = std::make_shared<RDSREQUESTITEMSDATAHEADRequest>(dataType);
    request->itemcodes().push_back(std::move(code));
    return request;
}

std::optional<int16_t> RDSREQUESTITEMSDATAHEADRequest::responseTypeOfDataType(int32_t dataType) {
    switch (dataType) {
    case ITEMSDATATYPE_BROKERS_LIST_BID:
    case ITEMSDATATYPE_BROKERS_LIST_ASK: return 11018;
    case ITEMSDATATYPE_MESSAGE_IN_TELETXT: return 11024;
    case ITEMSDATATYPE_EXTDATA_IN_TELETXT: return 11025;
    case ITEMSDATATYPE_HISMONEYFLOW: return 12014;
    case ITEMSDATATYPE_REPORTSNAPSHOT_L10: return 11037;
    case ITEMSDATATYPE_NIGHTTRADEDATA: return 11042;
    case ITEMSDATATYPE_ZQXX: return 11047;
    case ITEMSDATATYPE_CAS: return 11048;
    case ITEMSDATATYPE_VCM: return 11049;
    case ITEMSDATATYPE_IEPV: return 11060;
    case ITEMSDATATYPE_MONEYFLOW_ITEM_HISTORY: return 12130;
    case ITEMSDATATYPE_AFTERHOUR_TRADEINFO: return 10095;
    case ITEMSDATATYPE_POS: return 11074;
    default: return std::nullopt;
    }
}

void RDSREQUESTITEMSDATAHEADRequest::setResponseTypeByRequest(int32_t dataType) {
    if (const auto responseType = responseTypeOfDataType(dataType)) {
        setResponseType(*responseType);
    }
}

Bytes RDSREQUESTITEMSDATAHEADRequest::toData() const {
    const size_t count = m_itemcodes.size();
    const size_t frameSize = kHeadSize + kCodeEntrySize * count;
    ByteWriter writer(frameSize);
    writer.writeInt32(static_cast<int32_t>(frameSize));
    writer.writeInt16(type());
    writer.writeInt32(m_dataType);
    writer.writeInt32(static_cast<int32_t>(count));
    // Cut by bytes, not characters: codes are ASCII, and the peer reads at most nine bytes of an entry.
    for (const std::string& code : m_itemcodes) {
        const ByteView bytes = asBytes(code);
        writer.writeFixedBytes(bytes.first(std::min(bytes.size(), kCodeBytes)), kCodeEntrySize);
    }
    if (m_itemcodes.empty()) {
        return writer.take();
    }
    return TaiwanEnvelope::wrapIf(ReportBase::isTW(m_itemcodes.front()), writer.take());
}

}  // namespace kq
