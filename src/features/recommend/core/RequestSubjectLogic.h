#pragma once

#include "features/recommend/core/ResponseSubjectsList.h"
#include "http/RequestShareLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// The new-recommendations panel's page of subjects, and the share upload it inherits. Each call returns at
// once and later runs exactly one completion on the main queue. Called on the main thread.
class RequestSubjectLogic : public RequestShareLogic {
public:
    using ListBlock = std::function<void(std::shared_ptr<ResponseSubjectsList>)>;

    static void serialno(const std::optional<std::string>& serialno, const std::optional<std::string>& type,
                         int64_t page, int64_t numb, ListBlock successBlock, ListBlock failedBlock);
};

}  // namespace kq
