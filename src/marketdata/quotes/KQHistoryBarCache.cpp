#include "marketdata/quotes/KQHistoryBarCache.h"

#include "foundation/FileManager.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/AtomicFile.h"
#include "platform/ByteWriter.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/Log.h"

#include <filesystem>

namespace kq {

std::optional<std::string> KQHistoryBarCache::filePath(const std::string& folder,
                                                       const std::string& stockCode, const char* extension) {
    if (stockCode.empty()) {
        return std::nullopt;
    }
    const std::string market = ReportBase::getStockMarketNameWithCode(stockCode);
    const std::string code = ReportBase::getRemovePrefixStockCode(stockCode);
    if (code.empty() || code.find_first_of("/\\") != std::string::npos || code == "." || code == "..") {
        return std::nullopt;  // a code from a reply never names another folder
    }
    return (std::filesystem::path(folder) / market / (market + code + extension)).string();
}

std::optional<std::string> KQHistoryBarCache::dayFilePath(const std::string& stockCode) {
    return filePath(FileManager::historyDayPath(), stockCode, ".Day");
}

std::optional<std::string> KQHistoryBarCache::minuteFilePath(const std::string& stockCode, int32_t period) {
    switch (period) {
    case kOneMinute:
        return filePath(FileManager::historyMinutePath(), stockCode, ".Hmn");
    case kFifteenMinutes:
        return filePath(FileManager::history15MinutesPath(), stockCode, ".FIN");
    default:
        return std::nullopt;
    }
}

std::optional<KQHistoryBarCache::Days> KQHistoryBarCache::readDays(const std::string& path) {
    const auto bytes = AtomicFile::readAll(path);
    if (!bytes || bytes->size() % DayBarDiao::kRecordSize != 0) {
        return std::nullopt;
    }
    Days days;
    for (size_t offset = 0; offset < bytes->size(); offset += DayBarDiao::kRecordSize) {
        days.push_back(DayBarDiao::objectWithData(ByteView(*bytes).subspan(offset, DayBarDiao::kRecordSize)));
    }
    return days;
}

bool KQHistoryBarCache::writeDays(const std::string& path, const Days& days) {
    ByteWriter writer(days.size() * DayBarDiao::kRecordSize);
    for (const auto& bar : days) {
        writer.writeInt32(bar->date());
        writer.writeFloat(bar->open());
        writer.writeFloat(bar->high());
        writer.writeFloat(bar->low());
        writer.writeFloat(bar->close());
        writer.writeDouble(bar->share());
        writer.writeDouble(bar->turnover());
    }
    Error error;
    if (!AtomicFile::write(path, writer.take(), &error)) {
        KQ_LOG_WARN("day-bar cache: {} not written: {}", path, error.description);
        return false;
    }
    return true;
}

std::optional<KQHistoryBarCache::Days> KQHistoryBarCache::mergeDays(const std::string& path,
                                                                    const Days& received,
                                                                    const Days& firstStore) {
    if (!FileManager::createFilePathIfNotExist(path, false)) {
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (!received.empty()) {
            writeDays(path, firstStore);
        }
        return std::nullopt;
    }
    const auto cached = readDays(path);
    if (!cached || cached->empty() || received.empty()) {
        return std::nullopt;
    }
    const Days& stored = *cached;
    if (received.front()->date() >= stored.back()->date() + 1) {
        Days whole = stored;
        whole.insert(whole.end(), received.begin(), received.end());
        writeDays(path, whole);
        return whole;
    }
    const bool sameLast = received.back()->date() == stored.back()->date();
    const bool sameFirst = received.front()->date() == stored.front()->date();
    const bool sameCount = received.size() == stored.size();
    // The server's series disagrees with the cache: it wins unless it is the same span with as many bars.
    const bool replace = sameLast ? (!sameFirst || !sameCount) : !sameCount;
    if (replace) {
        writeDays(path, received);
    }
    return std::nullopt;
}

void KQHistoryBarCache::onReceiveVEZItemHisDataDayResponse(VEZItemHisDataDayResponse& response) {
    const auto path = dayFilePath(response.itemCode().value_or(std::string()));
    if (!path) {
        return;
    }
    if (auto whole = mergeDays(*path, response.days(), response.days())) {
        response.setDays(std::move(*whole));
    }
}

void KQHistoryBarCache::onReceiveVEZItemHistoryDataDayResponse(VEZItemHistoryDataResponse& response) {
    const std::string code = response.itemCode().value_or(std::string());
    const auto path = dayFilePath(code);
    if (!path) {
        return;
    }
    // The file holds chart bars; the reply's day bars are turned into them and back.
    Days received;
    received.reserve(response.dayBars().size());
    for (const auto& bar : response.dayBars()) {
        if (!bar) {
            return;  // a hand-made list with holes is not merged
        }
        received.push_back(DayBarDiao::objectWithBarData(*bar));
    }
    const bool adjusted = ReportBase::isTW(code) && !response.dayDiaos().empty();
    auto whole = mergeDays(*path, received, adjusted ? response.dayDiaos() : received);
    if (!whole) {
        return;
    }
    VEZItemHistoryDataResponse::DayBars bars;
    bars.reserve(whole->size());
    for (const auto& diao : *whole) {
        auto bar = std::make_shared<DayBarData>();
        bar->setDate(diao->date());
        bar->setOpen(diao->open());
        bar->setHigh(diao->high());
        bar->setLow(diao->low());
        bar->setClose(diao->close());
        bar->setShare(diao->share());
        bar->setTurnover(diao->turnover());
        bars.push_back(std::move(bar));
    }
    response.setDayBars(std::move(bars));
}

std::shared_ptr<VEZItemHisDataMinuteResponse> KQHistoryBarCache::readMinutes(const std::string& path) {
    return KeyedUnarchiver::unarchiveObjectWithFile<VEZItemHisDataMinuteResponse>(path);
}

bool KQHistoryBarCache::writeMinutes(const std::string& path, const VEZItemHisDataMinuteResponse& minutes) {
    Error error;
    if (!KeyedArchiver::archiveRootObjectToFile(minutes, path, &error)) {
        KQ_LOG_WARN("minute-bar cache: {} not written: {}", path, error.description);
        return false;
    }
    return true;
}

void KQHistoryBarCache::onReceiveVEZItemHisDataMinuteResponse(VEZItemHisDataMinuteResponse& response) {
    switch (response.periodArg()) {
    case kOneMinute:
        onReceive1VEZItemHisDataMinuteResponse(response);
        return;
    case kFifteenMinutes:
        onReceive15VEZItemHisDataMinuteResponse(response);
        return;
    default:
        return;
    }
}

void KQHistoryBarCache::onReceive1VEZItemHisDataMinuteResponse(VEZItemHisDataMinuteResponse& response) {
    mergeMinutes(response, kOneMinute);
}

void KQHistoryBarCache::onReceive15VEZItemHisDataMinuteResponse(VEZItemHisDataMinuteResponse& response) {
    mergeMinutes(response, kFifteenMinutes);
}

void KQHistoryBarCache::mergeMinutes(VEZItemHisDataMinuteResponse& response, int32_t period) {
    const auto path = minuteFilePath(response.itemCode().value_or(std::string()), period);
    if (!path || !FileManager::createFilePathIfNotExist(*path, false)) {
        return;
    }
    const Days& received = response.days();
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) {
        if (!received.empty()) {
            writeMinutes(*path, response);
        }
        return;
    }
    const auto cached = readMinutes(*path);
    if (!cached || cached->days().empty() || received.empty() || !received.front() ||
        !cached->days().back()) {
        return;
    }
    if (received.front()->date() >= cached->days().back()->date() + 1) {
        Days whole = cached->days();
        whole.insert(whole.end(), received.begin(), received.end());
        const int32_t dayCount = cached->dayCount() + response.dayCount();
        cached->setDays(whole);
        cached->setDayCount(dayCount);
        response.setDays(std::move(whole));
        response.setDayCount(dayCount);
        writeMinutes(*path, *cached);
        return;
    }
    // An overlapping series replaces the cache only when it covers another number of days.
    if (response.dayCount() != cached->dayCount()) {
        writeMinutes(*path, response);
    }
}

}  // namespace kq
