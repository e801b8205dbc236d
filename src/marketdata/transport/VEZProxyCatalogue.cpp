// VEZProxy: the catalogue's operations with logic of their own (watchlist upload, channels, server files).
#include "marketdata/transport/VEZProxy.h"

#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"

namespace kq {

bool VEZProxy::writeUploadFrames(const VEZUploadFramesRequest& request) {
    if (!m_comm->isConnected()) {
        return false;
    }
    // Straight to the link from this thread, so they precede the end frame the exchange writes.
    m_comm->writeData(request.uploadBegin());
    for (const Bytes& group : request.uploadData()) {
        m_comm->writeData(group);
    }
    return true;
}

void VEZProxy::subscribeChannel(const VEZBaseRequest& request) {
    if (m_comm->isConnected()) {
        m_comm->writeData(request.toData());
    }
}

void VEZProxy::unSubscribeChannel(const VEZBaseRequest& request) {
    if (m_comm->isConnected()) {
        m_comm->writeData(request.toData());
    }
}

int16_t VEZProxy::requestFileWithReq(const VEZFileWithTimeRequest& request) {
    return m_files->requestFile(request, true);
}

int16_t VEZProxy::requestFileAfterLoginWithReq(const VEZFileWithTimeRequest& request) {
    return m_files->requestFile(request, false);
}

}  // namespace kq
