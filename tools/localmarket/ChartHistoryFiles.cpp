/*
 * Writes the dark-pool INI and generated tick files for the Hong Kong securities of the universe.
 * For each security, write() takes the last daily bars from DataRootWriter::dayBars(), and
 * tickFile() spreads a bar's prices and shares over one day of ticks. Files go out through
 * DataRootWriter::put(); the first failure ends the run with false and doesn't undo the earlier
 * files.
 */
#include "localmarket/ChartHistoryFiles.h"

#include "localmarket/DataRootWriter.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/GeneratedMemo.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>

namespace kq::localmarket {

namespace {

constexpr size_t kBarRecordSize = 36;
constexpr int kMorningStart = 9 * 3600 + 30 * 60;
constexpr int kMorningMinutes = 150;
constexpr int kAfternoonStart = 13 * 3600;
constexpr int kAfternoonMinutes = 180;

// The price at `f` (0 to 1) of the day's walk: open, up to the high, down to the low, then to the close.
float walk(double f, float open, float high, float low, float close) {
    // With open 10, high 12, low 9 and close 11, an `f` of 0.5 lies halfway along the second leg
    // and gives 12 + (9 - 12) * 0.5 = 10.5.
    const auto between = [](double t, float a, float b) { return static_cast<float>(a + (b - a) * t); };
    if (f < 1.0 / 3) return between(f * 3, open, high);
    if (f < 2.0 / 3) return between((f - 1.0 / 3) * 3, high, low);
    return between((f - 2.0 / 3) * 3, low, close);
}

}  // namespace

std::string ChartHistoryFiles::darkPoolIni(int32_t today) {
    return FuturesDesk::darkPoolText(today);
}

std::filesystem::path ChartHistoryFiles::tickFilePath(const SecurityUniverse::Security& security,
                                                      int32_t date) {
    std::string code = security.bareCode();
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::filesystem::path("Data/History/tradetick/hk") / std::to_string(date) / ("hk" + code + ".ht");
}

// The date stays out of the contents and is carried by the path alone. write() relies on this: its
// memo key has no date, so days with equal bars share one result.
Bytes ChartHistoryFiles::tickFile(int32_t /*date*/, float open, float high, float low, float close,
                                  double shares) {
    // The header takes 20 + 4 + 1 + 4 = 29 bytes and each tick 22; a changed field has to be
    // counted here too.
    ByteWriter writer(29 + kTicksPerDay * 22);
    writer.writeFixedBytes(asBytes(std::string_view("tradetick")), 20);
    writer.writeFloat(0);
    writer.writeUInt8(0);
    writer.writeInt32(kTicksPerDay);
    const double each = std::floor(shares / kTicksPerDay);
    for (int i = 0; i < kTicksPerDay; ++i) {
        const double f = static_cast<double>(i) / (kTicksPerDay - 1);
        // `minute` runs from 0 to 329 with the midday break left out: 149 is 11:59, 150 is 13:00
        // and 329 is 15:59.
        const int minute = static_cast<int>(f * (kMorningMinutes + kAfternoonMinutes - 1));
        const int seconds = minute < kMorningMinutes ? kMorningStart + minute * 60
                                                     : kAfternoonStart + (minute - kMorningMinutes) * 60;
        // Trades happen on the price grid.
        const auto price = static_cast<float>(
            SecurityUniverse::onGrid(SecurityUniverse::Exchange::HongKong, walk(f, open, high, low, close)));
        // The last tick takes what rounding down left over. With 300 ticks, 1000 shares would give
        // 3 to each and 1000 - 897 = 103 to the last.
        const double lot = i == kTicksPerDay - 1 ? shares - each * (kTicksPerDay - 1) : each;
        writer.writeUInt8(' ');
        // Times are stored in steps of two seconds: 9:30 is 34200 and becomes 17100. Whole minutes
        // are even, so nothing is lost.
        writer.writeUInt16(static_cast<uint16_t>(seconds / 2));
        writer.writeUInt16(0);
        writer.writeFloat(price);
        writer.writeFloat(static_cast<float>(lot));
        writer.writeFloat(static_cast<float>(lot * price));
        writer.writeUInt16(static_cast<uint16_t>(i + 1));
        writer.writeInt8(static_cast<int8_t>(i % 2 == 0 ? -1 : 1));
        writer.writeUInt16(0);
    }
    return writer.take();
}

bool ChartHistoryFiles::write(const SecurityUniverse& universe, const std::filesystem::path& root,
                              int32_t today, std::string* error) {
    const Bytes darkPool = TextCodec::encode(darkPoolIni(today), TextEncoding::GB18030).value_or(Bytes{});
    if (!DataRootWriter::put(root / "bin/Darkpool.ini", darkPool, error)) {
        return false;
    }
    static GeneratedMemo<std::tuple<float, float, float, float, double>> memo;
    for (const SecurityUniverse::Security* security :
         universe.ofExchange(SecurityUniverse::Exchange::HongKong)) {
        const Bytes bars = DataRootWriter::dayBars(universe, *security, today);
        const size_t count = bars.size() / kBarRecordSize;
        // Taking the smaller of the two keeps the unsigned index from wrapping when there are
        // fewer bars than kTickDays.
        for (size_t i = count - std::min<size_t>(count, kTickDays); i < count; ++i) {
            // Only the first 28 of the 36 bytes are read, and the reads must follow the order of
            // the fields in the record.
            ByteReader reader(ByteView(bars).subspan(i * kBarRecordSize, kBarRecordSize));
            const int32_t date = reader.readInt32();
            const float open = reader.readFloat();
            const float high = reader.readFloat();
            const float low = reader.readFloat();
            const float close = reader.readFloat();
            const double shares = reader.readDouble();
            const Bytes& ticks = memo.get(std::tuple{open, high, low, close, shares},
                                          [&] { return tickFile(date, open, high, low, close, shares); });
            if (!DataRootWriter::put(root / tickFilePath(*security, date), ticks, error)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace kq::localmarket
