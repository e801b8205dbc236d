#pragma once

#include <cstdint>
#include <string>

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
};

}  // namespace kq
