#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"

#include "marketdata/messages/quote/TK_DomainExt.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/transport/TaiwanEnvelope.h"
#include "platform/ByteWriter.h"


namespace kq {

VEZ_ITEM_PROPS_Request::VEZ_ITEM_PROPS_Request() {
    setType(kType);
    setResponseType(kResponseType);
}

std::shared_ptr<VEZ_ITEM_PROPS_Request> VEZ_ITEM_PROPS_Request::requestWithItemCode(std::string itemCode) {
    auto request = std::make_shared<VEZ_ITEM_PROPS_Request>();
    request->setItemCode(std::move(itemCode));
    return request;
}

Bytes VEZ_ITEM_PROPS_Request::toData() const {
    TK_DomainExt domain(TK_DomainExt::kPropNameTypeID);
    for (uint16_t propID = kFirstPropID; propID <= kLastPropID; ++propID) {
        domain.addPropWithPropsID(propID, 0);
    }
    const auto block = domain.packageRequest();
    if (!block) {
        return {};
    }

    ByteWriter writer(kHeadSize + block->size());
    writer.writeInt32(static_cast<int32_t>(kHeadSize + block->size()));
    writer.writeInt16(type());
    writer.writeInt32(VEZBaseRequest::sessionNumber(VEZBaseRequest::defaultSessionID()));
    writer.writeInt16(lang());
    writer.writeFixedBytes(asBytes(m_itemCode), kItemCodeSize);
    writer.writeBytes(*block);
    if (ReportBase::isTW(m_itemCode)) {
        return TaiwanEnvelope::wrap(writer.data(), kTaiwanEnvelopeLength);
    }
    return writer.take();
}

}  // namespace kq
