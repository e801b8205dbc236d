#pragma once

#include "localmarket/MarketHours.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "platform/Bytes.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kq::localmarket {

// The Hong Kong index futures: five products on their underlying indices, two to four contract months each
// from the current month on, and spreads of two months of a product. It adds the indices and contracts to the
// universe (so the simulation moves them and their channels push), writes "FuturesList.txt", and answers the
// night status (10048), the spread list (19030) and a spread's snapshot (19032); a connection that asked
// for a spread's snapshot is pushed its changes (19034) as its legs move.
//
// It also adds the venue copies of the grey-market securities (Darkpool.ini), so that they are quoted.
class FuturesDesk {
public:
    using ConnectionId = uint64_t;

    static constexpr int16_t kTypeNightStatus = VEZ_NightTrade_Status_Request::kType;
    static constexpr int16_t kTypeNightStatusReply = VEZ_NightTrade_Status_Request::kResponseType;
    static constexpr int16_t kTypeSpreadList = VEZ_ComboSeries_QueryItems_Request::kType;
    static constexpr int16_t kTypeSpreadListReply = VEZ_ComboSeries_QueryItems_Request::kResponseType;
    static constexpr int16_t kTypeSpreadSnapshot = VEZ_ComboSeries_QueryItemSnapshot_Request::kType;
    static constexpr int16_t kTypeSpreadSnapshotReply =
        VEZ_ComboSeries_QueryItemSnapshot_Request::kResponseType;
    static constexpr int16_t kTypeSpreadPush = VEZ_VAZFrame_PushItemData::kType;
    static constexpr size_t kSpreadCodeWidth = 40;
    static constexpr size_t kProductCodeWidth = 8;
    // The night session of the futures, as "EmbedWeb.ini" [AFHT] gives it (HHMM).
    static constexpr int32_t kNightBegin = 1715;
    // The continuous Hang Seng future, which shows the near month's quote.
    static constexpr const char* kContinuousFuture = "EHIFC";
    static constexpr int32_t kNightEnd = 300;

    struct Product {
        std::string shortCode;  // "HSI"
        std::string name;       // simplified Chinese, the futures list's Name_GB
        std::string nameHant;
        std::string indexCode;  // the underlying index
        int months = 0;         // contract months listed
        float premium = 0;      // of the first month over the index, a further one for each later month
        float openInterest =
            0;  // of the first month at the open; each later month holds a third of the one before
    };
    struct Contract {
        std::string code;  // "EHSIZ6"
        std::string product;
        int32_t month = 0;  // yyyymm
    };
    struct Spread {
        std::string code;  // "HSIZ6/F7"
        std::string product;
        std::string nearLeg;
        std::string farLeg;
    };

    static const std::vector<Product>& products();
    // The contracts listed in the month of `today` (yyyymmdd), product by product.
    static std::vector<Contract> contracts(int32_t today);
    static std::vector<Spread> spreads(int32_t today);
    // The futures list, GB18030 as the terminal reads it.
    static Bytes futuresList(int32_t today);
    // The grey-market securities of the day and their venues (code, name in simplified Chinese).
    static const std::vector<std::string>& greyMarketCodes();
    // The grey-market securities that list on the next trading day: today they trade in the grey market
    // alone, never in Hong Kong's day session.
    static const std::vector<std::string>& unlistedGreyMarketCodes();
    // One of those or a venue's copy of one: no day bars before its first day and no finance record yet.
    static bool listsAfterToday(const SecurityUniverse::Security& security);
    static const std::vector<std::pair<std::string, std::string>>& greyMarketVenues();
    // "Darkpool.ini" (written GB18030): today's grey-market securities and the venues that quote them.
    static std::string darkPoolText(int32_t today);

    // Indices, contracts and venue copies the universe lacks.
    static void addTo(SecurityUniverse& universe, int32_t today);
    // "FuturesList.txt" and "Darkpool.ini".
    static bool writeFiles(const std::filesystem::path& root, int32_t today, std::string* error);
    // The sessions of a contract for the group file (two-second counts); empty for any other security.
    static std::vector<std::pair<uint16_t, uint16_t>> sessionsOf(const SecurityUniverse::Security& security);
    // Whether a product's contracts have the night session.
    static bool tradesAtNight(const std::string& shortCode);

    FuturesDesk(const MarketSimulation& simulation, std::shared_ptr<const MarketHours> hours);

    static bool handles(int16_t type);
    std::vector<Bytes> answer(ConnectionId connection, int16_t type, ByteView frame);
    // The spread pushes for the securities that moved, with the connections they go to.
    void pushes(const std::set<size_t>& moved, const std::function<void(ConnectionId, const Bytes&)>& add);
    void forget(ConnectionId connection);

    // Whether the night session is reported open: by the clock with the real hours; always with the session
    // clock, which never reaches the evening in a working day's run.
    bool nightSession() const;
    // Answers a spread's snapshot request with a push of the spread first, as a server may when the spread
    // moves while the snapshot is on its way (off by default).
    void setSpreadPushBeforeSnapshot(bool on) { m_pushBeforeSnapshot = on; }

private:
    Bytes spreadSnapshot(const Spread& spread) const;
    Bytes spreadPush(const Spread& spread) const;
    const Spread* spreadNamed(const std::string& code) const;

    const MarketSimulation& m_simulation;
    std::shared_ptr<const MarketHours> m_hours;
    std::vector<Spread> m_spreads;
    std::atomic<bool> m_pushBeforeSnapshot{false};
    mutable std::mutex m_mutex;
    std::map<std::string, std::set<ConnectionId>>
        m_watchers;  // spread code → connections; guarded by m_mutex
};

}  // namespace kq::localmarket
