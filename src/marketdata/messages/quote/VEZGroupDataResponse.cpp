/*
 * Parses a group data reply in the reading the caller names; the frame's own type must then agree
 * with it. Both readings check type and size first, read their fields into locals, and only then
 * create the reply and move the fields in.
 */
#include "marketdata/messages/quote/VEZGroupDataResponse.h"

#include "marketdata/model/records/PackedRecord.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kGroupCodeOffset = 6;
constexpr size_t kGroupCodeSize = 1;

}  // namespace

std::shared_ptr<VEZGroupDataResponse> VEZGroupDataResponse::objectWithData(ByteView frame) {
    return objectWithData(frame, false);
}

std::shared_ptr<VEZGroupDataResponse> VEZGroupDataResponse::objectWithData(ByteView frame, bool isSnapShot) {
    return isSnapShot ? snapShotWithData(frame) : plainWithData(frame);
}

std::shared_ptr<VEZGroupDataResponse> VEZGroupDataResponse::plainWithData(ByteView frame) {
    if (MarketDataFrame::readHeadPadded(frame).type != kPlainReplyType || frame.size() < kPlainSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    // Skips the 4-byte length and 2-byte type; the letter and the date then end at 6 + 1 + 4 = 11,
    // which is kPlainSize.
    reader.skip(kGroupCodeOffset);
    auto groupCode = PackedRecord::fixedText(reader.readView(kGroupCodeSize), TextEncoding::UTF8);
    const int32_t date = reader.readInt32();
    auto reply = VEZBaseResponse::objectWithData<VEZGroupDataResponse>(frame);
    reply->m_groupCode = std::move(groupCode);
    reply->m_date = date;
    return reply;
}

std::shared_ptr<VEZGroupDataResponse> VEZGroupDataResponse::snapShotWithData(ByteView frame) {
    if (MarketDataFrame::readHeadPadded(frame).type != kSnapShotReplyType ||
        frame.size() < kSnapShotHeadSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kGroupCodeOffset);
    const int32_t count = reader.readInt32();
    // Clamped before the conversion, because -1 as a size_t would be huge and fail the room test
    // instead of meaning no records.
    const size_t records = count > 0 ? static_cast<size_t>(count) : 0;
    // Divided, not multiplied: the count comes from the server and may be any int32.
    if (reader.remaining() / ReportSnapShot::kRecordSize < records) {
        return nullptr;
    }
    SnapShots snapShots;
    // The room test has already tied the count to the bytes present, so the reservation cannot
    // outgrow the frame: 2 records need 318 bytes, and 317 / 159 = 1 would have returned null.
    snapShots.reserve(records);
    for (size_t i = 0; i < records; ++i) {
        // Each read advances by a full record, keeping the frame's order; bytes after the last
        // counted record are not read.
        snapShots.push_back(ReportSnapShot::objectWithData(reader.readView(ReportSnapShot::kRecordSize)));
    }
    auto reply = VEZBaseResponse::objectWithData<VEZGroupDataResponse>(frame);
    reply->m_snapShots = std::move(snapShots);
    return reply;
}

}  // namespace kq
