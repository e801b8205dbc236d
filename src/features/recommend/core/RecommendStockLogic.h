#pragma once

#include "features/recommend/core/ResponseSubject.h"
#include "features/recommend/core/ResponseSubjectsList.h"
#include "http/BaseLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// The recommendations screen's subject exchanges: a page of a list, or one subject. Each call returns at
// once and later runs exactly one completion on the main queue with the reply (1 in `m_result` for the
// success one). No retry, no cache, no cancellation. Called on the main thread.
class RecommendStockLogic : public BaseLogic {
public:
    template <class Reply>
    using Block = std::function<void(std::shared_ptr<Reply>)>;

    static void serialno(const std::optional<std::string>& serialno, const std::optional<std::string>& type,
                         int64_t page, int64_t numb, Block<ResponseRecommendStockList> successBlock,
                         Block<ResponseRecommendStockList> failedBlock);
    static void serialno(const std::optional<std::string>& serialno, Block<ResponseSubject> successBlock,
                         Block<ResponseSubject> failedBlock);
};

}  // namespace kq
