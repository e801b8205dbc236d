/*
 * Both overloads build a request from their arguments and pass it to runSubjectExchange with the
 * two completions; the template argument names the reply class the completions receive.
 */
#include "features/recommend/core/RecommendStockLogic.h"

#include "features/recommend/core/RequestSubject.h"
#include "features/recommend/core/RequestSubjectsList.h"
#include "features/recommend/core/SubjectExchange.h"

namespace kq {

void RecommendStockLogic::serialno(const std::optional<std::string>& serialno,
                                   const std::optional<std::string>& type, int64_t page, int64_t numb,
                                   Block<ResponseRecommendStockList> successBlock,
                                   Block<ResponseRecommendStockList> failedBlock) {
    // The request keeps its own copies of the texts, so the caller's optionals need not outlive
    // the call. The completions are moved on, not copied.
    runSubjectExchange<ResponseRecommendStockList>(
        std::make_shared<RequestRecommendStockList>(serialno, type, page, numb), std::move(successBlock),
        std::move(failedBlock));
}

void RecommendStockLogic::serialno(const std::optional<std::string>& serialno,
                                   Block<ResponseSubject> successBlock, Block<ResponseSubject> failedBlock) {
    runSubjectExchange<ResponseSubject>(std::make_shared<RequestSubject>(serialno), std::move(successBlock),
                                        std::move(failedBlock));
}

}  // namespace kq
