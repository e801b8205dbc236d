#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

// Writes the files the terminal fetches at start-up into a data root, under their server names: the Hong Kong
// group file (bin\hkstock.Zip), the Shanghai, Shenzhen and US base information with their English code
// tables, the sector tree (block\blocks.dir with the class file and every family folder of the universe), the
// sector indices (Data\Base\BlockIndex.def), the broker numbers (bin\HKSTOCK.BN2), the A+H pairs
// (bin\A_H.ini), the further reference files of BreadthFiles, the day bars of every security
// (Data\History\Day\<market>\<market><code>.Day) and the ex-rights events of a few of them
// (Data\Base\power.dat.Zip for the mainland, bin\hkstock.rcl for Hong Kong). A file whose content is
// unchanged is left alone, so its time stays and a terminal's cached copy stays current. Files of the list
// that the local market has no data for are absent, and the file desk answers for them as for a missing file.
class DataRootWriter {
public:
    static constexpr int kBrokerCount = 24;

    // `today` (yyyymmdd): the first day without day bars; 0 is today in China.
    static bool write(const SecurityUniverse& universe, const std::filesystem::path& root, std::string* error,
                      int32_t today = 0);

    // `today` given: the securities that list tomorrow carry the next weekday as their listing date.
    static Bytes groupFile(const SecurityUniverse& universe, int32_t today = 0);
    static Bytes baseInfo(const SecurityUniverse& universe, SecurityUniverse::Exchange exchange);
    static std::string codeTableJson(const SecurityUniverse& universe, SecurityUniverse::Exchange exchange);
    static std::string batsCode(const SecurityUniverse& universe);
    static Bytes brokerNumbers();
    // The names of broker `index` (0-based): English, full and short Chinese (traditional characters).
    struct BrokerName {
        std::string english;
        std::string full;
        std::string shortName;
    };
    static BrokerName brokerName(int index);
    static std::string aPlusH(const SecurityUniverse& universe);
    // The sector indices' records, named in English for `english` (which an English connection is served).
    static Bytes blockIndex(const SecurityUniverse& universe, bool english = false);
    // The day-bar history of one security: kHistoryDays weekdays up to the day before `today` (yyyymmdd), a
    // walk seeded by the code that ends on the security's previous close; 36-byte records of int32 date,
    // float open, high, low, close, double share and turnover, little-endian, oldest first.
    static constexpr int kHistoryDays = 500;
    static Bytes dayBars(const SecurityUniverse::Security& security, int32_t today);
    // The same for a security of `universe`: an index with constituents trades, day by day, the shares and
    // turnover its constituents trade, as it does today.
    static Bytes dayBars(const SecurityUniverse& universe, const SecurityUniverse::Security& security,
                         int32_t today);
    // The file's path under the root, as the terminal names it.
    static std::string dayBarsPath(const SecurityUniverse::Security& security);
    // The ex-rights events: a dividend, a bonus or rights issue, a split, each on a day of the security's day
    // bars before `today` (yyyymmdd), for the watchlist's first Hong Kong codes and two mainland ones. The
    // mainland file: "ZWPD", entries of market letter, code number and 20-byte records; the Hong Kong one:
    // item table and 30-byte recalculation frames behind two 128-byte headers.
    static Bytes powerFile(const SecurityUniverse& universe, int32_t today);
    static Bytes hongKongPowerFile(const SecurityUniverse& universe, int32_t today);
    // The weekday `count` weekdays before `today`: 1 is the newest day bar's date.
    static int32_t weekdaysBefore(int32_t today, int count);
    // The first weekday after `today`.
    static int32_t nextWeekday(int32_t today);
    // A zip archive of one entry, with fixed times so that the same content gives the same bytes.
    static Bytes zip(std::string_view entryName, ByteView content);
    // The same with several entries, in the order given (folders are parts of the entry names).
    static Bytes zip(const std::vector<std::pair<std::string, Bytes>>& entries);
    // The files of one family folder of the sector tree: a member file per block and the name file.
    static std::vector<std::pair<std::string, Bytes>> sectorFiles(
        const SecurityUniverse::BlockFamily& family);
    // Writes `bytes` to `path` unless the file already holds them, so that an unchanged file keeps its time.
    static bool put(const std::filesystem::path& path, ByteView bytes, std::string* error);
    // Broker number `index` (0-based): the first number of its range of ten.
    static constexpr int brokerNumber(int index) { return 1000 + index * 10; }

private:
    using DayBarsKey = std::tuple<std::string, int, double, int, int32_t>;
    static DayBarsKey dayBarsKey(const SecurityUniverse::Security& security, int32_t today);
    // Made once a process for each key.
    static const Bytes& madeDayBars(const SecurityUniverse::Security& security, int32_t today);
    static Bytes walkDayBars(const SecurityUniverse::Security& security, int32_t today);
    // The day bars and the ex-rights files, for one today.
    static bool writeHistory(const SecurityUniverse& universe, const std::filesystem::path& root,
                             std::string* error, int32_t today);
    static bool writeSectors(const SecurityUniverse& universe, const std::filesystem::path& root,
                             std::string* error);
};

}  // namespace kq::localmarket
