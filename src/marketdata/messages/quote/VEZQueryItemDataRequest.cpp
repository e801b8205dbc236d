#include "marketdata/messages/quote/VEZQueryItemDataRequest.h"

#include "platform/ByteWriter.h"

#include <mutex>

namespace kq {
namespace {

std::mutex g_itemDataTextMutex;
std::string g_itemDataText(VEZQueryItemDataRequest::kDefaultFixedText);  // guarded by the mutex above

}  // namespace

VEZQueryItemDataRequest::VEZQueryItemDataRequest() {
    setType(kType);
    setLang(1);
}

std::string VEZQueryItemDataRequest::fixedText() {
    std::lock_guard lock(g_itemDataTextMutex);
    return g_itemDataText;
}

void VEZQueryItemDataRequest::setFixedText(std::string text) {
    std::lock_guard lock(g_itemDataTextMutex);
    g_itemDataText = std::move(text);
}

void VEZQueryItemDataRequest::setDataType(int16_t dataType) {
    m_dataType = dataType;
    switch (dataType) {
    case 0:
        setResponseType(15007);
        break;
    case 3:
        setResponseType(15064);
        break;
    case 4:
        setResponseType(15071);
        break;
    default:
        break;
    }
}

Bytes VEZQueryItemDataRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    writer.writeFixedBytes(asBytes(fixedText()), kFixedTextSize);
    writer.writeFixedBytes(asBytes(m_itemCode), kItemCodeSize);
    writer.writeInt16(m_dataType);
    writer.writeInt16(lang());
    return writer.take();
}

}  // namespace kq
