#pragma once

#include <vector>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

namespace kq {

// A request that goes out as several frames: its begin frame, then its data frames in order, then its own
// toData() as the end frame, after which the reply is awaited. The watchlist-group upload is one.
class VEZUploadFramesRequest : public VEZBaseRequest {
public:
    using VEZBaseRequest::VEZBaseRequest;

    virtual Bytes uploadBegin() const = 0;
    virtual std::vector<Bytes> uploadData() const = 0;
};

}  // namespace kq
