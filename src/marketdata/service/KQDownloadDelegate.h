#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kq {

class VEZFileWithTimeRequest;

// The download manager's owner: the market-data manager.
class KQDownloadDelegate {
public:
    virtual ~KQDownloadDelegate() = default;

    // A file was written anew under the data root; `fileName` is its last path component. On the
    // connection's reader, which parsed the file's last frame.
    virtual void onReceiveFileChanged(const std::string& /*fileName*/) {}
    // One blocking file exchange over the owner's current connection: 1 done, -1 not sent or timed out.
    virtual int16_t requestFileWithReq(VEZFileWithTimeRequest& request, bool afterLogin) = 0;
    // Several exchanges over the owner's current connection, at most `atOnce` under way (see
    // VEZDownloadFileObjDelegate::requestFilesWithReqs). Unless overridden: one after another.
    virtual std::vector<int16_t> requestFilesWithReqs(const std::vector<VEZFileWithTimeRequest*>& requests,
                                                      bool afterLogin, size_t /*atOnce*/,
                                                      const std::function<void(size_t)>& willSend) {
        std::vector<int16_t> answers;
        for (size_t i = 0; i < requests.size(); ++i) {
            if (willSend) {
                willSend(i);
            }
            answers.push_back(requestFileWithReq(*requests[i], afterLogin));
        }
        return answers;
    }
};

}  // namespace kq
