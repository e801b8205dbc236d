/*
 * Builds the extended index request, where the chosen kind decides both the message type sent and
 * the reply type expected.
 */
#include "marketdata/messages/quote/REQUESTIndexDataEx.h"

#include "platform/ByteWriter.h"

namespace kq {

REQUESTIndexDataEx::REQUESTIndexDataEx(int32_t indexType) {
    // Goes through the setter so that the message and reply types are set along with the kind.
    setIndexType(indexType);
}

std::shared_ptr<REQUESTIndexDataEx> REQUESTIndexDataEx::requestWithIndexType(int32_t indexType,
                                                                            std::string itemCode) {
    auto request = std::make_shared<REQUESTIndexDataEx>(indexType);
    request->setItemCode(std::move(itemCode));
    return request;
}

void REQUESTIndexDataEx::setIndexType(int32_t indexType) {
    m_indexType = indexType;
    // The two types change together, keeping the request paired with its reply.
    if (indexType == kIndexTypeIndexData) {
        setType(kIndexDataType);
        setResponseType(kIndexDataResponseType);
    } else if (indexType == kIndexTypeElementData) {
        setType(kElementDataType);
        setResponseType(kElementDataResponseType);
    }
}

Bytes REQUESTIndexDataEx::toData() const {
    ByteWriter writer(kSize);
    // The length counts the whole frame, itself included: 4 + 2 + 11 = 17.
    writer.writeInt32(static_cast<int32_t>(kSize));
    writer.writeInt16(type());
    writer.writeFixedBytes(asBytes(m_itemCode), kItemCodeSize);
    return writer.take();
}

}  // namespace kq
