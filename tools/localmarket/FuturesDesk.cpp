/*
 * Builds a small futures market from the product table and serves its spreads. The static half
 * derives contracts and spreads from the date, adds them with their indices and the grey-market
 * copies to the universe, and writes the two text files. The other half answers requests and
 * prices each spread from the simulation's quotes of its two legs, so the legs must be in the
 * universe for a spread to have values. A snapshot request also registers the connection as a
 * watcher; pushes later sends it a frame when a leg has moved, until forget removes it.
 */
#include "localmarket/FuturesDesk.h"

#include "localmarket/DataRootWriter.h"
#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>

namespace kq::localmarket {

namespace {

using Exchange = SecurityUniverse::Exchange;
using peers::FrameBuilder;

// One letter a month, January first, indexed by month minus one: F is January, H is March.
constexpr char kMonthLetters[] = "FGHJKMNQUVXZ";

// An index to add when the universe lacks it. The code starts with "E", which addTo skips to form
// the initials.
struct Underlying {
    const char* code;
    const char* hans;
    const char* hant;
    const char* english;
    float previousClose;
};

// The dollar-renminbi rate the currency futures settle on; the two Hong Kong indices are in the universe
// already.
constexpr Underlying kUnderlyings[] = {
    {"EHSI", "恒生指数", "恒生指數", "Hang Seng Index", 19800.0f},
    {"EHSCEI", "国企指数", "國企指數", "HSCEI", 6850.0f},
    {"ECNH", "美元兑人民币(香港)", "美元兌人民幣(香港)", "USD/CNH", 7.2815f},
};

struct VenueCopy {
    const char* code;
    const char* name;
};

// Two-second counts of the futures' sessions: 09:15–12:00, 13:00–16:30 and the night 17:15–03:00. The
// currency futures trade by day only, so that the board by night shows contracts of both kinds.
constexpr std::pair<uint16_t, uint16_t> kFuturesSessions[] = {{16650, 21600}, {23400, 29700}, {31050, 5400}};
// The day sessions must stay first in the table, since sessionsOf takes a prefix of it. A count of
// 16650 is 33300 seconds, or 09:15; the night's end is smaller than its begin because it falls
// after midnight.
constexpr size_t kDaySessionCount = 2;

// Counts months from year 0 with January as 0, so that the year carries over: 202611 plus 3 gives
// 24325, which is 2027 * 12 + 1, hence 202702.
int32_t addMonths(int32_t month, int count) {
    const int total = month / 100 * 12 + (month % 100 - 1) + count;
    return total / 12 * 100 + total % 12 + 1;
}

// "Z6" for December 2026.
std::string monthCode(int32_t month) {
    // Only the last digit of the year is kept, so a contract code has a fixed length of six, which
    // sessionsOf checks.
    return std::string(1, kMonthLetters[month % 100 - 1]) + std::to_string(month / 100 % 10);
}

// Points into the static product list, so the result stays valid; null for a code the list lacks.
const FuturesDesk::Product* productOf(const std::string& shortCode) {
    for (const auto& product : FuturesDesk::products()) {
        if (product.shortCode == shortCode) return &product;
    }
    return nullptr;
}

// Text that cannot be encoded becomes an empty buffer, not an error.
Bytes encodedText(const std::string& text) {
    return TextCodec::encode(text, TextEncoding::GB18030).value_or(Bytes{});
}

}  // namespace

// The order here is the order of the contracts, of the spreads and of the [Item] sections. Short
// codes have three letters, as sessionsOf cuts them out of a contract code by position.
const std::vector<FuturesDesk::Product>& FuturesDesk::products() {
    static const std::vector<Product> list = {
        {"HSI", "恒指期货", "恒指期貨", "EHSI", 4, -35.0f, 126540},
        {"MHI", "小型恒指期货", "小型恒指期貨", "EHSI", 3, -35.0f, 31820},
        {"HHI", "国企期货", "國企期貨", "EHSCEI", 3, -12.0f, 208730},
        {"MCH", "小型国企期货", "小型國企期貨", "EHSCEI", 2, -12.0f, 17460},
        {"CUS", "美元人民币期货", "美元人民幣期貨", "ECNH", 2, 0.0085f, 52310},
    };
    return list;
}

// Dropping the day makes the list change with the calendar month alone. For 20261115 the HSI
// contracts are EHSIX6, EHSIZ6, EHSIF7 and EHSIG7, nearest first; spreads and addTo rely on that
// order.
std::vector<FuturesDesk::Contract> FuturesDesk::contracts(int32_t today) {
    std::vector<Contract> list;
    const int32_t first = today / 100;
    for (const Product& product : products()) {
        for (int i = 0; i < product.months; ++i) {
            const int32_t month = addMonths(first, i);
            list.push_back({"E" + product.shortCode + monthCode(month), product.shortCode, month});
        }
    }
    return list;
}

std::vector<FuturesDesk::Spread> FuturesDesk::spreads(int32_t today) {
    // The near month against each later one for the index products; none for the currency.
    std::vector<Spread> list;
    const std::vector<Contract> all = contracts(today);
    for (const Product& product : products()) {
        if (product.shortCode == "CUS") continue;
        // The pointers refer to elements of all, which is not changed while they are in use.
        std::vector<const Contract*> legs;
        for (const Contract& contract : all) {
            if (contract.product == product.shortCode) legs.push_back(&contract);
        }
        // Stops after the third month, so HSI with its four months gives two spreads, HSIX6/Z6 and
        // HSIX6/F7 in November 2026, and MCH with two months gives one.
        for (size_t far = 1; far < legs.size() && far <= 2; ++far) {
            list.push_back({product.shortCode + monthCode(legs[0]->month) + "/" + monthCode(legs[far]->month),
                            product.shortCode, legs[0]->code, legs[far]->code});
        }
    }
    return list;
}

Bytes FuturesDesk::futuresList(int32_t today) {
    std::string text = "; 期货产品及合约月份\r\n";
    const std::vector<Contract> all = contracts(today);
    int section = 0;
    for (const Product& product : products()) {
        text += "[Item" + std::to_string(++section) + "]\r\nName_GB=" + product.name +
                "\r\nMainItem=" + product.indexCode + "\r\n";
        // Month keys start again at 1 in each section, while the section number runs on:
        // "Month1=EHSIX6,202611" is the first line of months under [Item1] in November 2026.
        int key = 0;
        for (const Contract& contract : all) {
            if (contract.product != product.shortCode) continue;
            text += "Month" + std::to_string(++key) + "=" + contract.code + "," +
                    std::to_string(contract.month) + "\r\n";
        }
    }
    return encodedText(text);
}

const std::vector<std::string>& FuturesDesk::greyMarketCodes() {
    // One day, one story: 08017 lists on the next trading day, so today it trades in the grey market; a
    // listed stock such as 00388 has had its grey-market day long ago.
    return unlistedGreyMarketCodes();
}

const std::vector<std::string>& FuturesDesk::unlistedGreyMarketCodes() {
    static const std::vector<std::string> codes = {"E08017"};
    return codes;
}

const std::vector<std::pair<std::string, std::string>>& FuturesDesk::greyMarketVenues() {
    static const std::vector<std::pair<std::string, std::string>> venues = {{"99", "券商暗盘"},
                                                                            {"88", "交易商暗盘"}};
    return venues;
}

std::string FuturesDesk::darkPoolText(int32_t today) {
    std::string text =
        "[DARKPOOL]\r\nDATE=" + std::to_string(today) + "\r\nOPENTIME=1615\r\nCLOSETIME=1830\r\n";
    int n = 0;
    for (const std::string& code : greyMarketCodes())
        text += "ITEM" + std::to_string(++n) + "=" + code + "\r\n";
    text += "[MARKET]\r\n";
    // The venues are numbered from 1 again, apart from the securities above.
    n = 0;
    for (const auto& [code, name] : greyMarketVenues()) {
        const std::string number = std::to_string(++n);
        text += "CODE" + number + "=" + code + "\r\nNAME" + number + "=" + name + "\r\nOPENTIME" + number +
                "=1615\r\nCLOSETIME" + number + "=1830\r\n";
    }
    return text;
}

// The indices go in first because the contracts take their prices from them. Whatever the universe
// already holds is left as it is, so a second call for the same day adds nothing.
void FuturesDesk::addTo(SecurityUniverse& universe, int32_t today) {
    for (const Underlying& index : kUnderlyings) {
        if (universe.find(index.code)) continue;
        SecurityUniverse::Security security;
        security.code = index.code;
        security.type = 'I';
        security.nameHans = index.hans;
        security.nameHant = index.hant;
        security.nameEn = index.english;
        security.initials = index.code + 1;
        security.previousClose = index.previousClose;
        universe.add(std::move(security));
    }
    const int32_t first = today / 100;
    for (const Contract& contract : contracts(today)) {
        if (universe.find(contract.code)) continue;
        // Not null here, since the contracts were made from the same product list.
        const Product* product = productOf(contract.product);
        const auto* index = universe.find(product->indexCode);
        // Months from the current one, across a year's end too: 202702 seen from 202611 is 12 + 2
        // - 11 = 3.
        const int ahead = (contract.month / 100 - first / 100) * 12 + contract.month % 100 - first % 100;
        SecurityUniverse::Security security;
        security.code = contract.code;
        security.type = 'F';
        const std::string month = std::to_string(contract.month % 100) + "月";
        security.nameHans = product->name + month;
        security.nameHant = product->nameHant + month;
        security.nameEn = contract.product + " " + monthCode(contract.month);
        security.initials = contract.code.substr(1);
        security.lot = 1;
        const float base = index ? index->previousClose : 0;
        // The premium grows by one step a month, the near month having one already: on an index at
        // 19800, HSI starts from 19765 and its fourth month from 19660, before the price is put on
        // the exchange's grid.
        security.previousClose = static_cast<float>(SecurityUniverse::onGrid(
            Exchange::HongKong, base + product->premium * static_cast<float>(ahead + 1)));
        // A third for each month further out: 126540 for HSI's near month, then 42180, 14060 and
        // 4687.
        security.openInterest = std::round(product->openInterest / std::pow(3.0f, static_cast<float>(ahead)));
        universe.add(std::move(security));
    }
    // The continuous Hang Seng future of the status bar and the stock page is the near month.
    const std::vector<Contract> listed = contracts(today);
    // The first HSI contract is the near month, as contracts lists them by date.
    const auto nearMonth = std::find_if(listed.begin(), listed.end(),
                                        [](const Contract& contract) { return contract.product == "HSI"; });
    if (nearMonth != listed.end()) universe.showQuoteOf(kContinuousFuture, nearMonth->code);
    for (const std::string& code : greyMarketCodes()) {
        const auto* plain = universe.find(code);
        if (!plain) continue;
        // Copied by value because the add calls below may grow the storage that plain points into.
        const SecurityUniverse::Security original = *plain;
        for (const auto& [venue, name] : greyMarketVenues()) {
            SecurityUniverse::Security copy = original;
            // The venue's code goes between the "E" and the number: venue 99 quotes E08017 as
            // E9908017.
            copy.code = "E" + venue + code.substr(1);
            if (universe.find(copy.code)) continue;
            // This link is how listsAfterToday recognises a copy, whose own code is not in the
            // list. The pairing is cleared below so that the copy does not carry the original's.
            copy.venueCopyOf = code;
            copy.initials = copy.code.substr(1);
            copy.pairCode.clear();
            copy.pairRatio = 0;
            universe.add(std::move(copy));
        }
    }
}

bool FuturesDesk::writeFiles(const std::filesystem::path& root, int32_t today, std::string* error) {
    // Stops at the first failure, so Darkpool.ini is not written when the futures list could not
    // be. The futures list is encoded already; the other text is encoded here.
    return DataRootWriter::put(root / "bin/FuturesList.txt", futuresList(today), error) &&
           DataRootWriter::put(root / "bin/Darkpool.ini", encodedText(darkPoolText(today)), error);
}

std::vector<std::pair<uint16_t, uint16_t>> FuturesDesk::sessionsOf(
    const SecurityUniverse::Security& security) {
    // The length is tested before the code is cut, as substr throws when its start lies past the
    // end. "EHSIZ6" gives "HSI"; the continuous future, five characters long, gets no sessions.
    if (security.type != 'F' || security.code.size() != 6 || !productOf(security.code.substr(1, 3))) {
        return {};
    }
    const size_t count =
        tradesAtNight(security.code.substr(1, 3)) ? std::size(kFuturesSessions) : kDaySessionCount;
    return {std::begin(kFuturesSessions), std::begin(kFuturesSessions) + count};
}

bool FuturesDesk::listsAfterToday(const SecurityUniverse::Security& security) {
    const auto& unlisted = unlistedGreyMarketCodes();
    const auto named = [&](const std::string& code) {
        return std::find(unlisted.begin(), unlisted.end(), code) != unlisted.end();
    };
    return named(security.code) || (!security.venueCopyOf.empty() && named(security.venueCopyOf));
}

// Answers true for any code but CUS, known or not; sessionsOf looks the product up first.
bool FuturesDesk::tradesAtNight(const std::string& shortCode) {
    return shortCode != "CUS";
}

// The simulation is held by reference and must outlive the desk. The spreads are read through
// m_hours because the parameter has been moved from by then, which needs m_hours declared before
// m_spreads. They are fixed from here on, so pointers to them stay valid and they are read without
// the lock.
FuturesDesk::FuturesDesk(const MarketSimulation& simulation, std::shared_ptr<const MarketHours> hours)
    : m_simulation(simulation),
      m_hours(std::move(hours)),
      m_spreads(spreads(m_hours->today(Exchange::HongKong))) {}

bool FuturesDesk::handles(int16_t type) {
    return type == kTypeNightStatus || type == kTypeSpreadList || type == kTypeSpreadSnapshot;
}

bool FuturesDesk::nightSession() const {
    if (m_hours->mode() == MarketHours::Mode::Session) return true;
    const int32_t seconds = m_hours->now(Exchange::HongKong).secondsOfDay;
    // HHMM to seconds of the day: 1715 becomes 62100 and 300 becomes 10800.
    const int32_t begin = kNightBegin / 100 * 3600 + kNightBegin % 100 * 60;
    const int32_t end = kNightEnd / 100 * 3600 + kNightEnd % 100 * 60;
    // Either test is enough because the session crosses midnight: 01:00 is 3600 and passes the
    // second, while noon, 43200, passes neither.
    return seconds >= begin || seconds < end;
}

const FuturesDesk::Spread* FuturesDesk::spreadNamed(const std::string& code) const {
    const auto found = std::find_if(m_spreads.begin(), m_spreads.end(),
                                    [&code](const Spread& spread) { return spread.code == code; });
    return found == m_spreads.end() ? nullptr : &*found;
}

// An unknown spread code gets no reply and leaves no watcher behind, so m_watchers holds only
// codes of m_spreads.
std::vector<Bytes> FuturesDesk::answer(ConnectionId connection, int16_t type, ByteView frame) {
    if (type == kTypeNightStatus)
        return {FrameBuilder(kTypeNightStatusReply).i32(nightSession() ? 1 : 0).build()};
    if (type == kTypeSpreadList) {
        FrameBuilder reply(kTypeSpreadListReply);
        reply.i16(static_cast<int16_t>(m_spreads.size()));
        for (const Spread& spread : m_spreads)
            reply.fixedText(spread.code, kSpreadCodeWidth).fixedText(spread.product, kProductCodeWidth);
        return {reply.build()};
    }
    if (type != kTypeSpreadSnapshot) return {};
    const Spread* spread = spreadNamed(Wire::textAt(frame, 6, kSpreadCodeWidth));
    if (!spread) return {};
    {
        // Registered before the snapshot is built, so that a move just after its values are read
        // still brings a push. The set makes a repeated request harmless, and the lock is released
        // before any frame is built.
        std::lock_guard lock(m_mutex);
        m_watchers[spread->code].insert(connection);
    }
    if (m_pushBeforeSnapshot) return {spreadPush(*spread), spreadSnapshot(*spread)};
    return {spreadSnapshot(*spread)};
}

namespace {

// The spread's values from its legs: bought far, sold near.
struct SpreadQuote {
    float ask = 0, bid = 0, open = 0, high = 0, low = 0, last = 0;
    int32_t askQuantity = 0, bidQuantity = 0, turnover = 0, lastQuantity = 0;
};

// A missing leg gives a quote of zeros. The price of a spread is far minus near, so it can be
// negative.
SpreadQuote spreadQuoteOf(const MarketSimulation& simulation, const FuturesDesk::Spread& spread) {
    SpreadQuote out;
    const auto* nearLeg = simulation.universe().find(spread.nearLeg);
    const auto* farLeg = simulation.universe().find(spread.farLeg);
    if (!nearLeg || !farLeg) return out;
    // The simulation is asked by position in the universe, which is the distance of the found
    // security from the first one.
    const auto base = simulation.universe().securities().data();
    const auto nearQuote = simulation.quote(static_cast<size_t>(nearLeg - base));
    const auto farQuote = simulation.quote(static_cast<size_t>(farLeg - base));
    // Rounding to hundredths removes the noise that subtracting two floats leaves.
    const auto round = [](double value) { return static_cast<float>(std::round(value * 100) / 100); };
    out.last = round(farQuote.last - nearQuote.last);
    out.open = round(farQuote.open - nearQuote.open);
    // Buying the spread pays the far ask and receives the near bid. With near at 19764 bid, 19766
    // ask and far at 19729 bid, 19731 ask, the spread is -33 to buy and, by the opposite sides,
    // -37 to sell.
    out.ask = round(farQuote.ask[0] - nearQuote.bid[0]);
    out.bid = round(farQuote.bid[0] - nearQuote.ask[0]);
    // The legs need not peak together, so the difference of their highs can lie below the last
    // price: -40 with last -35 and open -30 gives a high of -30. The low is bounded the same way.
    out.high = std::max({out.last, out.open, round(farQuote.high - nearQuote.high)});
    out.low = std::min({out.last, out.open, round(farQuote.low - nearQuote.low)});
    // No more spreads can be traded than the thinner of the two legs allows.
    out.askQuantity = static_cast<int32_t>(std::min(farQuote.askQuantity[0], nearQuote.bidQuantity[0]));
    out.bidQuantity = static_cast<int32_t>(std::min(farQuote.bidQuantity[0], nearQuote.askQuantity[0]));
    // Both figures are made up from the legs' trade counts: 100 and 45 trades give a turnover of
    // 36 and a last quantity of 6, which stays between 1 and 7.
    out.turnover = (farQuote.trades + nearQuote.trades) / 4;
    out.lastQuantity = 1 + (farQuote.trades + nearQuote.trades) % 7;
    return out;
}

}  // namespace

// Takes its values afresh from the simulation. Here the prices come first and the quantities after
// them, unlike in the push.
Bytes FuturesDesk::spreadSnapshot(const Spread& spread) const {
    const SpreadQuote quote = spreadQuoteOf(m_simulation, spread);
    return FrameBuilder(kTypeSpreadSnapshotReply)
        .fixedText(spread.code, kSpreadCodeWidth)
        .f32(quote.ask)
        .f32(quote.bid)
        .f32(quote.open)
        .f32(quote.high)
        .f32(quote.low)
        .f32(quote.last)
        .i32(quote.askQuantity)
        .i32(quote.bidQuantity)
        .i32(quote.turnover)
        .i32(quote.lastQuantity)
        .build();
}

Bytes FuturesDesk::spreadPush(const Spread& spread) const {
    const SpreadQuote quote = spreadQuoteOf(m_simulation, spread);
    // The code with its terminator, five flag bytes (every value present), the values in wire order.
    constexpr uint16_t kDataLength = 40;
    // Ten values of four bytes follow the length field, which makes up kDataLength; a value added
    // or dropped must change it too. The code's length varies with the spread: "HSIX6/Z6" is sent
    // as 9 bytes with its terminator.
    return FrameBuilder(kTypeSpreadPush)
        .u8(static_cast<uint8_t>(spread.code.size() + 1))
        .fixedText(spread.code, spread.code.size() + 1)
        .u8(0)
        .u8(0xFE)
        .u8(0x07)
        .u16(kDataLength)
        .f32(quote.ask)
        .f32(quote.bid)
        .i32(quote.askQuantity)
        .i32(quote.bidQuantity)
        .f32(quote.open)
        .f32(quote.high)
        .f32(quote.low)
        .f32(quote.last)
        .i32(quote.lastQuantity)
        .i32(quote.turnover)
        .build();
}

// The numbers in moved are positions in the universe's securities and must be in range, as they
// are not checked here.
void FuturesDesk::pushes(const std::set<size_t>& moved,
                         const std::function<void(ConnectionId, const Bytes&)>& add) {
    std::map<std::string, std::set<ConnectionId>> watchers;
    {
        std::lock_guard lock(m_mutex);
        if (m_watchers.empty()) return;
        // Working on a copy lets add run without the lock, so it may take its own locks or call
        // back into the desk.
        watchers = m_watchers;
    }
    const auto& securities = m_simulation.universe().securities();
    for (const Spread& spread : m_spreads) {
        const auto found = watchers.find(spread.code);
        if (found == watchers.end()) continue;
        const bool legMoved = std::any_of(moved.begin(), moved.end(), [&](size_t index) {
            return securities[index].code == spread.nearLeg || securities[index].code == spread.farLeg;
        });
        if (!legMoved) continue;
        // Built once for each spread that moved, then handed to all its watchers.
        const Bytes frame = spreadPush(spread);
        for (const ConnectionId connection : found->second)
            add(connection, frame);
    }
}

void FuturesDesk::forget(ConnectionId connection) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_watchers.begin(); it != m_watchers.end();) {
        it->second.erase(connection);
        // A spread without watchers is dropped, which lets pushes return early once the map is
        // empty. erase yields the next position, since the erased iterator can no longer be
        // advanced. A run of pushes that has already copied the map may still hand over a frame
        // for this connection.
        it = it->second.empty() ? m_watchers.erase(it) : std::next(it);
    }
}

}  // namespace kq::localmarket
