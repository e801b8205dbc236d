#include "net/FramedLink.h"

#include "net/FrameConstants.h"
#include "net/FramedLinkDelegate.h"
#include "net/StreamError.h"
#include "net/WaitDuration.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace kq {

using asio::ip::tcp;

std::shared_ptr<FramedLink> FramedLink::create(std::string queueName,
                                               std::weak_ptr<FramedLinkDelegate> delegate) {
    return std::make_shared<FramedLink>(Private(), std::move(queueName), std::move(delegate));
}

FramedLink::FramedLink(Private, std::string queueName, std::weak_ptr<FramedLinkDelegate> delegate)
    : m_queueName(std::move(queueName)), m_delegate(std::move(delegate)) {
    m_queue.start(m_queueName);
}

FramedLink::~FramedLink() {
    shutdown();
    join();
}

void FramedLink::post(std::function<void()> task) {
    m_queue.post(std::move(task));
}

void FramedLink::run(const std::function<void()>& task) {
    m_queue.run(task);
}

bool FramedLink::isSocketQueue() const {
    return m_queue.isCurrent();
}

void FramedLink::send(Bytes frame) {
    m_queue.post([this, frame = std::move(frame)]() mutable {
        if (m_state != State::Connected) {
            return;
        }
        m_writeQueue.push_back(std::move(frame));
        if (!m_writing) {
            writeNext();
        }
    });
}

void FramedLink::shutdown() {
    if (m_closing.exchange(true)) {
        return;
    }
    m_queue.run([this] { close(std::nullopt); });
    m_queue.stop();
    {
        std::lock_guard guard(m_lock);
        m_stopRead = true;
        m_buffer.clear();
        ++m_readerGeneration;
    }
    if (m_queue.isOwnThread()) {
        // A thread cannot wait for itself; the global queue waits for both and lets the link go after.
        DispatchQueue::global()->async([self = shared_from_this()] { self->join(); });
        return;
    }
    join();
}

void FramedLink::join() {
    m_queue.join();
}

void FramedLink::connect(uint64_t attempt, const std::string& host, uint16_t port, double timeOutSeconds) {
    if (m_closing) {
        return;
    }
    close(std::nullopt);
    m_attempt = attempt;
    m_state = State::Connecting;
    m_connector.connect(
        host, port, SocketConnector::Order::IPv6First, timeOutSeconds,
        [this, attempt] { return m_attempt == attempt && m_state == State::Connecting; },
        [this](std::error_code code) {
            if (code) {
                close(StreamError::fromSocketError(code));
                return;
            }
            didConnect();
        });
}

void FramedLink::didConnect() {
    m_state = State::Connected;
    std::error_code ignored;
    m_socket.set_option(tcp::no_delay(true), ignored);
    {
        std::lock_guard guard(m_lock);
        m_buffer.clear();
        m_readPaused = false;
        m_untrusted = false;
        // The end of the previous connection may not have reached the reader yet; left standing, it would
        // stop the reader for this connection, whose frames would then never be cut.
        m_finishing = false;
        m_bufferAttempt = m_attempt;
    }
    // Read from the start, so that a peer that speaks first or hangs up at once is heard. The first bytes can
    // only arrive once this event has returned, after the delegate has set up.
    m_readPending = false;
    readNext();
    if (const auto target = m_delegate.lock(); target && !m_closing) {
        target->linkDidConnect(m_attempt);
    }
}

void FramedLink::readNext() {
    const uint64_t attempt = m_attempt;
    m_readPending = true;
    m_socket.async_read_some(asio::buffer(m_readChunk), [this, attempt](std::error_code code, size_t count) {
        if (m_attempt != attempt) {
            return;
        }
        m_readPending = false;
        if (m_state != State::Connected) {
            return;
        }
        if (code) {
            close(StreamError::fromSocketError(code));
            return;
        }
        if (didRead(count)) {
            readNext();
        }
    });
}

bool FramedLink::didRead(size_t count) {
    const size_t bound = receiveBound();
    std::lock_guard guard(m_lock);
    m_receivedBytes += count;
    if (m_untrusted) {
        // The link is being closed; nothing more of this stream can be cut.
        return false;
    }
    if (m_stopRead) {
        return true;
    }
    m_buffer.append(ByteView(m_readChunk).first(count));
    startDeliveringLocked();
    if (m_buffer.size() >= bound) {
        m_readPaused = true;
        return false;
    }
    return true;
}

