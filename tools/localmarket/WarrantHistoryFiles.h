#pragma once

#include "platform/Bytes.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kq::localmarket {

// The warrant page's history files of the warrant desk's contracts, under their server names
// (Data\WarrantExtHis\E\<code without market letter>.dat): a 16-byte head with the record count at 4, then
// one 48-byte record per weekday up to the one before `today`, with the outstanding and issued quantities
// at 28 and 36.
class WarrantHistoryFiles {
public:
    static constexpr int kDays = 10;
    static constexpr double kIssued = 50'000'000;

    // The file of one contract; its newest record is the weekday before `today` (yyyymmdd).
    static Bytes fileOf(const std::string& code, int32_t today);
    // The outstanding share of the issue, per cent, as the warrant rows of a page carry it: the newest
    // record's outstanding quantity over the issued one. Every warrant and CBBC takes up its issue at its own
    // pace, also those without a file.
    static float shareInMarket(const std::string& code);
    static bool write(const std::filesystem::path& root, int32_t today, std::string* error);
};

}  // namespace kq::localmarket
