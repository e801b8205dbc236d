#include "marketdata/transport/VEZParser.h"

#include "foundation/ServerHost.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/transport/Communication.h"
#include "net/MarketDataFrame.h"
#include "net/WaitDuration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

namespace kq {
namespace {

}  // namespace

std::shared_ptr<VEZParser> VEZParser::create() {
    auto parser = std::make_shared<VEZParser>(Private());
    parser->m_comm->setDelegate(parser);
    return parser;
}

VEZParser::VEZParser(Private)
    : m_comm(Communication::create(std::to_string(static_cast<long>(reinterpret_cast<intptr_t>(this))))) {}

VEZParser::~VEZParser() {
    m_comm->killComm();
}

bool VEZParser::isConnected() const {
    return m_comm->isConnected();
}

bool VEZParser::connectServer(std::shared_ptr<ServerHost> server) {
    if (m_comm->isConnected()) {
        return true;
    }
    bool signalled;
    {
        std::unique_lock lock(m_mutex);
        const uint64_t seen = m_signals;
        m_comm->setServerHost(std::move(server));
        m_comm->connectServer(kConnectTimeOut);
        signalled = m_condition.wait_for(lock, waitDuration(m_connectWait), [&] { return m_signals != seen; });
    }
    if (!signalled) {
        m_comm->disconnectServer();
    }
    return m_comm->isConnected();
}

void VEZParser::disconnectServer() {
    m_comm->disconnectServer();
}

bool VEZParser::writeData(const Bytes& frame) {
    if (!m_comm->isConnected()) {
        return false;
    }
    m_comm->writeData(frame);
    return true;
}

std::optional<Bytes> VEZParser::writeDataWaitUntil(const Bytes& frame, double waitSeconds, bool* timedOut) {
    if (!m_comm->isConnected()) {
        return std::nullopt;
    }
    if (!(waitSeconds > 0)) {
        m_comm->writeData(frame);
        return std::nullopt;
    }
    std::unique_lock lock(m_mutex);
    // Holding the lock from before the write: a reply that comes at once still finds us waiting.
    const uint64_t seen = m_signals;
    m_comm->writeData(frame);
    const bool signalled = m_condition.wait_for(lock, waitDuration(std::min(waitSeconds, m_replyWaitLimit)),
                                                [&] { return m_signals != seen; });
    if (timedOut) {
        *timedOut = !signalled;
    }
    return std::exchange(m_tempData, std::nullopt);
}

std::optional<Bytes> VEZParser::waitUntilData(double waitSeconds, bool* timedOut) {
    if (!m_comm->isConnected()) {
        return std::nullopt;
    }
    std::unique_lock lock(m_mutex);
    const uint64_t seen = m_signals;
    const bool signalled =
        m_tempData || m_condition.wait_for(lock, waitDuration(std::min(waitSeconds, m_replyWaitLimit)),
                                           [&] { return m_signals != seen; });
    if (timedOut) {
        *timedOut = !signalled;
    }
    return std::exchange(m_tempData, std::nullopt);
}

bool VEZParser::writeDataWaitUntilResponseData(const Bytes& frame, double waitSeconds,
                                               std::optional<Bytes>* responseData) {
    bool timedOut = true;
    auto reply = writeDataWaitUntil(frame, waitSeconds, &timedOut);
    if (timedOut) {
        return false;
    }
    if (responseData) {
        *responseData = std::move(reply);
    }
    return true;
}

void VEZParser::killComm() {
    m_comm->killComm();
}

void VEZParser::makeliveComm() {
    m_comm->makeCommLive();
}

void VEZParser::setOnReceiveData(ReceiveCallback callback) {
    std::lock_guard lock(m_mutex);
    m_onReceiveData = std::move(callback);
}

double VEZParser::connectWait() const {
    std::lock_guard lock(m_mutex);
    return m_connectWait;
}

void VEZParser::setConnectWait(double seconds) {
    std::lock_guard lock(m_mutex);
    m_connectWait = seconds;
}

double VEZParser::replyWaitLimit() const {
    std::lock_guard lock(m_mutex);
    return m_replyWaitLimit;
}

void VEZParser::setReplyWaitLimit(double seconds) {
    std::lock_guard lock(m_mutex);
    m_replyWaitLimit = seconds;
}

void VEZParser::socketDidConnectToHost(Communication& comm) {
    signalFrom(comm);
}

void VEZParser::socketDidDisConnectWithStates(int32_t /*state*/, Communication& comm) {
    signalFrom(comm);
}

void VEZParser::onReceiveData(const Bytes& frame) {
    ReceiveCallback observer;
    {
        std::lock_guard lock(m_mutex);
        m_tempData = frame;
        ++m_signals;
        observer = m_onReceiveData;
    }
    m_condition.notify_all();
    const int16_t type = MarketDataFrame::readHeadPadded(frame).type;
    if (observer && (type == kFrameTypeSpeedProbe || type == kFrameTypeSpeedReply)) {
        observer(frame);
    }
}

void VEZParser::signalFrom(const Communication& comm) {
    if (&comm != m_comm.get()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        ++m_signals;
    }
    m_condition.notify_all();
}

}  // namespace kq
