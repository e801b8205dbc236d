#pragma once

#include "http/BaseLogic.h"
#include "http/RequestAdvertisementList.h"
#include "http/ResponseAdvertisementList.h"

#include <functional>
#include <memory>

namespace kq {

// The advertisements of the new-stock pages, for the IPO data layer: the blocking query and the fetch that
// keeps what those pages show.
class AdvertisementListLogic : public BaseLogic {
public:
    static constexpr double kTimeOut = 3.0;

    // Blocks the calling thread (never the main one) for at most kTimeOut.
    static std::shared_ptr<ResponseAdvertisementList> queryAdvertisementList(
        const RequestAdvertisementList& request);

    using AdsCompletion = std::function<void(const ResponseAdvertisementList::AdsList& ads)>;
    // Data type "16", resolution "2x": on the blocking pool, then on the main queue, only for result 1, the
    // advertisements whose link does not contain "MsgSubscribe", in reply order. Any other answer calls
    // nothing. The completion may be empty.
    static void refreshNewStockAds(AdsCompletion completion);
};

}  // namespace kq
