#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Bytes.h"
#include "platform/Clock.h"

namespace kq {

class Communication;
class VEZFileWithTimeRequest;
class VEZFileWithTimeResponse;
class VEZFileWithTimeResponseDelegate;
class VEZWaitCondition;

// The server-file requests of the legacy session and the start-up bookkeeping around them: failures in a
// row, whether the link is to drop at the end of start-up and whether the failed-files prompt is due.
class VEZFileTransfer {
public:
    static constexpr double kFileRequestWait = 12.0;
    // Start-up file requests stop after this many failures in a row.
    static constexpr int64_t kMaxFileFailures = 3;
    static constexpr int16_t kFileFinished = 1;
    static constexpr int16_t kFileFailed = -1;

    // Waits count on `clock` (null: the system clock).
    VEZFileTransfer(std::shared_ptr<Communication> comm, std::shared_ptr<Clock> clock);
    VEZFileTransfer(const VEZFileTransfer&) = delete;
    VEZFileTransfer& operator=(const VEZFileTransfer&) = delete;

    // 1 when the transfer finished (or the local copy is current) within 12 s, -1 otherwise; -1 at once
    // with the link down. `startUp` adds the bookkeeping: after three failures in a row -1 without sending,
    // and the link is marked to drop at the end of start-up (as after a failed US group file).
    int16_t requestFile(const VEZFileWithTimeRequest& request, bool startUp);
    // A frame of the transfer (10015, 10016, 10017).
    void receive(const Bytes& frame, int16_t type);
    // The start-up work is over: the failure count restarts; a drop the file requests asked for happens
    // now, with the prompt about failed files when they asked for that too.
    void initSystemSuccess();

    // The transfer being received; made on first use, telling `responseDelegate` of written files.
    std::shared_ptr<VEZFileWithTimeResponse> fileResponse();
    void setResponseDelegate(std::weak_ptr<VEZFileWithTimeResponseDelegate> delegate);
    int64_t failureCount() const;
    void setFailureCount(int64_t count);
    bool shouldDisconnect() const;
    void setShouldDisconnect(bool value);
    bool shouldPrompt() const;
    void setShouldPrompt(bool value);

private:
    const std::shared_ptr<Communication> m_comm;
    // Counts finished transfers.
    const std::shared_ptr<VEZWaitCondition> m_downloadFileCondition;

    mutable std::mutex m_mutex;
    std::weak_ptr<VEZFileWithTimeResponseDelegate> m_responseDelegate;  // guarded by m_mutex
    std::shared_ptr<VEZFileWithTimeResponse> m_fileResponse;            // guarded by m_mutex
    int64_t m_failureCount = 0;                                         // guarded by m_mutex
    bool m_shouldDisconnect = false;                                    // guarded by m_mutex
    bool m_shouldPrompt = false;                                        // guarded by m_mutex
};

}  // namespace kq
