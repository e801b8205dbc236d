/*
 * Sets up console 2's link and send queue, answers their delegate calls, and builds two frames by
 * hand. Frames start with an int32 holding their whole length, followed by an int16 type.
 */
#include "devconsole/ui/Console2Link.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "platform/ByteWriter.h"

#include <thread>

namespace kq::devconsole {

namespace {

constexpr int32_t kClickQuoteDataKind = 22;
// The fixed fields before the code: 4 bytes of length, 2 of type, 4 of data kind and 4 for the
// value 1.
constexpr int32_t kHeadSize = 14;

}  // namespace

std::shared_ptr<Console2Link> Console2Link::create() {
    auto link = std::make_shared<Console2Link>();
    // Delegates are set here because the constructor has no shared pointer to itself yet. A link
    // made without create() receives no delegate calls.
    link->m_groupManager->setDelegate(link);
    link->m_smartComm->setDelegate(link);
    return link;
}

Console2Link::Console2Link()
    : m_smartComm(KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>(kQueueName))),
      m_groupManager(std::make_shared<KQGroupManager>()) {}

Console2Link::~Console2Link() {
    m_groupManager->stopWorking();
    m_smartComm->stopPingTimer();
    m_smartComm->disConnectServer();
}

Bytes Console2Link::pingFrame() {
    ByteWriter frame;
    frame.writeInt32(kPingFrameSize);
    frame.writeInt16(kFrameTypePing);
    return frame.data();
}

Bytes Console2Link::clickQuoteBalanceFrame(const std::string& code) {
    ByteWriter frame;
    // The length counts the ending zero: "E00700" gives 14 + 6 + 1 = 21.
    frame.writeInt32(kHeadSize + static_cast<int32_t>(code.size()) + 1);
    frame.writeInt16(RDSREQUESTITEMSDATAHEADRequest::kType);
    frame.writeInt32(kClickQuoteDataKind);
    frame.writeInt32(1);
    frame.writeBytes(ByteView(reinterpret_cast<const uint8_t*>(code.data()), code.size()));
    frame.writeUInt8(0);
    return frame.data();
}

Bytes Console2Link::pingDataForTag(int* tag) {
    if (tag) *tag = kFrameTypePing;
    return pingFrame();
}

bool Console2Link::writeToComm(const std::shared_ptr<KQRequestPackage>&) {
    std::this_thread::yield();
    return true;
}

}  // namespace kq::devconsole
