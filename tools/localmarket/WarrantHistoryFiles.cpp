#include "localmarket/WarrantHistoryFiles.h"

#include "localmarket/WarrantDesk.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace kq::localmarket {

namespace {

std::vector<int32_t> historyWeekdays(int32_t today, int count) {
    using namespace std::chrono;
    const year_month_day start{year{today / 10000}, month{static_cast<unsigned>(today / 100 % 100)},
                               day{static_cast<unsigned>(today % 100)}};
    std::vector<int32_t> dates;
    for (sys_days d = sys_days{start} - days(1); static_cast<int>(dates.size()) < count; d -= days(1)) {
        const weekday w{d};
        if (w == Saturday || w == Sunday) continue;
        const year_month_day ymd{d};
        dates.push_back(static_cast<int32_t>(int(ymd.year()) * 10000 + unsigned(ymd.month()) * 100 +
                                             unsigned(ymd.day())));
    }
    std::reverse(dates.begin(), dates.end());
    return dates;
}

template <class T>
void putHistoryValue(Bytes& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace

namespace {

// The share of the issue the market takes up each day; each contract at its own pace.
double historyPace(const std::string& code) {
    return 0.01 + static_cast<double>(code.back() - '0') * 0.004;
}

}  // namespace

float WarrantHistoryFiles::shareInMarket(const std::string& code) {
    if (code.empty()) return 0;
    const double outstanding = kIssued * historyPace(code) * kDays;
    return static_cast<float>(outstanding / kIssued * 100);
}

Bytes WarrantHistoryFiles::fileOf(const std::string& code, int32_t today) {
    const auto dates = historyWeekdays(today, kDays);
    Bytes bytes(16 + 48 * dates.size(), 0);
    putHistoryValue(bytes, 4, static_cast<int32_t>(dates.size()));
    // The market holds more of an issue day by day.
    const double pace = historyPace(code);
    for (size_t i = 0; i < dates.size(); ++i) {
        const size_t at = 16 + 48 * i;
        putHistoryValue(bytes, at, dates[i]);
        putHistoryValue(bytes, at + 28, kIssued * pace * static_cast<double>(i + 1));
        putHistoryValue(bytes, at + 36, kIssued);
    }
    return bytes;
}

bool WarrantHistoryFiles::write(const std::filesystem::path& root, int32_t today, std::string* error) {
    const auto folder = root / "Data" / "WarrantExtHis" / "E";
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    for (const std::string& code : WarrantDesk::contractCodes()) {
        const auto path = folder / (code.substr(1) + ".dat");
        if (!AtomicFile::write(path, fileOf(code, today))) {
            if (error) *error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace kq::localmarket
