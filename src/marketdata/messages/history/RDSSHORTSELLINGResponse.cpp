#include "marketdata/messages/history/RDSSHORTSELLINGResponse.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<RDSSHORTSELLINGResponse> RDSSHORTSELLINGResponse::objectWithData(ByteView data) {
    const Bytes bytes = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(bytes);
    auto record = std::make_shared<RDSSHORTSELLINGResponse>();
    record->m_dwDate = reader.readInt32();
    record->m_wTime = reader.readUInt16();
    record->m_itemCode = PackedRecord::fixedText(reader.readView(kItemCodeSize), TextEncoding::UTF8);
    record->m_fShare = reader.readFloat();
    record->m_fShareChgPer = reader.readFloat();
    record->m_fTurnover = reader.readFloat();
    record->m_fTurnoverChgPer = reader.readFloat();
    record->m_fTotalShare = reader.readFloat();
    record->m_fTotalTurnover = reader.readFloat();
    record->m_fConstituentTurnover = reader.readFloat();
    record->m_fMarketTurnover = reader.readFloat();
    return record;
}

}  // namespace kq
