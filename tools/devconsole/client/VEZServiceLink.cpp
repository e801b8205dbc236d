#include "devconsole/client/VEZServiceLink.h"

#include "platform/MainQueue.h"

#include <chrono>
#include <utility>

namespace kq::devconsole {

// What the main queue's tasks hold: the events, and whether the link still wants them delivered.
struct VEZServiceLink::Shared {
    Events events;
    std::atomic<bool> open{true};
};

namespace {

constexpr const char* kLinkDomain = "VEZServiceLink";

}  // namespace

VEZServiceLink::VEZServiceLink(Events events)
    : m_work(asio::make_work_guard(m_io)),
      m_socket(m_io),
      m_connectTimer(m_io),
      m_shared(std::make_shared<Shared>()) {
    m_shared->events = std::move(events);
    m_thread = std::thread([this] { m_io.run(); });
}

VEZServiceLink::~VEZServiceLink() {
    close();
    m_work.reset();
    m_io.stop();
    if (m_thread.joinable()) m_thread.join();
}

bool VEZServiceLink::connect(const std::string& host, uint16_t port, double timeOutSeconds) {
    if (!m_shared->open.load() || m_connected.load() || m_connecting.exchange(true)) return false;
    // Names are resolved on the io thread, so that a slow resolver never holds the main thread.
    asio::post(m_io, [this, host, port, timeOutSeconds] {
        asio::ip::tcp::resolver resolver(m_io);
        asio::error_code code;
        const auto endpoints = resolver.resolve(host, std::to_string(port), code);
        if (code || endpoints.empty()) {
            fail(code ? code : asio::error::host_not_found);
            return;
        }
        m_connectTimer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(timeOutSeconds)));
        m_connectTimer.async_wait([this](const asio::error_code& waited) {
            if (!waited) m_socket.close();
        });
        m_socket.async_connect(endpoints.begin()->endpoint(), [this](const asio::error_code& connected) {
            m_connectTimer.cancel();
            m_connecting = false;
            if (connected) {
                fail(connected == asio::error::operation_aborted ? asio::error::timed_out : connected);
                return;
            }
            m_connected = true;
            auto shared = m_shared;
            MainQueue::shared().async([shared] {
                if (shared->open.load() && shared->events.connected) shared->events.connected();
            });
            readNext();
        });
    });
    return true;
}

void VEZServiceLink::readNext() {
    m_socket.async_read_some(asio::buffer(m_readBuffer), [this](const asio::error_code& code, size_t count) {
        if (code) {
            fail(code);
            return;
        }
        Bytes bytes(m_readBuffer.begin(), m_readBuffer.begin() + static_cast<std::ptrdiff_t>(count));
        auto shared = m_shared;
        MainQueue::shared().async([shared, bytes = std::move(bytes)]() mutable {
            if (shared->open.load() && shared->events.read) shared->events.read(std::move(bytes));
        });
        readNext();
    });
}

void VEZServiceLink::write(Bytes bytes) {
    if (!m_connected.load() || bytes.empty()) return;
    asio::post(m_io, [this, bytes = std::move(bytes)]() mutable {
        m_writes.push_back(std::move(bytes));
        if (!m_writing) writeNext();
    });
}

void VEZServiceLink::writeNext() {
    if (m_writes.empty() || !m_connected.load()) {
        m_writing = false;
        return;
    }
    m_writing = true;
    asio::async_write(m_socket, asio::buffer(m_writes.front()), [this](const asio::error_code& code, size_t) {
        m_writes.pop_front();
        if (code) {
            m_writing = false;
            fail(code);
            return;
        }
        writeNext();
    });
}

void VEZServiceLink::fail(const asio::error_code& code) {
    m_connecting = false;
    m_connected = false;
    asio::error_code ignored;
    m_socket.close(ignored);
    m_writes.clear();
    // A socket closed from this side reports operation_aborted, and close() has already said no to events.
    if (!m_shared->open.load()) return;
    Error error{kLinkDomain, code.value(), code.message()};
    auto shared = m_shared;
    MainQueue::shared().async([shared, error = std::move(error)] {
        if (shared->open.load() && shared->events.lost) shared->events.lost(error);
    });
}

void VEZServiceLink::close() {
    m_shared->open = false;
    if (!m_thread.joinable()) return;
    asio::post(m_io, [this] {
        asio::error_code ignored;
        m_connectTimer.cancel();
        m_socket.close(ignored);
        m_connected = false;
    });
}

}  // namespace kq::devconsole
