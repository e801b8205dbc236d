#pragma once

#include "platform/Asio.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/FrameCutter.h"
#include "net/SocketConnector.h"
#include "net/SocketQueue.h"
#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {

class FramedLinkDelegate;

// One TCP link that carries market-data frames: the socket on its socket queue, the write queue with its
// optional time-out, and the receive buffer that is cut into frames. Both socket clients stand on it and
// differ only in what they make of its events.
//
// The thread that reads the bytes cuts them and hands the frames on (the "reader"): after a read, the socket
// queue's thread leaves the queue to its other thread and delivers the whole frames of the buffer, in
// arrival order, then whatever arrived meanwhile, until the buffer holds no whole frame. So a frame waits for
// no other thread between the socket and the delegate, and a delegate that takes long holds up neither the
// socket nor the link's other events.
//
// Nothing received is ever thrown away for being much: the buffer holds what the reader has not cut yet, and
// while it holds more than the receive bound the socket is not read, so TCP flow control holds the server
// back until the reader has caught up. A bad head is different: the bytes behind it cannot be cut, so the
// buffer goes, one line is logged and the link is closed with a protocol error, for the client's reconnect to
// start a clean stream.
//
// Threads: the socket queue's two threads belong to the link and end with shutdown(), which joins them;
// called on one of them, shutdown() leaves the joining to the global queue, which holds the link until then.
// The delegate is held weakly and never called with a lock held.
class FramedLink : public std::enable_shared_from_this<FramedLink> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr size_t kReadChunk = 64 * 1024;
    // Above this many uncut bytes the socket is not read. It must hold the longest frame, or the reader could
    // wait for bytes that are never read.
    static constexpr size_t kDefaultReceiveBound = 1024 * 1024;
    // The reader keeps the buffers of up to this many frames of this size from one batch to the next.
    static constexpr size_t kKeptBatchFrames = 1024;
    static constexpr size_t kKeptFrameCapacity = 4096;

    static std::shared_ptr<FramedLink> create(std::string queueName,
                                              std::weak_ptr<FramedLinkDelegate> delegate);
    FramedLink(Private, std::string queueName, std::weak_ptr<FramedLinkDelegate> delegate);
    ~FramedLink();
    FramedLink(const FramedLink&) = delete;
    FramedLink& operator=(const FramedLink&) = delete;

    // --- any thread ---
    void post(std::function<void()> task);
    // Runs `task` on the socket queue and waits for it; on the queue itself, at once.
    void run(const std::function<void()>& task);
    bool isSocketQueue() const;
    // Queues one whole frame for writing; nothing while not connected.
    void send(Bytes frame);
    // Ends the link for good: the socket closes, the threads end and no event follows.
    void shutdown();

    // --- socket queue only --- Connects to the first of `host`'s endpoints (IPv6 first) that takes it, after
    // closing any link that is open. The outcome is linkDidConnect or linkDidClose for `attempt`.
    void connect(uint64_t attempt, const std::string& host, uint16_t port, double timeOutSeconds);
    // Ends the open link (connecting or connected), if any.
    void close(std::optional<Error> error);
    // The attempt the socket belongs to.
    uint64_t attempt() const { return m_attempt; }

    // --- the reader (any thread) --- Received bytes are cut and delivered from now on.
    void startReading();
    // Empties the buffer and stops delivering, also in the middle of a batch; bytes that arrive meanwhile are
    // dropped, as nobody would cut them.
    void stopReading();
    bool isStopRead() const;
    // The link has ended: the reader hands on the whole frames that arrived before the end, then stops as
    // stopReading() does, dropping only an incomplete tail. The delegate hears linkDidFinishReading once the
    // last of them is out, also when the reading ends otherwise first (stopReading, startReading).
    void finishReading();
    void clearBuffer();
    // Cuts whole frames from the buffer on the calling thread until none is left or `accept` refuses one,
    // which empties the buffer.
    std::vector<Bytes> cutBuffered(const std::function<bool(const FrameHead&)>& accept);
    // The bytes received and not yet cut.
    Bytes bufferedBytes() const;
    // Every byte read from the socket since creation, dropped ones included.
    uint64_t receivedByteCount() const;

    std::optional<double> writeTimeOut() const;
    void setWriteTimeOut(std::optional<double> seconds);
    size_t receiveBound() const;
    void setReceiveBound(size_t bytes);

private:
    enum class State { Idle, Connecting, Connected };

    void didConnect();
    void readNext();
    bool didRead(size_t count);
    void resumeReading(uint64_t attempt);
    void writeNext();
    void dropUntrusted(uint64_t attempt);
    // With m_lock held: the reader starts unless it is under way.
    void startDeliveringLocked();
    // Without m_lock: tells the delegate that a finishing reader is done.
    void reportFinished();
    // Off the socket queue: hands on the whole frames of the buffer until none is left.
    void deliverFrames();
    // The reader, after a batch: lets go of what the batch's buffers hold beyond a steady stream's needs.
    void keepBatchSmall(size_t used);
    bool isCurrentBatch(uint64_t generation) const;
    // With m_lock held: once the reader has made room, the socket is read again.
    void resumeIfPausedLocked();
    void join();

    const std::string m_queueName;
    const std::weak_ptr<FramedLinkDelegate> m_delegate;
    std::atomic<bool> m_closing{false};  // shut down: no more events

    SocketQueue m_queue;
    // Socket queue only.
    asio::ip::tcp::socket m_socket{m_queue.io()};
    SocketConnector m_connector{m_socket};
    asio::steady_timer m_writeTimer{m_queue.io()};
    Bytes m_readChunk = Bytes(kReadChunk);
    std::deque<Bytes> m_writeQueue;
    bool m_writing = false;
    bool m_readPending = false;
    uint64_t m_writeId = 0;
    State m_state = State::Idle;
    uint64_t m_attempt = 0;

    mutable std::mutex m_settingsMutex;
    std::optional<double> m_writeTimeOut;          // guarded by m_settingsMutex
    size_t m_receiveBound = kDefaultReceiveBound;  // guarded by m_settingsMutex

    mutable std::mutex m_lock;
    FrameCutter m_buffer;          // guarded by m_lock
    bool m_stopRead = true;        // guarded by m_lock
    bool m_delivering = false;     // guarded by m_lock; the reader is queued or under way
    bool m_readPaused = false;     // guarded by m_lock; the socket waits for the reader
    bool m_untrusted = false;      // guarded by m_lock; a bad head ended this stream
    bool m_finishing = false;      // guarded by m_lock; finishReading() was called
    uint64_t m_bufferAttempt = 0;  // guarded by m_lock; the attempt the buffered bytes came from
    uint64_t m_receivedBytes = 0;  // guarded by m_lock
    // Changed under m_lock; read without it between the frames of a batch.
    std::atomic<uint64_t> m_readerGeneration{0};
    // The reader only (one at a time): the frames of the batch under way, their buffers reused.
    std::vector<std::pair<Bytes, FrameHead>> m_batch;
};

}  // namespace kq
