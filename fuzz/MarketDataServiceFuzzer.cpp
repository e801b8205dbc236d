// What consumes the market-data frames: the first byte picks the road. 0: the frames of the input go to the
// data manager as its link hands them on (parser, cache, quote book, notices and kick-off records, file
// transfers), one batch; 1: the frame is the items-data reply of the data type in the next four bytes (the
// broker list's too); 2: the frame is the speed test's second reply.

#include "FuzzSupport.h"
#include "foundation/FileManager.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_sandbox;  // the cache folder that holds the data root the file transfers write into

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_sandbox = fuzz::scratchCacheFolder("kq-fuzz-market-data");
    registerQuoteMessages();
    registerHistoryMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto manager =
        KQRDSDataManager::create(std::make_shared<ManualClock>(), NotificationCenter::create());
    // A screen's subscription to the codes the tests' pushes carry, so that the quote book is reached.
    static const KQSubscription subscription = manager->subscribeQuotes(
        {"E00700", "E00005", "E28761", "E12345", "A600000", "NAAPL"},
        std::vector<int16_t>(kRowPushTypes.begin(), kRowPushTypes.end()), [](const QuoteUpdate&) {});
    if (size == 0) {
        return 0;
    }
    const ByteView input(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        for (const Bytes& frame : fuzz::framesOf(input)) {
            manager->onReceiveData(frame);
        }
        manager->onReceiveBatchEnd();
        MainQueue::shared().drain();
        break;
    case 1:
        if (input.size() >= 4) {
            const int32_t dataType = static_cast<int32_t>(input[0] | input[1] << 8 | input[2] << 16 |
                                                          static_cast<uint32_t>(input[3]) << 24);
            for (const Bytes& frame : fuzz::framesOf(input.subspan(4))) {
                (void)VEZRequestItemsDataResponse::objectWithData(frame, dataType);
            }
        }
        break;
    default:
        for (const Bytes& frame : fuzz::framesOf(input)) {
            (void)VEZTestSpeed2Response::objectWithData(frame);
        }
        break;
    }
    std::error_code ec;
    fs::remove_all(FileManager::rootPath(), ec);
    return 0;
}
