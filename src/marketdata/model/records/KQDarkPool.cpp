/*
 * Loads the grey-market INI file into one configuration object and answers code, venue and session
 * queries from it. A load fills a private object and swaps the shared pointer under the mutex; a
 * query takes its own reference through configuration() and then reads without the lock, so a
 * reload can neither change nor free what it is reading. Code queries rest on venueOfCode(), which
 * matches a venue prefix, and plainCode(), which strips it so that the code can be compared with
 * the primary venue's list.
 */
#include "marketdata/model/records/KQDarkPool.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <cstdio>

namespace kq {

namespace {

constexpr int32_t kDefaultOpenTime = 1615;
constexpr int32_t kDefaultCloseTime = 1830;
constexpr int32_t kDefaultVenueCloseTime = 1900;
constexpr int32_t kOperatorVenueCode = 99;

// Zero counts as not set, so a session time of 0 (midnight) cannot be configured.
int32_t orDefault(int32_t value, int32_t fallback) { return value == 0 ? fallback : value; }

// Splits the decimal HHmm digits: 1615 gives 16 * 3600 + 15 * 60 = 58500.
int32_t hhmmToSeconds(int32_t hhmm) { return hhmm / 100 * 3600 + hhmm % 100 * 60; }

bool isHongKongCode(const std::string& code) { return !code.empty() && code.front() == 'E'; }

// "E" and the venue code: the prefix of every copy of a security on that venue.
std::string venuePrefix(const KQDarkPoolMarket& venue) { return "E" + venue.code; }

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The copy of a plain Hong Kong code on a venue: the venue code after the market letter.
std::string venueCode(const std::string& plain, const KQDarkPoolMarket& venue) {
    // substr(1) throws on an empty string, so an empty code must leave before the split below.
    if (plain.empty()) {
        return venue.code;
    }
    return plain.substr(0, 1) + venue.code + plain.substr(1);
}

}  // namespace

// The pointer is set from the start and is never null afterwards, which lets the queries
// dereference it unchecked.
KQDarkPool::KQDarkPool() : m_configuration(std::make_shared<Configuration>()) {}

void KQDarkPool::readData() {
    const std::optional<std::string> path = FileManager::filePathWithName(kDataFileDarkpool);
    if (!path) {
        clean();
        return;
    }
    readDataFromPath(*path);
}

// Queries made between the clearing and the swap at the end see an empty pool.
void KQDarkPool::readDataFromPath(const std::string& path) {
    // Emptied first, so a failed load leaves nothing of the configuration before it.
    clean();
    INIParser parser;
    if (parser.parse(path) != 0) {
        return;
    }
    auto config = std::make_shared<Configuration>();
    config->date = parser.getInt("DATE", "DARKPOOL");
    if (config->date <= 0) {
        return;
    }
    config->openTime = orDefault(parser.getInt("OPENTIME", "DARKPOOL"), kDefaultOpenTime);
    config->closeTime = orDefault(parser.getInt("CLOSETIME", "DARKPOOL"), kDefaultCloseTime);

    std::vector<std::string> items;
    for (int n = 1;; ++n) {
        const std::optional<std::string> item = parser.get("ITEM" + std::to_string(n), "DARKPOOL");
        // Numbering starts at 1 and must have no gaps: with ITEM1, ITEM2 and ITEM4 present, the
        // list ends after ITEM2.
        if (!item || item->empty()) {
            break;
        }
        items.push_back(*item);
    }
    // Stored even when no item was found, so a dated file without items gives an empty list, not
    // an absent one.
    config->items = std::move(items);

    std::vector<KQDarkPoolMarket> markets;
    for (int n = 1;; ++n) {
        const std::string number = std::to_string(n);
        const std::optional<std::string> code = parser.get("CODE" + number, "MARKET");
        if (!code || code->empty()) {
            break;
        }
        const std::optional<std::string> name = parser.get("NAME" + number, "MARKET");
        // A venue needs both code and name; the first one lacking either ends the list, and later
        // venues are not read.
        if (!name || name->empty()) {
            break;
        }
        KQDarkPoolMarket venue;
        venue.code = *code;
        // The file names its venues in Chinese alone: the string table gives the interface's name where it
        // has one.
        venue.name = Bundle::localizedString(*name);
        venue.openTime = orDefault(parser.getInt("OPENTIME" + number, "MARKET"), kDefaultOpenTime);
        venue.closeTime = orDefault(parser.getInt("CLOSETIME" + number, "MARKET"), kDefaultVenueCloseTime);
        // The code is read again as a number for this comparison; a venue other than 99 shows its
        // own display name as the caption.
        venue.info = parser.getInt("CODE" + number, "MARKET") == kOperatorVenueCode ? venue99Info() : venue.name;
        markets.push_back(std::move(venue));
    }
    config->markets = std::move(markets);

    // Parsing is finished by now, so queries wait for no more than the pointer swap.
    std::lock_guard lock(m_mutex);
    m_configuration = std::move(config);
}

void KQDarkPool::clean() {
    // An empty configuration has session times of 0, not the 16:15 and 18:30 defaults, which are
    // filled in by a load.
    auto empty = std::make_shared<Configuration>();
    std::lock_guard lock(m_mutex);
    m_configuration = std::move(empty);
}

// Returns a counted reference: the caller's configuration stays alive and unchanged even if a
// reload replaces it at once.
std::shared_ptr<const KQDarkPool::Configuration> KQDarkPool::configuration() const {
    std::lock_guard lock(m_mutex);
    return m_configuration;
}

// Each getter takes its own snapshot, so two calls in a row may straddle a reload and return
// values from different configurations.
int32_t KQDarkPool::date() const { return configuration()->date; }
int32_t KQDarkPool::openTime() const { return configuration()->openTime; }
int32_t KQDarkPool::closeTime() const { return configuration()->closeTime; }
std::optional<std::vector<std::string>> KQDarkPool::itemArray() const { return configuration()->items; }
std::optional<std::vector<KQDarkPoolMarket>> KQDarkPool::marketArray() const { return configuration()->markets; }

// The first venue in file order whose prefix begins the code wins. The pointer refers into
// `config`, so it must not outlive the caller's reference to that configuration.
const KQDarkPoolMarket* KQDarkPool::venueOfCode(const Configuration& config, const std::string& code) {
    if (!config.markets) {
        return nullptr;
    }
    for (const KQDarkPoolMarket& venue : *config.markets) {
        if (startsWith(code, venuePrefix(venue))) {
            return &venue;
        }
    }
    return nullptr;
}

// Cuts the whole venue prefix and puts the market letter back: with venue 99 configured, E9902552
// loses "E99" and becomes E02552.
std::string KQDarkPool::plainCode(const Configuration& config, const std::string& code) {
    if (!isHongKongCode(code)) {
        return code;
    }
    const KQDarkPoolMarket* venue = venueOfCode(config, code);
    if (venue == nullptr) {
        return code;
    }
    return "E" + code.substr(venuePrefix(*venue).size());
}

// Compares whole codes, so a venue copy is not found unless plainCode() has been applied first. An
// absent list contains nothing.
bool KQDarkPool::lists(const Configuration& config, const std::string& code) {
    return config.items && std::find(config.items->begin(), config.items->end(), code) != config.items->end();
}

// A code that matches no venue prefix gets the primary venue's session, whether or not it is
// listed. The times are returned by value, so callers may pass a temporary configuration.
std::pair<int32_t, int32_t> KQDarkPool::sessionOf(const Configuration& config, const std::string& code) {
    if (const KQDarkPoolMarket* venue = venueOfCode(config, code)) {
        return {venue->openTime, venue->closeTime};
    }
    return {config.openTime, config.closeTime};
}

bool KQDarkPool::isDarkPoolToday(const std::string& code, int32_t today) const {
    const auto config = configuration();
    return !code.empty() && today != 0 && config->date == today && lists(*config, plainCode(*config, code));
}

bool KQDarkPool::hasDarkPool(const std::string& code) const {
    const auto config = configuration();
    return !code.empty() && lists(*config, plainCode(*config, code));
}

std::string KQDarkPool::adjustStockCode(const std::string& code) const { return plainCode(*configuration(), code); }

VQMinutesTime KQDarkPool::getOpenTime(const std::string& code) const {
    const auto [open, close] = sessionOf(*configuration(), code);
    return VQMinutesTime(hhmmToSeconds(open), hhmmToSeconds(close));
}

std::string KQDarkPool::getStringOpenTime(const std::string& code) const {
    const auto [open, close] = sessionOf(*configuration(), code);
    char text[32];
    // The HHmm numbers are split into hours and minutes: 1615 and 1830 give "16:15-18:30".
    std::snprintf(text, sizeof text, "%02d:%02d-%02d:%02d", open / 100, open % 100, close / 100, close % 100);
    return text;
}

bool KQDarkPool::beforeOpenTime(const std::string& code, int32_t time) const {
    // Dropping the seconds makes both sides HHmm: with an opening of 1615, 161459 becomes 1614 and
    // is before it, while 161500 becomes 1615 and is not.
    return time / 100 < sessionOf(*configuration(), code).first;
}

std::optional<KQDarkPoolMarket> KQDarkPool::marketOfStockCode(const std::string& code) const {
    const auto config = configuration();
    // The code is looked up unstripped and before any prefix match, so a listed code belongs to
    // the primary venue even if its digits happen to begin like a venue prefix.
    if (lists(*config, code)) {
        return KQDarkPoolMarket{code, primaryVenueName(), config->openTime, config->closeTime, primaryVenueInfo()};
    }
    if (const KQDarkPoolMarket* venue = venueOfCode(*config, code)) {
        return *venue;
    }
    return std::nullopt;
}

// A listed code is on the primary venue, so its copies on the further venues are the whole answer.
// Any other code is reduced to its plain form, and the primary venue comes first, followed by the
// venues whose prefix does not begin the code. With venue 99 alone, E02552 yields E9902552, and
// E9902552 yields E02552.
std::vector<KQNameValueObject> KQDarkPool::otherMarketDarkPoolsExcept(const std::string& code) const {
    const auto config = configuration();
    std::vector<KQNameValueObject> others;
    const std::vector<KQDarkPoolMarket> none;
    const std::vector<KQDarkPoolMarket>& venues = config->markets ? *config->markets : none;
    if (lists(*config, code)) {
        for (const KQDarkPoolMarket& venue : venues) {
            others.push_back({venue.name, venueCode(code, venue)});
        }
        return others;
    }
    const std::string plain = plainCode(*config, code);
    others.push_back({primaryVenueName(), plain});
    for (const KQDarkPoolMarket& venue : venues) {
        if (!startsWith(code, venuePrefix(venue))) {
            others.push_back({venue.name, venueCode(plain, venue)});
        }
    }
    return others;
}

std::string KQDarkPool::primaryVenueName() { return Bundle::localizedString("暗盘"); }
std::string KQDarkPool::primaryVenueInfo() { return Bundle::localizedString("暗盘行情"); }
std::string KQDarkPool::venue99Info() { return Bundle::localizedString("券商暗盘"); }

}  // namespace kq
