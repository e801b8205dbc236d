#pragma once

#include "features/activities/core/ResponseActivePageList.h"
#include "http/BaseLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// Fetches one page of activities: exactly one block runs, once, on the main queue.
class ActivePageLogic : public BaseLogic {
public:
    using PageBlock = std::function<void(std::shared_ptr<ResponseActivePageList>)>;

    static void requestActiveDataWithPage(int64_t page, int64_t num, const std::optional<std::string>& type,
                                          PageBlock successBlock, PageBlock failedBlock);
};

}  // namespace kq
