#pragma once

#include <memory>

namespace kq {

class KQRequestPackage;

// The writer behind the send queue: the market-data manager.
class KQGroupManagerDelegate {
public:
    virtual ~KQGroupManagerDelegate() = default;

    // Writes one package on the connection; true when the write was queued on a connected socket.
    virtual bool writeToComm(const std::shared_ptr<KQRequestPackage>& package) = 0;
};

}  // namespace kq
