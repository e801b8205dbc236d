// The older road of a market-data frame, which the futures board still takes: the proxy's receive side
// (bundles inflated and unpacked, single replies, pushes) handing what it parses to the older data manager's
// push handlers, the frames of the input in turn. The codes the fixtures use are stocks of the manager's
// markets, so their pushes are applied to the stocks and forwarded to a subscriber of each.

#include "FuzzMarkets.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_olderRoadSandbox;

// The codes of the fixtures' pushes, by market: Hong Kong stocks, a futures contract, a Taiwan stock and the
// US security of the ten-level pushes.
constexpr std::pair<char, const char*> kOlderRoadCodes[] = {{'E', "E00700"}, {'E', "E00005"},
                                                            {'E', "E00388"}, {'F', "FHSI2403"},
                                                            {'W', "W2330"},  {'N', "N1234567890"}};

std::shared_ptr<CMarketGroup> olderRoadMarkets() {
    return fuzz::marketsHolding(g_olderRoadSandbox, kOlderRoadCodes);
}

}  // namespace

#ifdef KQ_FUZZ_LIBFUZZER
// The sanitizer keeps every distinct stack it saw allocate or free, for the reports. On this road the stacks
// of allocations made inside the system's libraries are read through frames without frame pointers, so they
// are mostly distinct garbage: that record, not anything the road keeps (its live heap stays in tens of
// megabytes), grew the process by about 15 MB a thousand inputs. The allocating function alone is recorded; a
// finding's full stacks come from replaying its input. Freed memory is held back from reuse up to 128 MB
// rather than 256: the road's frames are small, so that still spans thousands of inputs.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=1:quarantine_size_mb=128";
}
#endif

KQ_FUZZ_INITIALIZE(OlderRoad) {
    g_olderRoadSandbox = fuzz::scratchCacheFolder("kq-fuzz-older-road");
    registerQuoteMessages();
    registerHistoryMessages();
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(OlderRoad) {
    static const auto clock = std::make_shared<ManualClock>();
    static const auto proxy = VEZProxy::create(clock);
    static const auto manager = VEZDataManager::create(proxy, clock, NotificationCenter::create());
    static const auto subscriber = std::make_shared<VEZDataManagerDelegate>();
    // A frame may reset the manager (a log-out, another day): every input starts from the same stocks.
    manager->setMarketGroup(olderRoadMarkets());
    for (const auto& [type, code] : kOlderRoadCodes)
        manager->dispatchManager()->addObject(subscriber, code, 0);
    for (const Bytes& frame : fuzz::framesOf(ByteView(data, size))) {
        proxy->onReceiveData(frame);
    }
    MainQueue::shared().drain();
    return 0;
}
