#pragma once

#include <string>

#include "platform/Bytes.h"

namespace kq {

// What the legacy session proxy tells its owner (the older data manager) of received frames: pushes by
// kind, the replies that pass through, file updates and the server's log-out. Every operation but
// onReceiveLogout runs on the link's delivery queue, one frame at a time in arrival order; onReceiveLogout
// runs on the main queue. Each takes the whole frame, head included. A delegate that also derives from
// CommunicationDelegate hears the link's drop and reconnect events as well (on the main queue).
class VEZProxyDelegate {
public:
    virtual ~VEZProxyDelegate() = default;

    virtual void onReceiveTTFRAME_DATA_BID_ASK_1(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_BID_ASK_5(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_BID_ASK_5_EXT(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_BID_ASK_10(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_BROKERSLIST(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_TRADETICK_EXT(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_SHARE_TURNOVER(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_LASTSNAPSHOT(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_DOUBLE(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_FLOAT(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_INT(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_ZQXX(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_INDEX_DATA_EX(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_Index_DataExElement(const Bytes& frame) = 0;
    virtual void onReceiveComboSeries_PushItemData(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_NightTrade_Status(const Bytes& frame) = 0;
    virtual void onReceiveTTFRAME_DATA_NIGHTTRADE(const Bytes& frame) = 0;
    virtual void onReceiveLogout() {}
    // The name of a file just written by a server-file transfer.
    virtual void onReceiveFileChanged(const std::string& /*fileName*/) {}
    // Every frame that takes the reply path, whether or not an exchange waited for it.
    virtual void onReceiveResponseData(const Bytes& frame) = 0;
    virtual void onNotify_FileUpdate(const Bytes& frame) = 0;
};

}  // namespace kq
