#pragma once

#include <cstdint>

namespace kq {

class VEZFileWithTimeRequest;

// Runs the start-up list's file exchanges: the download manager.
class VEZDownloadFileObjDelegate {
public:
    virtual ~VEZDownloadFileObjDelegate() = default;

    // One blocking exchange: 1 completed (the request's up2date tells which way), -1 otherwise.
    virtual int16_t requestFileWithReq(VEZFileWithTimeRequest& request) = 0;
};

}  // namespace kq
