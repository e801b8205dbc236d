/*
 * Converts one security's alert settings to and from its entry in a JSON object that the user
 * object holds, keyed by security code. Reading tolerates missing or wrongly typed parts of an
 * entry, while writing replaces the whole entry and hands the complete object back to the user.
 */
#include "features/stockdetail/core/StockNoticStore.h"
#include "foundation/JsonNumber.h"

#include "foundation/AppUser.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace kq {

namespace {

constexpr const char* kKeyUp = "numberUPTO";
constexpr const char* kKeyDown = "numberDownTO";
constexpr const char* kKeyDay = "numberDayZF";
constexpr const char* kKeyNotice = "notice";

// A missing key, a non-number or a failed conversion gives 0, the value for "not set", so one bad
// threshold doesn't discard the rest of the entry.
float numberOf(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_number() ? JsonNumber::of<float>(*found).value_or(0.0f) : 0.0f;
}

}  // namespace

std::optional<StockNotic> StockNoticStore::read(const AppUser& user, const std::string& stockCode) {
    const nlohmann::json all = user.stockNotic();
    if (!all.is_object()) {
        return std::nullopt;
    }
    const auto found = all.find(stockCode);
    if (found == all.end() || !found->is_object()) {
        return std::nullopt;
    }
    StockNotic notic;
    notic.numberUPTO = numberOf(*found, kKeyUp);
    notic.numberDownTO = numberOf(*found, kKeyDown);
    notic.numberDayZF = numberOf(*found, kKeyDay);
    const auto notice = found->find(kKeyNotice);
    // The type test must come first, because get<bool>() throws on any other type; a stored 1
    // therefore reads as false.
    notic.notice = notice != found->end() && notice->is_boolean() && notice->get<bool>();
    return notic;
}

void StockNoticStore::write(AppUser& user, const std::string& stockCode, const StockNotic& notic) {
    nlohmann::json all = user.stockNotic();
    // Indexing an array or a string by key would throw, so anything but an object is replaced by
    // an empty one first.
    if (!all.is_object()) {
        all = nlohmann::json::object();
    }
    // Merged into the user's settings: confirming one stock must not drop the others'.
    all[stockCode] = {{kKeyUp, notic.numberUPTO},
                      {kKeyDown, notic.numberDownTO},
                      {kKeyDay, notic.numberDayZF},
                      {kKeyNotice, notic.notice}};
    user.setStockNotic(std::move(all));
}

std::string StockNoticStore::fieldText(float value) {
    // The largest float needs 45 bytes here: sign, 39 digits, point, three decimals and the
    // terminator. 12.5 gives "12.500".
    char text[64];
    std::snprintf(text, sizeof text, "%0.3f", static_cast<double>(value));
    return text;
}

}  // namespace kq
