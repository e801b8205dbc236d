#pragma once

#include <optional>
#include <string>

namespace kq {

class AppUser;

// The per-stock alert settings of the older alert panel: rise-to and fall-to prices, a day-change threshold
// (each 0 when not set) and the remind switch. They live in the signed-in user's in-memory dictionary, keyed
// by security code, for the rest of the run. Main thread.
struct StockNotic {
    float numberUPTO = 0;
    float numberDownTO = 0;
    float numberDayZF = 0;
    bool notice = false;

    bool operator==(const StockNotic&) const = default;
};

class StockNoticStore {
public:
    // The setting of `stockCode` in `user`'s dictionary; none when the user has never confirmed one.
    static std::optional<StockNotic> read(const AppUser& user, const std::string& stockCode);
    // Stores the setting of `stockCode` in `user`'s dictionary; the settings of other codes stay.
    static void write(AppUser& user, const std::string& stockCode, const StockNotic& notic);
    // A stored threshold as its entry shows it: three decimals, so a price keeps its cents.
    static std::string fieldText(float value);
};

}  // namespace kq
