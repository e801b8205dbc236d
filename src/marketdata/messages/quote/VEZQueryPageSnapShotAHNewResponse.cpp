#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"

namespace kq {

std::shared_ptr<VEZQueryPageSnapShotAHNewResponse> VEZQueryPageSnapShotAHNewResponse::objectWithData(
    ByteView frame) {
    const PageSnapShotAHHead head = PageSnapShotAHHead::fromBytes(frame);
    if (head.type != kType || frame.size() < kRecordsOffset) {
        return nullptr;
    }
    const size_t count = head.pageCount > 0 ? static_cast<size_t>(head.pageCount) : 0;
    if (frame.size() - kRecordsOffset < count * RecAH::kRecordSize) {
        return nullptr;
    }
    std::vector<std::shared_ptr<RecAH>> records;
    records.reserve(count);
    for (size_t index = 0; index < count; ++index) {
        records.push_back(RecAH::objectWithData(
            frame.subspan(kRecordsOffset + index * RecAH::kRecordSize, RecAH::kRecordSize)));
    }
    auto reply = VEZBaseResponse::objectWithData<VEZQueryPageSnapShotAHNewResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->m_recAHs = std::move(records);
    reply->m_head = head;
    return reply;
}

}  // namespace kq
