/*
 * Reads after-hours records from two frame layouts, chosen by the type in the head: a push holds
 * one record directly after the head, a reply holds a count and then a run of records. Both end in
 * the same list, which goes into the base-parsed reply only once its records have been read, so
 * one bad record refuses the whole frame.
 */
#include "marketdata/messages/quote/VEZ_SnapshotAfterHourTradeInfoResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kListHeadSize = 10;
constexpr size_t kRecordSize = tagSnapshotAfterHourTradeInfo::kSize;

}  // namespace

std::shared_ptr<VEZ_SnapshotAfterHourTradeInfoResponse>
VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head) {
        return nullptr;
    }
    std::vector<std::shared_ptr<SnapshotAfterHourTradeInfo>> snapShots;
    if (head->type == kPushType) {
        // The rest of the frame is passed uncut, so judging its length is left to the record
        // parser.
        auto snapShot = SnapshotAfterHourTradeInfo::objectWithData(frame.subspan(kFrameHeadSize));
        if (!snapShot) {
            return nullptr;
        }
        snapShots.push_back(std::move(snapShot));
    } else if (head->type == kReplyType) {
        if (frame.size() < kListHeadSize) {
            return nullptr;
        }
        ByteReader reader(frame.subspan(kFrameHeadSize, sizeof(int32_t)));
        const int32_t count = reader.readInt32();
        if (count > 0) {
            // 64-bit: the count is the server's, and 40 × count does not fit 32 bits for every count.
            const uint64_t needed = kListHeadSize + uint64_t{kRecordSize} * static_cast<uint64_t>(count);
            if (frame.size() < needed) {
                return nullptr;
            }
            // Reserving follows the length check, so a huge count in a short frame cannot cause a
            // huge allocation.
            snapShots.reserve(static_cast<size_t>(count));
            for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
                // With i = 2 the record starts at 10 + 2 × 40 = 90.
                const ByteView record = frame.subspan(kListHeadSize + i * kRecordSize, kRecordSize);
                auto snapShot = SnapshotAfterHourTradeInfo::objectWithData(record);
                if (!snapShot) {
                    return nullptr;
                }
                snapShots.push_back(std::move(snapShot));
            }
        }
    } else {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_SnapshotAfterHourTradeInfoResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->setSnapShots(std::move(snapShots));
    return reply;
}

}  // namespace kq
