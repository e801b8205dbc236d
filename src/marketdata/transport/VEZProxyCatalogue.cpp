// VEZProxy: the catalogue's operations with logic of their own (watchlist upload, channels, server files).
#include "marketdata/transport/VEZProxy.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "platform/Log.h"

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
    return requestFile(request, true);
}

int16_t VEZProxy::requestFileAfterLoginWithReq(const VEZFileWithTimeRequest& request) {
    return requestFile(request, false);
}

int16_t VEZProxy::requestFile(const VEZFileWithTimeRequest& request, bool startUp) {
    if (!m_comm->isConnected()) {
        return kFileFailed;
    }
    if (startUp) {
        std::lock_guard guard(m_settingsMutex);
        if (m_failureCount >= kMaxFileFailures) {
            m_shouldDisconnect = true;
            return kFileFailed;
        }
        m_shouldPrompt = request.fileSize() == 0;
    }
    const auto response = fileResponse();
    response->setReqFileSize(request.fileSize());
    response->setReqLastModifyTime(request.lastModifyTime());

    bool finished;
    {
        std::unique_lock lock(m_downloadFileCondition->mutex);
        // A finish reported from here on counts, even before the wait begins.
        m_fileTransferDone = false;
        m_comm->writeData(request.toData());
        finished =
            waitOn(lock, m_downloadFileCondition, kFileRequestWait, [this] { return m_fileTransferDone; });
    }
    if (finished) {
        if (startUp) {
            setFailureCount(0);
        }
        return kFileFinished;
    }
    KQ_LOG_WARN("VEZProxy: {} did not arrive", request.fileName());
    response->reset();
    if (startUp) {
        const auto usGroup = FileManager::getRequestFilePathWithFileName(kDataFileUSGroup);
        std::lock_guard guard(m_settingsMutex);
        ++m_failureCount;
        if (usGroup && request.fileName() == *usGroup) {
            m_shouldDisconnect = true;
        }
    }
    return kFileFailed;
}

}  // namespace kq