void FramedLink::resumeReading(uint64_t attempt) {
    if (m_attempt == attempt && m_state == State::Connected && !m_readPending) {
        readNext();
    }
}

void FramedLink::writeNext() {
    if (m_writeQueue.empty()) {
        m_writing = false;
        return;
    }
    m_writing = true;
    const uint64_t attempt = m_attempt;
    const uint64_t id = ++m_writeId;
    if (const auto timeOut = writeTimeOut()) {
        m_writeTimer.expires_after(waitDuration(*timeOut));
        m_writeTimer.async_wait([this, attempt, id](std::error_code code) {
            if (!code && m_attempt == attempt && m_state == State::Connected && m_writing &&
                m_writeId == id) {
                KQ_LOG_WARN("{}: write timed out", m_queueName);
                close(StreamError::fromSocketError(asio::error::timed_out));
            }
        });
    }
    auto written = [this, attempt](std::error_code code, size_t) {
        if (m_attempt != attempt || m_state != State::Connected) {
            return;
        }
        m_writeTimer.cancel();
        if (code) {
            close(StreamError::fromSocketError(code));
            return;
        }
        m_writeQueue.pop_front();
        writeNext();
    };
    asio::async_write(m_socket, asio::buffer(m_writeQueue.front()), std::move(written));
}

void FramedLink::close(std::optional<Error> error) {
    if (m_state == State::Idle) {
        return;
    }
    m_state = State::Idle;
    m_writeTimer.cancel();
    m_connector.close();
    m_writeQueue.clear();
    m_writing = false;
    {
        std::lock_guard guard(m_lock);
        m_readPaused = false;
    }
    if (const auto target = m_delegate.lock(); target && !m_closing) {
        target->linkDidClose(m_attempt, error);
    }
}

void FramedLink::dropUntrusted(uint64_t attempt) {
    if (m_attempt == attempt && m_state == State::Connected) {
        close(StreamError::fromSocketError(std::make_error_code(std::errc::protocol_error)));
    }
}

void FramedLink::startDeliveringLocked() {
    if (m_delivering) {
        return;  // the reader under way takes these bytes too
    }
    m_delivering = true;
    // The queue's threads, which run it, end before the link does.
    m_queue.runOffQueue([this] { deliverFrames(); });
}

void FramedLink::deliverFrames() {
    std::unique_lock guard(m_lock);
    while (true) {
        const uint64_t generation = m_readerGeneration;
        const uint64_t attempt = m_bufferAttempt;
        // Everything whole is cut in one go: one lock for all the frames that are in.
        std::optional<FrameHead> bad;
        size_t dropped = 0;
        size_t count = 0;
        while (!m_stopRead) {
            if (count == m_batch.size()) {
                m_batch.emplace_back();
            }
            auto& [frame, head] = m_batch[count];
            const size_t before = m_buffer.size();
            const FrameCutter::Result result = m_buffer.next(frame, &head);
            if (result == FrameCutter::Result::Frame) {
                ++count;
                continue;
            }
            if (result == FrameCutter::Result::Discarded) {
                m_untrusted = true;
                bad = head;
                dropped = before;
            }
            break;
        }
        resumeIfPausedLocked();
        if (count == 0 && !bad) {
            const bool finished = m_finishing;
            if (finished) {
                // What is left cannot become a frame any more.
                m_finishing = false;
                m_stopRead = true;
                m_buffer.clear();
            }
            // Bytes that arrive from now on start the reader again.
            m_delivering = false;
            guard.unlock();
            if (finished) {
                reportFinished();
            }
            return;
        }
        guard.unlock();

        if (count > 0) {
            if (const auto target = m_delegate.lock()) {
                for (size_t i = 0; i < count; ++i) {
                    if (!isCurrentBatch(generation)) {
                        break;
                    }
                    const auto& [frame, head] = m_batch[i];
                    target->linkDidReceive(frame, head);
                }
                target->linkDidFinishBatch();
            }
            keepBatchSmall(count);
        }
        // Only once the frames before it are out, so that they are not taken for part of the bad stream.
        if (bad) {
            KQ_LOG_WARN(
                "{}: a head of length {} type {} cannot be cut; {} received "
                "bytes dropped and the link "
                "reset",
                m_queueName, bad->length, bad->type, dropped);
            m_queue.post([this, attempt] { dropUntrusted(attempt); });
        }
        guard.lock();
    }
}

