#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"

#include "marketdata/messages/quote/TK_DomainExt.h"
#include "marketdata/transport/TaiwanEnvelope.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/ByteWriter.h"

#include <cctype>
#include <limits>

namespace kq {
namespace {

// The session id field is numeric: the text's leading integer, saturated, 0 when there is none.
int32_t sessionNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<int32_t>::max()) {
            return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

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
    writer.writeInt32(sessionNumber(VEZBaseRequest::defaultSessionID()));
    writer.writeInt16(lang());
    writer.writeFixedBytes(asBytes(m_itemCode), kItemCodeSize);
    writer.writeBytes(*block);
    if (ReportBase::isTW(m_itemCode)) {
        return TaiwanEnvelope::wrap(writer.data(), kTaiwanEnvelopeLength);
    }
    return writer.take();
}

}  // namespace kq
