#include "marketdata/transport/VEZSpeedTestLink.h"

#include "marketdata/transport/Communication.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/VEZSpeedTest.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "marketdata/transport/VEZWaitCondition.h"
#include "platform/SystemClock.h"

namespace kq {

VEZSpeedTestLink::VEZSpeedTestLink(std::shared_ptr<Clock> clock)
    : m_clock(clock ? std::move(clock) : SystemClock::shared()) {}

std::shared_ptr<VEZSpeedTestLink::Link> VEZSpeedTestLink::link() const {
    std::lock_guard guard(m_mutex);
    return m_link;
}

std::shared_ptr<Communication> VEZSpeedTestLink::comm() const {
    const auto current = link();
    return current ? current->comm : nullptr;
}

void VEZSpeedTestLink::setComm(std::shared_ptr<Communication> comm) {
    std::shared_ptr<Link> made;
    if (comm) {
        made = std::make_shared<Link>();
        made->comm = std::move(comm);
        made->condition = std::make_shared<VEZWaitCondition>(m_clock);
    }
    std::lock_guard guard(m_mutex);
    m_link = std::move(made);
}

bool VEZSpeedTestLink::connectToHost(std::shared_ptr<ServerHost> server) {
    const auto current = link();
    if (!current) {
        return false;
    }
    if (current->comm->isConnected()) {
        return true;
    }
    const uint64_t seen = current->condition->guarded([&] { current->isDisConnect = false; });
    current->comm->setServerHost(std::move(server));
    current->comm->connectServer(kTestSpeedConnectTimeOut);
    return current->condition->waitForSignalAfter(seen, kTestSpeedConnectTimeOut);
}

std::shared_ptr<VEZTestSpeed2Response> VEZSpeedTestLink::testSpeed() {
    const auto current = link();
    if (!current || !current->comm->isConnected()) {
        return nullptr;
    }
    const auto turn = m_turnstile.enter();
    const auto start = m_clock->now();
    uint64_t seen = current->condition->signals();
    current->comm->writeData(VEZSpeedTest::probeFrame());
    if (!current->condition->waitForSignalAfter(seen, kTestSpeedWait)) {
        return nullptr;
    }
    bool dropped = false;
    current->condition->guarded([&] { dropped = current->isDisConnect; });
    if (dropped) {
        return nullptr;
    }
    // The report carries the round trip in milliseconds, as the wire format and the site chooser's own test
    // have it: whole seconds would rate every site that answers within the 1 s wait at 0.
    const auto elapsed = m_clock->now() - start;
    seen = current->condition->signals();
    current->comm->writeData(VEZSpeedTest::reportFrame(elapsed));
    if (!current->condition->waitForSignalAfter(seen, kTestSpeedWait)) {
        return nullptr;
    }
    Bytes record;
    current->condition->guarded([&] { record = current->receiveData; });
    return VEZTestSpeed2Response::objectWithData(record);
}

void VEZSpeedTestLink::disconnectServer() {
    if (const auto link = comm()) {
        link->disconnectServer();
    }
}

void VEZSpeedTestLink::killComm() {
    if (const auto link = comm()) {
        link->killComm();
    }
}

void VEZSpeedTestLink::makeCommLive() {
    if (const auto link = comm()) {
        link->makeCommLive();
    }
}

bool VEZSpeedTestLink::isLink(const Communication& comm) const {
    const auto current = link();
    return current && current->comm.get() == &comm;
}

void VEZSpeedTestLink::linkDidConnect() {
    if (const auto current = link()) {
        current->condition->signal();
    }
}

void VEZSpeedTestLink::linkDidDrop() {
    if (const auto current = link()) {
        current->condition->signal([&] { current->isDisConnect = true; });
    }
}

void VEZSpeedTestLink::takeReply(const Bytes& frame) {
    if (const auto current = link()) {
        current->condition->signal([&] { current->receiveData = frame; });
    }
}

bool VEZSpeedTestLink::isDisConnect() const {
    const auto current = link();
    bool dropped = false;
    if (current) {
        current->condition->guarded([&] { dropped = current->isDisConnect; });
    }
    return dropped;
}

Bytes VEZSpeedTestLink::receiveData() const {
    const auto current = link();
    Bytes data;
    if (current) {
        current->condition->guarded([&] { data = current->receiveData; });
    }
    return data;
}

}  // namespace kq
