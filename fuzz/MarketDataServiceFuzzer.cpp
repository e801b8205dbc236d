// What consumes the market-data frames: the first byte picks the road. 0: the frames of the input reach the
// data manager through its link's communicator, as the socket hands them on (parser, cache, quote book,
// notices and kick-off records, file transfers, the history engine and the bar cache), one batch; the
// manager's markets hold the securities the fixtures name, so their pushes reach the stocks and a later day
// resets the manager; a transferred file is announced as changed once its transfer is in. 1: the frame is
// the items-data reply of the data type in the next four bytes (the broker list's too); 2: the frames reach
// the speed test's link, which hands its probe and reply frames on, and each is read as the speed test's
// second reply.

#include "FuzzMarkets.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/FileManager.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQHistoryServices.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "marketdata/transport/VEZParser.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "net/KQCommunicator.h"
#include "net/MarketDataFrame.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_serviceSandbox;  // the cache folder that holds the data root the file transfers write into

// The securities the fixtures' frames name, by market, and the grey-market index whose market a changed
// grey-market file reloads.
constexpr std::pair<char, const char*> kServiceCodes[] = {
    {'E', "E00700"}, {'E', "E00005"},  {'E', "E00388"}, {'E', "E28761"},      {'E', "E12345"},
    {'E', "EHSI"},   {'A', "A600000"}, {'N', "NAAPL"},  {'N', "N1234567890"}, {'F', "FHSI2403"}};

std::shared_ptr<CMarketGroup> serviceMarkets() {
    return fuzz::marketsHolding(g_serviceSandbox, kServiceCodes);
}

// The file name a transfer's head carries, without its folders.
std::string transferredName(const Bytes& frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != VEZFileWithTimeResponse::kTypeHead || frame.size() <= kFrameHeadSize) {
        return {};
    }
    const size_t width = std::min(frame.size() - kFrameHeadSize, VEZFileWithTimeResponse::kNameWidth);
    std::string name(reinterpret_cast<const char*>(frame.data()) + kFrameHeadSize, width);
    name = name.substr(0, name.find('\0'));
    const size_t folder = name.find_last_of("\\/");
    return folder == std::string::npos ? name : name.substr(folder + 1);
}

std::vector<int16_t> everyType() {
    std::vector<int16_t> types(32768);
    std::iota(types.begin(), types.end(), int16_t{0});
    return types;
}

}  // namespace

KQ_FUZZ_INITIALIZE(MarketDataService) {
    g_serviceSandbox = fuzz::scratchCacheFolder("kq-fuzz-market-data");
    registerQuoteMessages();
    registerHistoryMessages();
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(MarketDataService) {
    static const auto clock = std::make_shared<ManualClock>();
    static const auto manager = [] {
        auto made = KQRDSDataManager::create(clock, NotificationCenter::create());
        CHistoryFile::install(std::make_shared<KQHistoryServices>(made));
        return made;
    }();
    // The link's communicator, never connected: the frames come in as its socket would hand them on.
    static const auto link = [] {
        auto smart =
            KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("fuzz"), clock);
        manager->setCommunicator(smart);
        return smart;
    }();
    // A screen's subscription to the codes the tests' pushes carry, so that the quote book is reached.
    static const KQSubscription subscription = manager->subscribeQuotes(
        {"E00700", "E00005", "E28761", "E12345", "A600000", "NAAPL"},
        std::vector<int16_t>(kRowPushTypes.begin(), kRowPushTypes.end()), [](const QuoteUpdate&) {});
    // The frames that name no security go where a blocking request waits for its reply.
    static const KQSubscription replies = manager->subscribeQuotes(
        {std::string()}, everyType(),
        [](const QuoteUpdate& update) { KQRDSRequestProxy::shareProxy()->onReceiveRowData(update.frame); });
    if (size == 0) {
        return 0;
    }
    const ByteView input(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        // A frame may reset the manager (another day, a log-out): every input starts from the same stocks,
        // the chart's security the first of them.
        const auto markets = serviceMarkets();
        manager->cacheManager()->setMarketGroup(markets);
        if (const auto engine = CHistoryFile::shared()) {
            engine->setCurrentStock(markets->findStockWithStockCode(kServiceCodes[0].second));
        }
        std::vector<std::string> transferred;
        for (const Bytes& frame : fuzz::framesOf(input)) {
            link->onReceiveData(frame);
            if (auto name = transferredName(frame); !name.empty()) {
                transferred.push_back(std::move(name));
            }
        }
        link->onReceiveBatchEnd();
        for (const auto& name : transferred) {
            manager->onReceiveFileChanged(name);
        }
        MainQueue::shared().drain();
        break;
    }
    case 1:
        if (input.size() >= 4) {
            const int32_t dataType = static_cast<int32_t>(input[0] | input[1] << 8 | input[2] << 16 |
                                                          static_cast<uint32_t>(input[3]) << 24);
            for (const Bytes& frame : fuzz::framesOf(input.subspan(4))) {
                (void)VEZRequestItemsDataResponse::objectWithData(frame, dataType);
            }
        }
        break;
    default: {
        static const auto speedLink = [] {
            auto parser = VEZParser::create();
            parser->setOnReceiveData(
                [](const Bytes& frame) { (void)VEZTestSpeed2Response::objectWithData(frame); });
            return parser;
        }();
        for (const Bytes& frame : fuzz::framesOf(input)) {
            speedLink->onReceiveData(frame);
            (void)VEZTestSpeed2Response::objectWithData(frame);
        }
        break;
    }
    }
    std::error_code ec;
    fs::remove_all(FileManager::rootPath(), ec);
    return 0;
}
