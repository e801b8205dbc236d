/*
 * Packs the ranking request by handing its sort and paging fields to the frame builder of
 * VEZQueryMFBlockRequest.
 */
#include "marketdata/messages/history/RDSMF_QueryItem_His3DayRequest.h"

#include "marketdata/messages/history/VEZQueryMFBlockRequest.h"

namespace kq {

Bytes RDSMF_QueryItem_His3DayRequest::toData() const {
    return VEZQueryMFBlockRequest::frame(type(), sortID(), cSort(), sTotal(), pageFirst(), pageCount());
}

}  // namespace kq
