#pragma once

#include "features/account/core/AccountExchange.h"
#include "http/BaseLogic.h"
#include "platform/Bytes.h"

#include <optional>
#include <string>

namespace kq {

// The personal centre's two server changes: the nickname and the head picture. Each returns at once and
// later runs exactly one block on the main queue; nothing is written to the user record here.
class KQPersonalCenterLogic : public BaseLogic {
public:
    static void setNickWithOldName(const std::optional<std::string>& oldName,
                                   const std::optional<std::string>& newName, AccountBlock successBlock,
                                   AccountBlock failedBlock);
    // The blocks receive a ResponseUploadUserHeadImg.
    static void setPersonalHeadIcon(Bytes image, AccountBlock successBlock, AccountBlock failedBlock);
};

}  // namespace kq
