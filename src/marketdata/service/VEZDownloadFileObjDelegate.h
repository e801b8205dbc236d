#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kq {

class VEZFileWithTimeRequest;

// Runs the start-up list's file exchanges: the download manager.
class VEZDownloadFileObjDelegate {
public:
    virtual ~VEZDownloadFileObjDelegate() = default;

    // One blocking exchange: 1 completed (the request's up2date tells which way), -1 otherwise.
    virtual int16_t requestFileWithReq(VEZFileWithTimeRequest& request) = 0;
    // The exchanges of `requests`, sent in their order with at most `atOnce` under way; `willSend(i)` runs
    // on the calling thread just before request i goes out. Blocks until each has ended; one answer per
    // request, as above. Unless overridden: one exchange after another.
    virtual std::vector<int16_t> requestFilesWithReqs(const std::vector<VEZFileWithTimeRequest*>& requests,
                                                      size_t /*atOnce*/,
                                                      const std::function<void(size_t)>& willSend) {
        std::vector<int16_t> answers;
        for (size_t i = 0; i < requests.size(); ++i) {
            if (willSend) {
                willSend(i);
            }
            answers.push_back(requestFileWithReq(*requests[i]));
        }
        return answers;
    }
};

}  // namespace kq
