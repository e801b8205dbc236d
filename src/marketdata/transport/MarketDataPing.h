#pragma once

#include "marketdata/messages/base/TransportConstants.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"
#include "platform/Bytes.h"

namespace kq {

// The market-data link's keep-alive: length 10, type 10012, int32 0.
class MarketDataPing {
public:
    static Bytes frame() {
        ByteWriter body;
        body.writeInt32(0);
        return MarketDataFrame::make(kFrameTypePing, body.data());
    }
};

}  // namespace kq
