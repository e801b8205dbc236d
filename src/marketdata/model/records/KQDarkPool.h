#pragma once

#include "marketdata/model/records/VQMinutesTime.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// One further grey-market venue: its code (a short digit string, inserted after the "E" of a Hong Kong code
// to name the venue's copy of a security), display name, session (HHmm) and the operator caption shown as
// the source of its quotes.
struct KQDarkPoolMarket {
    std::string code;
    std::string name;
    int32_t openTime = 0;
    int32_t closeTime = 0;
    std::string info;

    bool operator==(const KQDarkPoolMarket&) const = default;
};

// A display name and a security code, as the venue lists of the stock page show them.
struct KQNameValueObject {
    std::string name;
    std::string value;

    static KQNameValueObject objectWithName(std::string name, std::string value) {
        return {std::move(name), std::move(value)};
    }
    bool operator==(const KQNameValueObject&) const = default;
};

// The day's grey-market configuration of the Hong Kong market, read from "Darkpool.ini": on one trading
// date a list of securities trades in a session of its own on the primary venue and on further venues. A
// venue's copy of a security is "E", the venue code and the Hong Kong code without its "E" (E02552 on venue 99
// is E9902552).
//
// Threads: a reload runs where the market data is loaded, queries come from the main thread. The
// configuration is built whole and then replaces the old one under a lock, so every query sees one
// configuration, old or new, never a half-read one.
class KQDarkPool {
public:
    KQDarkPool();
    KQDarkPool(const KQDarkPool&) = delete;
    KQDarkPool& operator=(const KQDarkPool&) = delete;

    // Reloads from the grey-market file of the data tree; a missing file or a date not above 0 leaves the
    // pool empty.
    void readData();
    // As readData(), from a file of the caller's choice.
    void readDataFromPath(const std::string& path);
    void clean();

    int32_t date() const;
    int32_t openTime() const;
    int32_t closeTime() const;
    // Primary-venue codes in file order; none until a file with a date has been read.
    std::optional<std::vector<std::string>> itemArray() const;
    std::optional<std::vector<KQDarkPoolMarket>> marketArray() const;

    // True only when the code is given, the day is not 0, the pool's date is the day and the code's plain
    // code is listed.
    bool isDarkPoolToday(const std::string& code, int32_t today) const;
    bool hasDarkPool(const std::string& code) const;
    // The plain code of a venue copy; any other code unchanged.
    std::string adjustStockCode(const std::string& code) const;
    // The session of the code's venue in seconds after midnight.
    VQMinutesTime getOpenTime(const std::string& code) const;
    // The same session as "HH:MM-HH:MM".
    std::string getStringOpenTime(const std::string& code) const;
    // True while `time` (HHmmss) is before the opening minute of the code's venue.
    bool beforeOpenTime(const std::string& code, int32_t time) const;
    // The venue of a code: for a listed plain code the primary venue under the code itself, else the
    // configured venue whose prefix begins the code.
    std::optional<KQDarkPoolMarket> marketOfStockCode(const std::string& code) const;
    // The venues on which the same security can be shown, other than the code's own.
    std::vector<KQNameValueObject> otherMarketDarkPoolsExcept(const std::string& code) const;

    // Texts of the build: the primary venue's display name and operator caption, and the caption of venue 99.
    static std::string primaryVenueName();
    static std::string primaryVenueInfo();
    static std::string venue99Info();

private:
    struct Configuration {
        int32_t date = 0;
        int32_t openTime = 0;
        int32_t closeTime = 0;
        std::optional<std::vector<std::string>> items;
        std::optional<std::vector<KQDarkPoolMarket>> markets;
    };

    std::shared_ptr<const Configuration> configuration() const;
    static const KQDarkPoolMarket* venueOfCode(const Configuration& config, const std::string& code);
    static std::string plainCode(const Configuration& config, const std::string& code);
    static bool lists(const Configuration& config, const std::string& code);
    static std::pair<int32_t, int32_t> sessionOf(const Configuration& config, const std::string& code);

    mutable std::mutex m_mutex;  // guards the pointer only; a configuration never changes once stored
    std::shared_ptr<const Configuration> m_configuration;
};

}  // namespace kq
