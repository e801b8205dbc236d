#include "marketdata/messages/history/VEZDownloadCustomBlkRequest.h"

#include "marketdata/messages/history/CustomBlkFrame.h"

namespace kq {

VEZDownloadCustomBlkRequest::VEZDownloadCustomBlkRequest() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes VEZDownloadCustomBlkRequest::toData() const {
    return CustomBlkFrame::frame(type(), VEZBaseRequest::sessionNumber(sessionID()), m_userPassport);
}

}  // namespace kq
