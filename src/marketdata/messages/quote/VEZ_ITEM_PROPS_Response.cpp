/*
 * Parses one item-properties reply: the fixed fields are read first, the domain block behind them
 * is unpacked next, and only then is the reply built through the base parse and filled. A failure
 * at one of these steps yields null, so callers do not see a half-filled reply.
 */
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"

#include "marketdata/messages/quote/TK_DomainExt.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kPropsCodeOffset = 12;
constexpr size_t kPropsCodeSize = 11;

}  // namespace

std::shared_ptr<VEZ_ITEM_PROPS_Response> VEZ_ITEM_PROPS_Response::objectWithData(ByteView frame) {
    if (frame.size() < kMinSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kPropsCodeOffset);
    // Code bytes that do not decode give an empty code, not a refusal; the state still lies at 12
    // + 11 = 23.
    std::string itemCode = reader.readOptionalFixedText(kPropsCodeSize, TextEncoding::UTF8).value_or("");
    const int32_t responseState = reader.readInt32();
    if (!reader.ok()) {
        return nullptr;
    }
    TK_DomainExt domain;
    if (!domain.dePackage(frame.subspan(kMinSize))) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_ITEM_PROPS_Response>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->setResponseState(responseState);
    reply->setItemCode(std::move(itemCode));
    reply->setPropsID(domain.propsID());
    reply->setPropsVal(domain.propsVal());
    reply->setPropsName(domain.propsName());
    return reply;
}

}  // namespace kq
