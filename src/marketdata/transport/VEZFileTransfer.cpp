/*
 * Sends a request for a server file and blocks the caller until the reply path reports how it
 * went. requestFile writes the request and waits on a condition, while receive, which has to run
 * on another thread, feeds each frame to the one response object and signals when the file is
 * finished or already current. Start-up requests also keep a failure count and two flags, which
 * initSystemSuccess later turns into a disconnect and a prompt. One response and one signal count
 * serve every request, so requests must not overlap.
 */
#include "marketdata/transport/VEZFileTransfer.h"

#include "foundation/AlertPresenter.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "marketdata/transport/VEZWaitCondition.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <string_view>

namespace kq {
namespace {

// Tells the user that normal running will be affected and asks them to quit and log in again.
constexpr std::string_view kFailedFilesText = "将影响系统正常运行,请退出重新登录";
constexpr std::string_view kFailedFilesTitle = "部分文件下载失败";

}  // namespace

VEZFileTransfer::VEZFileTransfer(std::shared_ptr<Communication> comm, std::shared_ptr<Clock> clock)
    : m_comm(std::move(comm)),
      m_downloadFileCondition(std::make_shared<VEZWaitCondition>(std::move(clock))) {}

int16_t VEZFileTransfer::requestFile(const VEZFileWithTimeRequest& request, bool startUp) {
    // Returns before any bookkeeping, so a link that is down does not add to the failure count.
    if (!m_comm->isConnected()) {
        return kFileFailed;
    }
    if (startUp) {
        std::lock_guard guard(m_mutex);
        // Three timed-out start-up requests take the count to 3; the fourth sends nothing and only
        // marks the link to drop.
        if (m_failureCount >= kMaxFileFailures) {
            m_shouldDisconnect = true;
            return kFileFailed;
        }
        // Size 0 means there is no local copy to fall back on. Each start-up request that gets
        // this far overwrites the flag, so the last one decides.
        m_shouldPrompt = request.fileSize() == 0;
    }
    const auto response = fileResponse();
    // Set before the write, because the reply may be handled on another thread at once and its end
    // frame is checked against the listed size.
    response->setReqFileSize(request.fileSize());
    response->setReqLastModifyTime(request.lastModifyTime());
    response->setListedSize(request.listedSize());

    // A finish reported from here on counts, even before the wait begins.
    const uint64_t seen = m_downloadFileCondition->signals();
    m_comm->writeData(request.toData());
    if (m_downloadFileCondition->waitForSignalAfter(seen, kFileRequestWait)) {
        if (startUp) {
            setFailureCount(0);
        }
        return kFileFinished;
    }
    KQ_LOG_WARN("VEZFileTransfer: {} did not arrive", request.fileName());
    // Lets go of the part that did arrive once the wait is over.
    response->reset();
    if (startUp) {
        const auto usGroup = FileManager::getRequestFilePathWithFileName(kDataFileUSGroup);
        std::lock_guard guard(m_mutex);
        ++m_failureCount;
        // This one file marks the link to drop on its first failure, without waiting for three in
        // a row.
        if (usGroup && request.fileName() == *usGroup) {
            m_shouldDisconnect = true;
        }
    }
    return kFileFailed;
}

void VEZFileTransfer::receive(const Bytes& frame, int16_t type) {
    const auto response = fileResponse();
    switch (type) {
    case VEZFileWithTimeResponse::kTypeHead:
        // Only a current local copy ends the wait here; a refused head is a failed transfer and times out.
        if (!response->appendData(frame) && response->up2date()) {
            m_downloadFileCondition->signal();
        }
        return;
    case VEZFileWithTimeResponse::kTypeEnd:
        // An end frame that is refused or comes up short gives no signal, so requestFile runs out
        // its wait and reports failure.
        if (response->appendData(frame)) {
            m_downloadFileCondition->signal();
        }
        return;
    default:
        response->appendData(frame);
        return;
    }
}

void VEZFileTransfer::initSystemSuccess() {
    bool prompt;
    {
        std::lock_guard guard(m_mutex);
        m_failureCount = 0;
        if (!m_shouldDisconnect) {
            return;
        }
        // Cleared under the same lock that read it, so one mark leads to one disconnect.
        m_shouldDisconnect = false;
        prompt = m_shouldPrompt;
    }
    // Called with the lock released, so whatever the disconnect sets off can still use this
    // object.
    m_comm->simulateDisConnectServer();
    if (!prompt) {
        return;
    }
    // The block captures nothing, so it may run after this object is gone.
    MainQueue::shared().async([] {
        const std::string text = LocalizedString(kFailedFilesText);
        const std::string title = LocalizedString(kFailedFilesTitle);
        if (const auto presenter = AlertPresenter::shared()) {
            presenter->showError(text, title);
        } else {
            KQ_LOG_WARN("{}: {}", title, text);
        }
    });
}

std::shared_ptr<VEZFileWithTimeResponse> VEZFileTransfer::fileResponse() {
    std::weak_ptr<VEZFileWithTimeResponseDelegate> delegate;
    {
        std::lock_guard guard(m_mutex);
        if (m_fileResponse) {
            return m_fileResponse;
        }
        delegate = m_responseDelegate;
    }
    auto made = std::make_shared<VEZFileWithTimeResponse>();
    made->setDelegate(std::move(delegate));
    std::lock_guard guard(m_mutex);
    // The response is made outside the lock; if two threads get here together, the first one
    // stored wins and both return it.
    if (!m_fileResponse) {
        m_fileResponse = std::move(made);
    }
    return m_fileResponse;
}

// Must come before the first fileResponse() call, because the response takes its delegate when it
// is made.
void VEZFileTransfer::setResponseDelegate(std::weak_ptr<VEZFileWithTimeResponseDelegate> delegate) {
    std::lock_guard guard(m_mutex);
    m_responseDelegate = std::move(delegate);
}

int64_t VEZFileTransfer::failureCount() const {
    std::lock_guard guard(m_mutex);
    return m_failureCount;
}

void VEZFileTransfer::setFailureCount(int64_t count) {
    std::lock_guard guard(m_mutex);
    m_failureCount = count;
}

bool VEZFileTransfer::shouldDisconnect() const {
    std::lock_guard guard(m_mutex);
    return m_shouldDisconnect;
}

void VEZFileTransfer::setShouldDisconnect(bool value) {
    std::lock_guard guard(m_mutex);
    m_shouldDisconnect = value;
}

bool VEZFileTransfer::shouldPrompt() const {
    std::lock_guard guard(m_mutex);
    return m_shouldPrompt;
}

void VEZFileTransfer::setShouldPrompt(bool value) {
    std::lock_guard guard(m_mutex);
    m_shouldPrompt = value;
}

}  // namespace kq
