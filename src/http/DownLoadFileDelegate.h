#pragma once

namespace kq {

// Receives the progress of RequestManager::downloadFileWithURL(), on the main queue.
class DownLoadFileDelegate {
public:
    virtual ~DownLoadFileDelegate() = default;

    // The fraction of the file received so far, from 0 to 1.
    virtual void didDownloadDataPercent(double /*percent*/) {}
};

}  // namespace kq
