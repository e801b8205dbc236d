// VEZProxy: writes, exchanges by reply type, asynchronous operations and the receive dispatch.
#include "marketdata/transport/VEZProxy.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZProxyDelegate.h"
#include "net/MarketDataFrame.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <zlib.h>

namespace kq {
namespace {

using PushOperation = void (VEZProxyDelegate::*)(const Bytes&);

// Pushes go to their own operation of the delegate and nowhere else.
PushOperation pushOperationOf(int16_t type) {
    // Maps a frame type to the delegate operation for it; nullptr means "not a push", and
    // dispatch() then treats the frame as a reply. Trading status and file updates are absent
    // because they go to more than one receiver and have cases of their own in dispatch(), which
    // looks here only after its switch.
    switch (type) {
    case kFrameTypeFloatPush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_FLOAT;
    case kFrameTypeDoublePush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_DOUBLE;
    case kFrameTypeShareTurnoverPush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_SHARE_TURNOVER;
    case kFrameTypeLastSnapshotPush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_LASTSNAPSHOT;
    case kFrameTypeBidAsk1Push:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BID_ASK_1;
    case kFrameTypeBidAsk5Push:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BID_ASK_5;
    case kFrameTypeBrokersListPush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BROKERSLIST;
    case kFrameTypeBidAsk5ExtPush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BID_ASK_5_EXT;
    case kFrameTypeIntPush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_INT;
    case kFrameTypeTradeTickPush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_TRADETICK_EXT;
    case kFrameTypeBidAsk10Push:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BID_ASK_10;
    case kFrameTypeIndexDataPush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_INDEX_DATA_EX;
    case kFrameTypeIndexElementPush:
        return &VEZProxyDelegate::onReceiveTTFRAME_DATA_Index_DataExElement;
    case kFrameTypeComboPush:
        return &VEZProxyDelegate::onReceiveComboSeries_PushItemData;
    default: return nullptr;
    }
}

// These serve as case labels in dispatch(), so they must be compile-time constants, and two with
// the same value would not compile.
constexpr int16_t kTypeLoginReply = VEZLoginRequest::kReplyType;
constexpr int16_t kTypeVerifyReply = RDSUAP_VerifyAccountResponse::kType;
constexpr int16_t kTypeIgnored = kFrameTypeIgnored;
constexpr int16_t kTypeZQXX = kFrameTypeTradingStatus;
constexpr int16_t kTypeFileUpdate = kFrameTypeFileUpdate;
constexpr int16_t kTypeLogoutNotice = kFrameTypeLogoutNotice;
constexpr int16_t kTypeLogout = kFrameTypeLogout;

}  // namespace

// --- Writes ----------------------------------------------------------------------------------------

void VEZProxy::writeDataWithReq(const VEZBaseRequest& request) {
    // Goes to the link with no connection check here and no result, whereas the timed writeData()
    // goes through the session and reports success.
    m_comm->writeData(request.toData());
}

void VEZProxy::writeData(const Bytes& frame) {
    // The result is discarded; a caller that must know whether the write succeeded uses the form
    // with a timeout.
    writeData(frame, kWriteWait);
}

bool VEZProxy::writeData(const Bytes& frame, double timeoutSeconds) {
    return m_session->writeData(frame, timeoutSeconds);
}

void VEZProxy::writeToComm(const Bytes& frame) {
    m_comm->writeData(frame);
}

// --- Exchanges -------------------------------------------------------------------------------------

std::optional<Bytes> VEZProxy::createSynOperationWithRequest(const VEZBaseRequest& request) {
    // The awaited frame comes in through replyPath(), which wakes the exchange. Calling this from
    // a delegate operation on the delivery queue would hold up the very frame it waits for.
    return m_exchanges->createSynOperationWithRequest(request);
}

VEZRequestResult VEZProxy::createSynUnpackOperationWithRequest2(const VEZBaseRequest& request) {
    // The result is a variant: frameOf() and replyOf() read it, and both give nothing when it is
    // empty.
    return m_exchanges->createSynUnpackOperationWithRequest2(request);
}

std::shared_ptr<VEZBaseResponse> VEZProxy::createSynUnpackOperationWithRequest(
    const VEZBaseRequest& request, const VEZResponseClass& responseClass) {
    return m_exchanges->createSynUnpackOperationWithRequest(request, responseClass);
}

// --- Asynchronous operations -----------------------------------------------------------------------

void VEZProxy::createOperationWithRequest(RequestPtr request, FrameCompletion completion) {
    // Same path as createOperationWithRequest3; only the forms ending in 2 take another one.
    m_asyncExchanges->createOperationWithRequest3(std::move(request), std::move(completion));
}

void VEZProxy::createOperationWithRequest3(RequestPtr request, FrameCompletion completion) {
    m_asyncExchanges->createOperationWithRequest3(std::move(request), std::move(completion));
}

void VEZProxy::createUnpackOperationWithRequest(RequestPtr request, ReplyCompletion completion) {
    m_asyncExchanges->createUnpackOperationWithRequest3(std::move(request), std::move(completion));
}

void VEZProxy::createUnpackOperationWithRequest3(RequestPtr request, ReplyCompletion completion) {
    m_asyncExchanges->createUnpackOperationWithRequest3(std::move(request), std::move(completion));
}

void VEZProxy::createUnpackOperationWithRequest2(RequestPtr request, ReplyCompletion completion) {
    m_asyncExchanges->createUnpackOperationWithRequest2(std::move(request), std::move(completion));
}

void VEZProxy::createOperationWithRequest2(RequestPtr request, FrameCompletion completion) {
    m_asyncExchanges->createOperationWithRequest2(std::move(request), std::move(completion));
}

void VEZProxy::clean() {
    // Covers asynchronous requests only. On a drop the other exchanges are told separately,
    // through linkDropped().
    m_asyncExchanges->clean();
}

// --- Receive dispatch ------------------------------------------------------------------------------

std::optional<Bytes> VEZProxy::unCompressPkgWithData(ByteView frame) {
    return unCompressPkgWithSystemZlib(frame);
}

std::optional<Bytes> VEZProxy::unCompressPkgWithSystemZlib(ByteView frame) {
    // A frame of just a head has nothing to inflate, and a shorter one would put the subspan
    // offset past its end.
    if (frame.size() <= kFrameHeadSize) {
        return std::nullopt;
    }
    const ByteView body = frame.subspan(kFrameHeadSize);
    // One buffer of fixed size; zlib stops at its end and reports the overflow, which drops the bundle.
    Bytes buffer(kInflateBufferSize);
    // Goes in as the room in the buffer and comes out as the number of bytes written, so it has to
    // be set before the call.
    uLongf produced = static_cast<uLongf>(buffer.size());
    const int status = uncompress(buffer.data(), &produced, body.data(), static_cast<uLong>(body.size()));
    if (status != Z_OK || produced > buffer.size()) {
        return std::nullopt;
    }
    // Cut to the inflated size, because dispatch() compares it with the length in the inner head;
    // the full buffer would fail that test.
    buffer.resize(produced);
    return buffer;
}

void VEZProxy::onReceiveData(const Bytes& frame) {
    dispatch(frame, 0);
}

void VEZProxy::dispatch(const Bytes& frame, int depth) {
    const auto head = MarketDataFrame::readHead(frame);
    // Without a readable head there is no type to sort by, so the frame is dropped silently.
    if (!head) {
        return;
    }
    const int16_t type = head->type;
    if (type == kFrameTypeBundle) {
        // The depth bounds the recursion for bundles within bundles. Were the limit 2, bundles at
        // depths 0 and 1 would be inflated and one at depth 2 dropped with the warning below.
        auto inner = depth < kMaxBundleDepth ? unCompressPkgWithData(frame) : std::nullopt;
        // The inflated bytes must be one whole frame the reader itself would have accepted.
        const auto innerHead = inner ? MarketDataFrame::readHead(*inner) : std::nullopt;
        // innerHead can only be set when inner is, so the first test also guards the use of inner
        // in the last.
        if (!innerHead || !MarketDataFrame::isAcceptableHead(*innerHead) ||
            static_cast<size_t>(innerHead->length) != inner->size()) {
            KQ_LOG_WARN("VEZProxy: dropped a bundle of {} bytes", frame.size());
            return;
        }
        // The inner frame is sorted as if the link had delivered it, and inner outlives the call
        // that refers to it.
        dispatch(*inner, depth + 1);
        return;
    }

    // Fetched once, so both direct calls for a trading-status frame reach the same delegate. It
    // may be null, hence the test at each use.
    const auto target = delegate();
    switch (type) {
    case kTypeLoginReply:
    case kTypeVerifyReply:
        m_session->takeSingleReply(frame);
        return;
    case kTypeIgnored:
        return;
    case VEZFileWithTimeResponse::kTypeHead:
    case VEZFileWithTimeResponse::kTypeBody:
    case VEZFileWithTimeResponse::kTypeEnd:
        m_files->receive(frame, type);
        return;
    case kTypeZQXX:
        // The delegate hears this frame three times: as trading status, as a file update and,
        // after the exchange is woken, as response data.
        if (target) target->onReceiveTTFRAME_DATA_ZQXX(frame);
        if (target) target->onNotify_FileUpdate(frame);
        replyPath(frame, type);
        return;
    case kTypeFileUpdate:
        if (target) target->onNotify_FileUpdate(frame);
        replyPath(frame, type);
        return;
    case kTypeLogoutNotice:
    case kTypeLogout:
        // Moved to the main queue, where onReceiveLogout is promised to run. The weak reference
        // lets the proxy go away first, in which case nothing happens; frames that arrive
        // meanwhile may still be dispatched before the log-out is handled.
        MainQueue::shared().async([weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->handleLogout();
            }
        });
        return;
    case kFrameTypeSpeedProbe:
    case kFrameTypeSpeedReply:
        m_speedTest->takeReply(frame);
        return;
    default:
        break;
    }
    if (const PushOperation push = pushOperationOf(type)) {
        // With no delegate the push is lost. Either way it returns here, so a push never answers
        // an exchange.
        if (target) ((*target).*push)(frame);
        return;
    }
    // A type with neither a case nor a push operation counts as a reply, unknown types included.
    replyPath(frame, type);
}

void VEZProxy::replyPath(const Bytes& frame, int16_t type) {
    // The exchange is woken before the delegate hears the frame.
    m_exchanges->deliver(frame, type);
    if (const auto target = delegate()) {
        target->onReceiveResponseData(frame);
    }
}

void VEZProxy::handleLogout() {
    // Pending asynchronous requests are cleaned before the delegate hears of the log-out, and the
    // session acts last, after the delegate has returned.
    clean();
    if (const auto target = delegate()) {
        target->onReceiveLogout();
    }
    m_session->didLogout();
}

void VEZProxy::fileDidDownload(const std::string& fileName) {
    if (const auto target = delegate()) {
        target->onReceiveFileChanged(fileName);
    }
}

}  // namespace kq
