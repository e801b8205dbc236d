// The download manager's past-day tick files.

#include "marketdata/service/KQDownloadManager.h"

#include "foundation/FileManager.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/service/KQDownloadDelegate.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kq {
namespace {

// Past days' ticks are read from one local file per security and day, and a blocking file exchange
// fetches the file when no readable local copy exists. The query runs on the blocking queue: it
// reads the file, downloads on a miss, reads once more and posts the result to the main queue. The
// local and server paths are built from the same market and code parts, so a security without
// either has no file at all. The whole-file check comes before the reader, which relies on it for
// its bounds.
constexpr std::string_view kTickFileTag = "tradetick";
constexpr size_t kTickFileTagWidth = 20;
// Head layout: tag in bytes 0 to 19, a 4-byte float at 20, one skipped byte at 24 and the 4-byte
// count at 25, so the ticks start at 29, kTickFileHeadSize.
constexpr size_t kTickFileCountOffset = 25;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The code's part of a tick file's name, lower-cased; none unless it is plain letters and digits, so that a code
// from the wire can never step out of the tick folder or name another file.
std::optional<std::string> tickFileCode(const std::string& stockCode) {
    const std::string code = lower(ReportBase::getRemovePrefixStockCode(stockCode));
    // The emptiness test is needed because std::all_of is true for an empty range. The unsigned
    // char parameter keeps std::isalnum defined for bytes above 127.
    const bool plain = !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
        return std::isalnum(c) != 0;
    });
    return plain ? std::optional<std::string>(code) : std::nullopt;
}

}  // namespace

// The first matching market wins, and its two letters serve as both the folder and the prefix of
// the file name.
std::optional<std::string> KQDownloadManager::fileTypeOfStockCode(const std::string& stockCode) {
    if (ReportBase::isSZ(stockCode)) return "sz";
    if (ReportBase::isSH(stockCode)) return "sh";
    if (ReportBase::isSB(stockCode)) return "sb";
    if (ReportBase::isHK(stockCode)) return "hk";
    if (ReportBase::isUS(stockCode)) return "us";
    if (ReportBase::isGF(stockCode)) return "gf";
    if (ReportBase::isTW(stockCode)) return "tw";
    return std::nullopt;
}

std::optional<std::string> KQDownloadManager::tickFileLocalPath(const std::string& stockCode, int32_t date) {
    const auto market = fileTypeOfStockCode(stockCode);
    const auto code = tickFileCode(stockCode);
    if (!market || !code) {
        return std::nullopt;
    }
    // Market "sz", code part "000001" and date D give tradetick/sz/D/sz000001.ht under the history
    // folder.
    return (std::filesystem::path(FileManager::historyPath()) / "tradetick" / *market / std::to_string(date) /
            (*market + *code + ".ht"))
        .string();
}

std::optional<std::string> KQDownloadManager::tickFileServerPath(const std::string& stockCode, int32_t date) {
    const auto market = fileTypeOfStockCode(stockCode);
    const auto code = tickFileCode(stockCode);
    if (!market || !code) {
        return std::nullopt;
    }
    return "Data\\History\\tradetick\\" + *market + "\\" + std::to_string(date) + "\\" + *market + *code + ".ht";
}

std::optional<std::string> KQDownloadManager::whyTickFileNotWhole(ByteView bytes) {
    // Tested first, so that the reads of the head below stay inside the bytes.
    if (bytes.size() < kTickFileHeadSize) {
        return "shorter than its " + std::to_string(kTickFileHeadSize) + "-byte head";
    }
    ByteReader reader(bytes);
    const std::string_view tagField = asText(reader.readView(kTickFileTagWidth));
    const float check = reader.readFloat();
    reader.skip(kTickFileCountOffset - kTickFileTagWidth - sizeof(float));
    const int32_t count = reader.readInt32();
    if (tagField.substr(0, tagField.find('\0')) != kTickFileTag || check != 0.0f) {
        return std::string("no tick-file head");
    }
    // Counted in 64 bits: a hostile count cannot wrap past the check.
    const uint64_t needed =
        kTickFileHeadSize + static_cast<uint64_t>(std::max(count, 0)) * ItemTradeTick::kTradeTickSize;
    // A count of zero or less needs the 29-byte head alone, and bytes after the last tick are
    // accepted.
    if (bytes.size() < needed) {
        return std::to_string(bytes.size()) + " bytes where its " + std::to_string(count) + " ticks need " +
               std::to_string(needed);
    }
    return std::nullopt;
}

// None and an empty list differ: none makes the query download the file, while an empty list is a
// whole file without ticks and is answered as it stands.
std::optional<KQDownloadManager::TickList> KQDownloadManager::readBufferOfStockCode(
    const std::string& stockCode, int32_t date) const {
    const auto path = tickFileLocalPath(stockCode, date);
    const auto bytes = path ? AtomicFile::readAll(*path) : std::nullopt;
    if (!bytes || whyTickFileNotWhole(*bytes)) {
        return std::nullopt;
    }
    ByteReader reader(*bytes);
    reader.skip(kTickFileCountOffset);
    const int32_t count = reader.readInt32();
    TickList ticks;
    if (count <= 0) {
        return ticks;
    }
    ticks.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Tick 0 starts at byte 29 and tick 2 at 29 plus two tick sizes; the whole-file check has
        // already shown that the last one fits.
        const size_t offset = kTickFileHeadSize + static_cast<size_t>(i) * ItemTradeTick::kTradeTickSize;
        auto tick = ItemTradeTick::objectWithTRADETICK(ByteView(*bytes).subspan(offset, ItemTradeTick::kTradeTickSize));
        // Code and date are stamped from the arguments, the code in the caller's spelling and not
        // in the lower-cased form of the path.
        tick->setItemCode(stockCode);
        tick->setDate(date);
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

// Blocks in the delegate's exchange. Without a path or a delegate nothing is sent and the answer
// is kFileFailed.
int8_t KQDownloadManager::downloadHisOLTickDataWithStockCode(const std::string& stockCode, int32_t date) {
    const auto serverPath = tickFileServerPath(stockCode, date);
    const auto owner = delegate();
    if (!serverPath || !owner) {
        return kFileFailed;
    }
    VEZFileWithTimeRequest request(*serverPath);
    request.setTimeOut(kTickFileTimeOut);
    return static_cast<int8_t>(owner->requestFileWithReq(request, true));
}

// The task holds the manager weakly: if it is gone before the task starts, the completion is never
// called. The last argument is true only when the first read succeeded. A local miss followed by
// kFileRefused and no file gives (true, none, false); a time-out gives (false, none, false).
void KQDownloadManager::queryHistoryTickDataWithItemCode(
    const std::string& stockCode, int32_t date, std::function<void(bool, std::optional<TickList>, bool)> completion) {
    DispatchQueue::blocking()->async([weak = weak_from_this(), stockCode, date, completion = std::move(completion)] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        auto ticks = self->readBufferOfStockCode(stockCode, date);
        bool done = true;
        const bool fromFile = ticks.has_value();
        if (!ticks) {
            // A file the server answered with but that was refused is a day without ticks, not a failure.
            done = self->downloadHisOLTickDataWithStockCode(stockCode, date) != kFileFailed;
            if (done) {
                // The exchange returns only a status, so the ticks have to come from a second read
                // of the local path.
                ticks = self->readBufferOfStockCode(stockCode, date);
            }
        }
        if (completion) {
            MainQueue::shared().async([completion, done, ticks = std::move(ticks), fromFile] {
                completion(done, ticks, fromFile);
            });
        }
    });
}

}  // namespace kq
