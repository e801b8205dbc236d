// The market-data protocol parser with every reply class registered as the terminal registers them at
// start-up, so every message family is reached; zlib bundles (type 100) are inflated and parsed in their
// place. The input is cut into frames as the reader would; the frames of one input go through one parser,
// so multi-frame replies are joined and completed.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQProtocolParserDelegate.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace kq;

namespace {

class Sink : public KQProtocolParserDelegate {
public:
    void onParserPackagedResponse(const std::shared_ptr<VEZBaseResponse>& response) override {
        KQ_FUZZ_CHECK(response != nullptr);
    }
    void onParserSpecialData(const Bytes& frame, int16_t) override { KQ_FUZZ_CHECK(!frame.empty()); }
};

}  // namespace

KQ_FUZZ_INITIALIZE(ProtocolParser) {
    registerQuoteMessages();
    registerHistoryMessages();
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(ProtocolParser) {
    static const auto sink = std::make_shared<Sink>();
    KQProtocolParser parser;
    parser.setDelegate(sink);
    Bytes rowData;
    for (const Bytes& frame : fuzz::framesOf(ByteView(data, size))) {
        parser.parseData(frame, &rowData);
    }
    return 0;
}
