// The history files the terminal keeps of what the market-data server sent, the first byte choosing the file
// and the rest its bytes: a past day's tick file as the file transfer stored it (its head checked, then read
// by the download manager from where it looks for the security's day, then made into that day's minutes),
// the chart's day-bar and minute-bar copies of the server's bars (read by path, and by the history engine
// from where it keeps the security's, then made into the multi-day and average-price series), and a
// warrant's outstanding-quantity history, whose file name comes from a code the server lists, also checked as
// its transfer is checked on arrival.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/warrant/core/WarrantExtHisFile.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/quotes/KQHistoryBarCache.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQHistoryServices.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

using namespace kq;

namespace {

constexpr const char* kHistoryTickCode = "E00700";
constexpr int32_t kHistoryTickDate = 20261230;

std::shared_ptr<KQDownloadManager> g_historyDownloads;
std::unique_ptr<fuzz::NamedMemoryFile> g_historyTickFile;  // the day's tick file where the manager looks
// The history engine with no data manager: it reads what it keeps and asks the server for nothing.
std::unique_ptr<CHistoryFile> g_historyEngine;
std::unique_ptr<fuzz::NamedMemoryFile> g_historyDayFile;      // the security's kept day bars
std::unique_ptr<fuzz::NamedMemoryFile> g_historyMinuteFile;   // its kept one-minute bars
std::unique_ptr<fuzz::NamedMemoryFile> g_historyQuarterFile;  // its kept 15-minute bars

std::unique_ptr<fuzz::NamedMemoryFile> historyFileAt(const std::optional<std::string>& path) {
    KQ_FUZZ_CHECK(path.has_value());
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
    return std::make_unique<fuzz::NamedMemoryFile>(*path);
}

void readTickFile(ByteView file) {
    const auto whyNot = KQDownloadManager::whyTickFileNotWhole(file);
    g_historyTickFile->replace(file);
    const auto ticks = g_historyDownloads->readBufferOfStockCode(kHistoryTickCode, kHistoryTickDate);
    // A file the check takes is read whole, each tick from its own record; any other is not read at all.
    KQ_FUZZ_CHECK(ticks.has_value() == !whyNot);
    if (ticks) {
        KQ_FUZZ_CHECK(KQDownloadManager::kTickFileHeadSize + ticks->size() * ItemTradeTick::kTradeTickSize <=
                      file.size());
        for (const auto& tick : *ticks) {
            KQ_FUZZ_CHECK(tick != nullptr);
        }
        (void)g_historyEngine->createFSDataWithHisOLTick(*ticks, kHistoryTickCode, kHistoryTickDate, 10.0f);
    }
    for (size_t offset = 0; offset + ItemTradeTick::kTradeTickSize <= file.size() && offset < 4096;
         offset += ItemTradeTick::kTradeTickSize) {
        KQ_FUZZ_CHECK(ItemTradeTick::objectWithTRADETICK(file.subspan(offset)) != nullptr);
    }
}

}  // namespace

KQ_FUZZ_INITIALIZE(HistoryFiles) {
    fuzz::scratchCacheFolder("kq-fuzz-history-files");
    g_historyTickFile =
        historyFileAt(KQDownloadManager::tickFileLocalPath(kHistoryTickCode, kHistoryTickDate));
    g_historyDownloads = std::make_shared<KQDownloadManager>(ReferenceTables::make());
    g_historyDayFile = historyFileAt(KQHistoryBarCache::dayFilePath(kHistoryTickCode));
    g_historyMinuteFile =
        historyFileAt(KQHistoryBarCache::minuteFilePath(kHistoryTickCode, KQHistoryBarCache::kOneMinute));
    g_historyQuarterFile = historyFileAt(
        KQHistoryBarCache::minuteFilePath(kHistoryTickCode, KQHistoryBarCache::kFifteenMinutes));
    g_historyEngine = std::make_unique<CHistoryFile>(
        std::make_shared<KQHistoryServices>(std::weak_ptr<KQRDSDataManager>()));
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(HistoryFiles) {
    if (size == 0) {
        return 0;
    }
    const ByteView file(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        readTickFile(file);
        break;
    case 1: {
        const fuzz::MemoryFile memory(file);
        const auto days = KQHistoryBarCache::readDays(memory.path());
        KQ_FUZZ_CHECK(days.has_value() == (file.size() % DayBarDiao::kRecordSize == 0));
        if (days) {
            KQ_FUZZ_CHECK(days->size() == file.size() / DayBarDiao::kRecordSize);
        }
        g_historyDayFile->replace(file);
        auto bars = g_historyEngine->loadHistoryDaysFromLocalFileWithStockCode(kHistoryTickCode, &memory);
        KQ_FUZZ_CHECK(bars.size() <= (days ? days->size() : 0));
        (void)CHistoryFile::combineMultipleFSData(bars, 5, "E");
        (void)CHistoryFile::calculateAvgPriceWithDatas(std::move(bars), "E", 10.0f);
        break;
    }
    case 2: {
        const fuzz::MemoryFile memory(file);
        (void)KQHistoryBarCache::readMinutes(memory.path());
        g_historyMinuteFile->replace(file);
        g_historyQuarterFile->replace(file);
        for (const int32_t period : {KQHistoryBarCache::kOneMinute, KQHistoryBarCache::kFifteenMinutes}) {
            (void)g_historyEngine->loadHistoryMinutesFromLocalFileWithStockCode(kHistoryTickCode, &memory,
                                                                                period);
        }
        break;
    }
    default: {
        const fuzz::MemoryFile memory(file);
        const auto records = WarrantExtHisFile::read(memory.path());
        KQ_FUZZ_CHECK(records.has_value());
        // A code of the server's warrant list names a plain file of the history folder or none.
        const std::string code(asText(file.first(std::min<size_t>(file.size(), 12))));
        if (const auto name = WarrantExtHisFile::fileNameOf(code)) {
            KQ_FUZZ_CHECK(name->find_first_of("/\\") == std::string::npos &&
                          name->find("..") == std::string::npos);
        }
        (void)WarrantExtHisFile::localPathOf("/tmp", code);
        (void)WarrantExtHisFile::serverFileNameOf(code);
        KQ_FUZZ_CHECK(records->size() * WarrantExtHisFile::kRecordSize + WarrantExtHisFile::kHeadSize <=
                      std::max(file.size(), WarrantExtHisFile::kHeadSize));
        // The check a transfer of the file passes on arrival: a history it takes whole reads every record.
        if (!ReferenceFile::whyNotWhole("12345.dat", file)) {
            int32_t count = 0;
            std::memcpy(&count, file.data() + 4, sizeof count);
            KQ_FUZZ_CHECK(records->size() == static_cast<size_t>(count));
        }
        break;
    }
    }
    return 0;
}
