#pragma once

#include <filesystem>
#include <string>

#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

// The reference files of the start-up list beyond the group file, the base information and the sector folder:
// the Hong Kong classification (bin\HKClassify.txt), the grey-market broker short names (bin\HKBN3.CSV), the
// third-board base information (Data\Base\SBBaseInfo.dat.Zip, header only: the local market lists no
// third-board securities), the US ex-rights events (Data\Base\USWeight.DAT.Zip), the US groups
// (bin\USGroup.Zip), the Taiwan base information (data\base\TWBaseInfo.csv.zip) and the grey-market calendar
// (bin\Darkpool.ini, no grey market today), and empty forms of the files other parts provide. Each is laid
// out from its format, in its encoding.
class BreadthFiles {
public:
    static bool write(const SecurityUniverse& universe, const std::filesystem::path& root,
                      std::string* error);

    // UTF-8, CR LF lines of class and bare code: the funds ("ETF") and the trust ("REIT") of Hong Kong.
    static std::string hongKongClassification(const SecurityUniverse& universe);
    // Big5-HKSCS, one line per broker number: number, English name, full name, grey-market short name.
    static Bytes greyMarketBrokers();
    // "ZWPD", entry count, then per US symbol its u16 record count, 5-byte symbol and 6-byte records.
    static Bytes usExRights();
    // The archive whose USGroup folder holds the US group folder: its industries with their name file, the
    // six constituent lists, and the "etf" sub-folder.
    static Bytes usGroupArchive(const SecurityUniverse& universe);
    // UTF-8 CSV: a header line, then code (with its letter), simplified, traditional and English names, type,
    // price decimals, listing date, lot, currency and an empty last column.
    static std::string taiwanBaseInfo(const SecurityUniverse& universe);

    // Files of the list whose content other parts of the local market provide: written in their formats with
    // nothing in them only when absent, so whatever is already there stays.
    static bool writePlaceholders(const std::filesystem::path& root, std::string* error);

    // A US ex-rights record's date word: kind in bits 0-1, year 2-15, month 16-19, day 20-27.
    static uint32_t usEventWord(int kind, int32_t date);
};

}  // namespace kq::localmarket
