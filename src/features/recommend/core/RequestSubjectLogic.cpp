/*
 * Wraps the arguments in a list request and starts the exchange, moving both completions into it;
 * the reply arrives as a ResponseSubjectsList.
 */
#include "features/recommend/core/RequestSubjectLogic.h"

#include "features/recommend/core/RequestSubjectsList.h"
#include "features/recommend/core/SubjectExchange.h"

namespace kq {

void RequestSubjectLogic::serialno(const std::optional<std::string>& serialno,
                                   const std::optional<std::string>& type, int64_t page, int64_t numb,
                                   ListBlock successBlock, ListBlock failedBlock) {
    runSubjectExchange<ResponseSubjectsList>(
        std::make_shared<RequestSubjectsList>(serialno, type, page, numb), std::move(successBlock),
        std::move(failedBlock));
}

}  // namespace kq
