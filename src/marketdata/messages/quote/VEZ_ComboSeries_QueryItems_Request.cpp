#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Request.h"

#include "platform/ByteWriter.h"

namespace kq {

VEZ_ComboSeries_QueryItems_Request::VEZ_ComboSeries_QueryItems_Request() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes VEZ_ComboSeries_QueryItems_Request::toData() const {
    ByteWriter frame(kFrameSize);
    frame.writeInt32(static_cast<int32_t>(kFrameSize));
    frame.writeInt16(type());
    frame.writeInt8(m_cFlag);
    return frame.take();
}

}  // namespace kq
