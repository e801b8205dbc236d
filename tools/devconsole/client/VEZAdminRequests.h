#pragma once

#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

namespace kq::devconsole {

// The test server's administration commands. They exist in the developer console only, so the terminal can
// never send one. None expects a reply (reply type -1). Each packs to one little-endian frame with its
// fields back to back; a text field holds the UTF-8 bytes cut at its width and zero-filled.
struct AdminMessageTypes {
    static constexpr int16_t kMonitorChannel = 20001;
    static constexpr int16_t kDeleteHisDataInfo = 20003;
    static constexpr int16_t kFixHistoryDataDay = 20004;
    static constexpr int16_t kCMDRestart = 20006;
    static constexpr int16_t kExportDataPeriod = 20007;
    static constexpr int16_t kImportDataPeriod = 20008;
    static constexpr int16_t kExportItemData = 20009;
    static constexpr int16_t kEnableModule = 20010;
    static constexpr int16_t kExportTodayData = 20011;
    static constexpr int16_t kImportTodayData = 20012;
};

class VEZMonitorChannelRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 11;
    VEZMonitorChannelRequest() { setType(AdminMessageTypes::kMonitorChannel); }
    Bytes toData() const override;
    int8_t action = 0;
    int32_t channelType = 0;
};

class VEZDeleteHisDataInfoRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 29;
    VEZDeleteHisDataInfoRequest() { setType(AdminMessageTypes::kDeleteHisDataInfo); }
    Bytes toData() const override;
    int64_t dataType = 2;  // sent as its low 32 bits
    std::string itemCode;
    int32_t dateBegin = 0;
    int32_t dateEnd = 0;
};

class VEZFixHistoryDataDayRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 49;
    VEZFixHistoryDataDayRequest() { setType(AdminMessageTypes::kFixHistoryDataDay); }
    Bytes toData() const override;
    std::string itemCode;
    int32_t date = 0;
    int64_t fixMask = 1;  // sent as its low 32 bits
    float open = 0;
    float high = 0;
    float low = 0;
    float nominal = 0;
    float share = 0;
    float turnover = 0;
};

class RDSCMDRestartRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 134;
    RDSCMDRestartRequest() { setType(AdminMessageTypes::kCMDRestart); }
    Bytes toData() const override;
    std::string exeName;
};

class VEZExportDataPeriodRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 14;
    VEZExportDataPeriodRequest() { setType(AdminMessageTypes::kExportDataPeriod); }
    Bytes toData() const override;
    int32_t dateBegin = 0;
    int32_t dateEnd = 0;
};

class VEZImportDataPeriodRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 134;
    VEZImportDataPeriodRequest() { setType(AdminMessageTypes::kImportDataPeriod); }
    Bytes toData() const override;
    std::string fileName;
};

class VEZExportItemDataRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 27;
    VEZExportItemDataRequest() { setType(AdminMessageTypes::kExportItemData); }
    Bytes toData() const override;
    std::string itemCode;
    std::string dataType = "today";
};

class VEZEnableModuleRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 40;
    VEZEnableModuleRequest() { setType(AdminMessageTypes::kEnableModule); }
    Bytes toData() const override;
    std::string moduleName = "Sysinfo";
    bool start = false;  // sent as an int32
};

class VEZExportTodayDataRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 26;
    VEZExportTodayDataRequest() { setType(AdminMessageTypes::kExportTodayData); }
    Bytes toData() const override;
    std::string ele;
};

class VEZImportTodayDataRequest : public VEZBaseRequest {
public:
    static constexpr size_t kFrameSize = 134;
    VEZImportTodayDataRequest() { setType(AdminMessageTypes::kImportTodayData); }
    Bytes toData() const override;
    std::string fileName;
};

}  // namespace kq::devconsole
