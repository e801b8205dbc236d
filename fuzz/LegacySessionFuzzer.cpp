// The legacy session's side of a received frame: type-100 bundles inflated into the session's fixed
// buffer (the inner frame must be whole, as the session requires) and unpacked no deeper than it does, then
// the joined replies of its session table built from the frames of the input in turn.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/VEZProxy.h"
#include "net/MarketDataFrame.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

using namespace kq;

namespace {

// The frame a bundle stands for, as VEZProxy unpacks it; the frame itself when it is no bundle.
std::optional<Bytes> unbundled(Bytes frame) {
    for (int depth = 0;; ++depth) {
        const auto head = MarketDataFrame::readHead(frame);
        if (!head || head->type != kFrameTypeBundle) {
            return frame;
        }
        if (depth >= VEZProxy::kMaxBundleDepth) {
            return std::nullopt;
        }
        auto inner = VEZProxy::unCompressPkgWithData(frame);
        if (!inner) {
            return std::nullopt;
        }
        KQ_FUZZ_CHECK(inner->size() <= VEZProxy::kInflateBufferSize);
        const auto innerHead = MarketDataFrame::readHead(*inner);
        if (!innerHead || !MarketDataFrame::isAcceptableHead(*innerHead) ||
            static_cast<size_t>(innerHead->length) != inner->size()) {
            return std::nullopt;
        }
        frame = std::move(*inner);
    }
}

}  // namespace

KQ_FUZZ_INITIALIZE(LegacySession) {
    registerQuoteMessages();
    registerHistoryMessages();
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(LegacySession) {
    // One reply in progress per session class, as the session joins them.
    std::map<int16_t, std::shared_ptr<VEZBaseResponse>> joining;
    for (Bytes& cut : fuzz::framesOf(ByteView(data, size))) {
        const auto frame = unbundled(std::move(cut));
        if (!frame) {
            continue;
        }
        const int16_t type = MarketDataFrame::readHeadPadded(*frame).type;
        const auto responseClass = KQProtocolParser::Tables::sessionClassOfType(type);
        if (!responseClass) {
            continue;
        }
        auto& reply = joining[type];
        if (!reply) {
            reply = responseClass->create();
            KQ_FUZZ_CHECK(reply != nullptr);
        }
        if (!reply->appendData(*frame) || reply->isFinished()) {
            reply.reset();
        }
    }
    return 0;
}
