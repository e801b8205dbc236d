#include "marketdata/messages/history/VEZQueryMFBlockRequest.h"

#include "platform/ByteWriter.h"

namespace kq {
namespace {

constexpr VEZQueryMFBlockRequest::Types kMFBlockTypes[VEZQueryMFBlockRequest::kKinds] = {
    {12000, 12001}, {12002, 12003}, {12004, 12005}, {12006, 12007}, {12012, 12013},
    {12008, 12009}, {12010, 12011}, {12019, 12020}, {12021, 12022}, {12023, 12024},
};

}  // namespace

VEZQueryMFBlockRequest::VEZQueryMFBlockRequest() {
    setRequestType(0);
}

const VEZQueryMFBlockRequest::Types* VEZQueryMFBlockRequest::typesOfKind(int64_t requestType) {
    if (requestType < 0 || requestType >= kKinds) {
        return nullptr;
    }
    return &kMFBlockTypes[requestType];
}

void VEZQueryMFBlockRequest::setRequestType(int64_t requestType) {
    m_requestType = requestType;
    if (const Types* types = typesOfKind(requestType)) {
        setType(types->type);
        setResponseType(types->responseType);
    }
}

Bytes VEZQueryMFBlockRequest::toData() const {
    return frame(type(), m_sortID, m_isAsc, m_total, m_pageFirst, m_pageCount);
}

Bytes VEZQueryMFBlockRequest::frame(int16_t type, int32_t sortID, int8_t sort, int16_t total,
                                    int16_t pageFirst, int16_t pageCount) {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type);
    writer.writeInt32(sortID);
    writer.writeInt8(sort);
    writer.writeInt16(total);
    writer.writeInt16(pageFirst);
    writer.writeInt16(pageCount);
    return writer.take();
}

}  // namespace kq
