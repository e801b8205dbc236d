#include "features/activities/core/ActivePageLogic.h"

#include "features/activities/core/ActivitiesExchange.h"
#include "features/activities/core/RequestActivePageList.h"

namespace kq {

void ActivePageLogic::requestActiveDataWithPage(int64_t page, int64_t num,
                                                const std::optional<std::string>& type,
                                                PageBlock successBlock, PageBlock failedBlock) {
    postActivitiesRequest<ResponseActivePageList>(
        std::make_shared<const RequestActivePageList>(page, num, type), std::move(successBlock),
        std::move(failedBlock));
}

}  // namespace kq
