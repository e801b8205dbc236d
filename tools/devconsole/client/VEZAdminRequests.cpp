#include "devconsole/client/VEZAdminRequests.h"

#include "platform/ByteWriter.h"

namespace kq::devconsole {

namespace {

constexpr size_t kCodeWidth = 11;
constexpr size_t kPathWidth = 128;
constexpr size_t kDataTypeWidth = 10;
constexpr size_t kModuleWidth = 30;
constexpr size_t kEleWidth = 20;

ByteWriter head(size_t frameSize, int16_t type) {
    ByteWriter writer(frameSize);
    writer.writeInt32(static_cast<int32_t>(frameSize));
    writer.writeInt16(type);
    return writer;
}

void text(ByteWriter& writer, const std::string& value, size_t width) {
    writer.writeFixedBytes(asBytes(value), width);
}

}  // namespace

Bytes VEZMonitorChannelRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    writer.writeInt8(action);
    writer.writeInt32(channelType);
    return writer.take();
}

Bytes VEZDeleteHisDataInfoRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    writer.writeInt32(static_cast<int32_t>(dataType));
    text(writer, itemCode, kCodeWidth);
    writer.writeInt32(dateBegin);
    writer.writeInt32(dateEnd);
    return writer.take();
}

Bytes VEZFixHistoryDataDayRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    text(writer, itemCode, kCodeWidth);
    writer.writeInt32(date);
    writer.writeInt32(static_cast<int32_t>(fixMask));
    for (const float value : {open, high, low, nominal, share, turnover})
        writer.writeFloat(value);
    return writer.take();
}

Bytes RDSCMDRestartRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    text(writer, exeName, kPathWidth);
    return writer.take();
}

Bytes VEZExportDataPeriodRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    writer.writeInt32(dateBegin);
    writer.writeInt32(dateEnd);
    return writer.take();
}

Bytes VEZImportDataPeriodRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    text(writer, fileName, kPathWidth);
    return writer.take();
}

Bytes VEZExportItemDataRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    text(writer, itemCode, kCodeWidth);
    text(writer, dataType, kDataTypeWidth);
    return writer.take();
}

Bytes VEZEnableModuleRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    text(writer, moduleName, kModuleWidth);
    writer.writeInt32(start ? 1 : 0);
    return writer.take();
}

Bytes VEZExportTodayDataRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    text(writer, ele, kEleWidth);
    return writer.take();
}

Bytes VEZImportTodayDataRequest::toData() const {
    ByteWriter writer = head(kFrameSize, type());
    text(writer, fileName, kPathWidth);
    return writer.take();
}

}  // namespace kq::devconsole
