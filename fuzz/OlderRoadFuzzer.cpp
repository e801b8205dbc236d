// The older road of a market-data frame, which the futures board still takes: the proxy's receive side
// (bundles inflated and unpacked, single replies, pushes) handing what it parses to the older data manager's
// push handlers, the frames of the input in turn.

#include "FuzzSupport.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_sandbox;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_sandbox = fuzz::scratchCacheFolder("kq-fuzz-older-road");
    registerQuoteMessages();
    registerHistoryMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto clock = std::make_shared<ManualClock>();
    static const auto proxy = VEZProxy::create(clock);
    static const auto manager = VEZDataManager::create(proxy, clock, NotificationCenter::create());
    for (const Bytes& frame : fuzz::framesOf(ByteView(data, size))) {
        proxy->onReceiveData(frame);
    }
    MainQueue::shared().drain();
    return 0;
}
