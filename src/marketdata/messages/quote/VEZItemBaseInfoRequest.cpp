#include "marketdata/messages/quote/VEZItemBaseInfoRequest.h"

#include "platform/ByteWriter.h"

namespace kq {

VEZItemBaseInfoRequest::VEZItemBaseInfoRequest() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes VEZItemBaseInfoRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    // Cut by bytes: the server reads a fixed 11-byte code field.
    writer.writeFixedBytes(asBytes(m_itemCode), kItemCodeSize);
    writer.writeInt16(lang());
    return writer.take();
}

}  // namespace kq
