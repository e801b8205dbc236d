#include "marketdata/messages/history/RDSSHAREOWNEREVENTResponse.h"

#include "marketdata/model/records/PackedRecord.h"

namespace kq {

std::shared_ptr<RDSSHAREOWNEREVENTResponse> RDSSHAREOWNEREVENTResponse::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    const ByteView view(record);
    auto event = std::make_shared<RDSSHAREOWNEREVENTResponse>();
    event->m_itemCode = PackedRecord::fixedText(view.first(kItemCodeSize), TextEncoding::UTF8);
    event->m_shareOwnerName = PackedRecord::fixedText(view.subspan(kItemCodeSize, kOwnerNameSize),
                                                      TextEncoding::UTF8);
    event->m_interestsCode = PackedRecord::fixedText(view.subspan(kInterestsCodeOffset, kInterestsCodeSize),
                                                     TextEncoding::UTF8);
    return event;
}

}  // namespace kq
