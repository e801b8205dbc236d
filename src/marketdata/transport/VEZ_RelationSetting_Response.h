#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The relation-setting reply, 30085: head, an int32 not used, the int32 result at offset 10. None for another
// type or fewer than 14 bytes. The result goes into `result`, its text into `msg`.
class VEZ_RelationSetting_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_RelationSetting_Response";
    static constexpr int16_t kType = 30085;
    static constexpr size_t kRecordSize = 14;

    static std::shared_ptr<VEZ_RelationSetting_Response> objectWithData(ByteView frame);

    // The text of `result`, from the string table with the Chinese text as key.
    std::string errorMsg() const;
};

}  // namespace kq
