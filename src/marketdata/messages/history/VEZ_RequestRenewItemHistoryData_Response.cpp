/*
 * Collects renewed day bars from a series of packets. objectWithData() makes the reply without
 * bars, and each call of appendData() then checks one packet and adds its bars behind those
 * already held.
 */
#include "marketdata/messages/history/VEZ_RequestRenewItemHistoryData_Response.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

VEZ_RequestRenewItemHistoryData_Response::VEZ_RequestRenewItemHistoryData_Response() = default;
VEZ_RequestRenewItemHistoryData_Response::~VEZ_RequestRenewItemHistoryData_Response() = default;

std::shared_ptr<VEZ_RequestRenewItemHistoryData_Response>
VEZ_RequestRenewItemHistoryData_Response::objectWithData(ByteView frame) {
    return VEZBaseResponse::objectWithData<VEZ_RequestRenewItemHistoryData_Response>(frame);
}

bool VEZ_RequestRenewItemHistoryData_Response::appendData(ByteView frame) {
    // The zero-filled copy lets the header be read in full even when the frame is shorter.
    const Bytes header = PackedRecord::zeroFilled(frame, kPacketHeadSize);
    ByteReader reader(header);
    reader.skip(4);
    if (reader.readInt16() != kReplyType) {
        return false;
    }
    // The reader stands at 6 after the type, so this skips 21 bytes to reach 27.
    reader.skip(kCountOffset - reader.position());
    const int32_t count = reader.readInt32();
    if (reader.readUInt8() != 0) {
        setFinished(true);
    }
    // Must come before the loop, which cuts the frame by the count alone.
    if (!HistoryWire::holds(frame, kPacketHeadSize, count, DayBarData::kRecordSize)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        const size_t offset = kPacketHeadSize + static_cast<size_t>(i) * DayBarData::kRecordSize;
        // Bar 2 starts at 32 + 2 * 28 = 88. Nothing looks for duplicates, so a packet given twice
        // adds its bars twice.
        m_dayBars.push_back(DayBarData::objectWithData(frame.subspan(offset, DayBarData::kRecordSize)));
    }
    return true;
}

}  // namespace kq