void FramedLink::keepBatchSmall(size_t used) {
    // The frames' buffers are cut into again by the next batch, so that a steady stream allocates nothing;
    // what a burst or a long frame left behind is given back. Only the batch's own entries can have grown:
    // the rest were trimmed after the batch that last used them.
    if (m_batch.size() > kKeptBatchFrames) {
        m_batch.resize(kKeptBatchFrames);
    }
    for (size_t i = 0; i < std::min(used, m_batch.size()); ++i) {
        Bytes& frame = m_batch[i].first;
        if (frame.capacity() > kKeptFrameCapacity) {
            Bytes().swap(frame);
        }
    }
}

bool FramedLink::isCurrentBatch(uint64_t generation) const {
    return !m_closing && m_readerGeneration == generation;
}

void FramedLink::resumeIfPausedLocked() {
    if (!m_readPaused || m_buffer.size() >= receiveBound()) {
        return;
    }
    m_readPaused = false;
    const uint64_t attempt = m_bufferAttempt;
    m_queue.post([this, attempt] { resumeReading(attempt); });
}

void FramedLink::startReading() {
    bool finished = false;
    {
        std::lock_guard guard(m_lock);
        if (!m_stopRead) {
            return;
        }
        m_stopRead = false;
        finished = std::exchange(m_finishing, false);
        ++m_readerGeneration;
    }
    if (finished) {
        reportFinished();
    }
}

void FramedLink::finishReading() {
    {
        std::lock_guard guard(m_lock);
        if (!m_stopRead) {
            m_finishing = true;
            startDeliveringLocked();
            return;
        }
    }
    reportFinished();
}

void FramedLink::stopReading() {
    bool finished = false;
    {
        std::lock_guard guard(m_lock);
        m_stopRead = true;
        finished = std::exchange(m_finishing, false);
        m_buffer.clear();
        ++m_readerGeneration;
        resumeIfPausedLocked();
    }
    // A finish cut short still ends the reading: whoever waits for its end hears of it.
    if (finished) {
        reportFinished();
    }
}

void FramedLink::reportFinished() {
    if (const auto target = m_delegate.lock(); target && !m_closing) {
        target->linkDidFinishReading();
    }
}

bool FramedLink::isStopRead() const {
    std::lock_guard guard(m_lock);
    return m_stopRead;
}

void FramedLink::clearBuffer() {
    std::lock_guard guard(m_lock);
    m_buffer.clear();
    resumeIfPausedLocked();
}

std::vector<Bytes> FramedLink::cutBuffered(const std::function<bool(const FrameHead&)>& accept) {
    std::vector<Bytes> frames;
    std::lock_guard guard(m_lock);
    Bytes frame;
    FrameHead head;
    while (m_buffer.next(frame, &head) == FrameCutter::Result::Frame) {
        if (!accept(head)) {
            m_buffer.clear();
            break;
        }
        frames.push_back(std::move(frame));
        frame = Bytes();
    }
    resumeIfPausedLocked();
    return frames;
}

Bytes FramedLink::bufferedBytes() const {
    std::lock_guard guard(m_lock);
    const ByteView view = m_buffer.view();
    return Bytes(view.begin(), view.end());
}

uint64_t FramedLink::receivedByteCount() const {
    std::lock_guard guard(m_lock);
    return m_receivedBytes;
}

std::optional<double> FramedLink::writeTimeOut() const {
    std::lock_guard settings(m_settingsMutex);
    return m_writeTimeOut;
}

void FramedLink::setWriteTimeOut(std::optional<double> seconds) {
    std::lock_guard settings(m_settingsMutex);
    m_writeTimeOut = seconds;
}

size_t FramedLink::receiveBound() const {
    std::lock_guard settings(m_settingsMutex);
    return m_receiveBound;
}

void FramedLink::setReceiveBound(size_t bytes) {
    std::lock_guard settings(m_settingsMutex);
    // Below one whole frame the reader could wait for bytes that are never read.
    m_receiveBound = std::max(bytes, static_cast<size_t>(kMaxFrameLength));
}

}  // namespace kq
