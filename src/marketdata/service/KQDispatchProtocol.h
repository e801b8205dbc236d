#pragma once

#include <memory>

#include "platform/Bytes.h"

namespace kq {

class VEZBaseResponse;

// A subscriber of the market-data data service. It hears, on the main thread, every parsed reply and every
// whole frame that has no reply class (and that the file downloader did not take).
class KQDispatchProtocol {
public:
    virtual ~KQDispatchProtocol() = default;

    virtual void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& /*response*/) {}
    // True when the subscriber took the frame.
    virtual bool onReceiveRowData(const Bytes& /*frame*/) { return false; }
};

}  // namespace kq
