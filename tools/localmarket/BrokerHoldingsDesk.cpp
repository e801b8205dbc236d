/*
 * Answers the broker screens' request frames with figures computed anew for each request from a
 * seeded walk, the day's ticks or the simulated queues; no result is kept between calls. The
 * request type picks a handler, which reads its fields at fixed offsets, turns a broker name or
 * seat into an index into one shared name list, and builds a reply whose type is the request's
 * plus one. That index ties the parts together: it enters the holdings hash and addresses the
 * per-broker trading sums. The list of covered stocks is filled in the constructor and only read
 * afterwards.
 */
#include "localmarket/BrokerHoldingsDesk.h"

#include "localmarket/BrokerQueueDesk.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/SecurityFigures.h"
#include "localmarket/Wire.h"
#include "localmarket/WireCodes.h"
#include "peers/FrameBuilder.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

namespace kq::localmarket {

using peers::FrameBuilder;

namespace {

// Holdings requests: head, session id (int32), the code in 11 bytes at 10, the broker in 12 bytes of
// GB 18030 at 21. The reply echoes the same 27 bytes, then the GB 18030 document.
constexpr size_t kHoldingsSessionOffset = 6;
constexpr size_t kHoldingsCodeOffset = 10;
constexpr size_t kHoldingsBrokerOffset = 21;
constexpr size_t kHoldingsBrokerWidth = 12;
// Trading-today requests: head, the broker in 12 bytes at 6.
constexpr size_t kTradeBrokerOffset = 6;
// Seat search: head, int16 seat at 6, int32 limit at 8.
constexpr size_t kSeatSearchSeatOffset = 6;
constexpr size_t kSeatSearchLimitOffset = 8;
// Zero bytes the reply puts between the echoed seat and the flag for further positions.
constexpr size_t kSeatSearchReserved = 4;

// The short names of the broker-number file are traditional; the terminal shows and sends them as its pair
// table converts them.
constexpr std::pair<std::string_view, std::string_view> kHoldingsSimplifiedNames[] = {
    {"華信", "华信"}, {"東豐", "东丰"}, {"金鴻", "金鸿"},
    {"中海", "中海"}, {"新泰", "新泰"}, {"安康", "安康"},
};

// A name without a pair comes back unchanged, so a firm whose two scripts differ needs an entry in
// the table, or its traditional form becomes the broker's name.
std::string holdingsSimplifiedName(const std::string& traditional) {
    for (const auto& [from, to] : kHoldingsSimplifiedNames) {
        if (traditional == from) return std::string(to);
    }
    return traditional;
}

// A stable hash of the book's seed and one key (splitmix64).
uint64_t holdingsHash(uint64_t seed, uint64_t key) {
    // The sums and products are meant to wrap modulo 2^64. Keys of neighbouring pairs differ only
    // in their low bits, and the shifts and multiplications below spread that difference over the
    // whole word.
    uint64_t z = seed * 0x9e3779b97f4a7c15ULL + key + 0x632be59bd9b4e5f9ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A figure of `span` hundredths around 0, from the hash's bits at `shift`.
float holdingsCentred(uint64_t hash, int shift, uint64_t span) {
    // The remainder becomes a double before the subtraction, as an unsigned difference would wrap
    // below zero. A span of 120 gives -60 to 59 hundredths, so -0.60 to 0.59; a span of 600 gives
    // -3.00 to 2.99.
    return static_cast<float>(static_cast<double>((hash >> shift) % span) - static_cast<double>(span / 2)) /
           100.0f;
}

// Text that cannot be encoded becomes an empty result, which leaves the field or document blank
// instead of failing the reply.
Bytes holdingsGb18030(std::string_view text) {
    return TextCodec::encode(text, TextEncoding::GB18030).value_or(Bytes{});
}

std::optional<std::string> holdingsBrokerField(ByteView frame, size_t offset) {
    const std::string raw = Wire::textAt(frame, offset, kHoldingsBrokerWidth);
    const auto* begin = reinterpret_cast<const uint8_t*>(raw.data());
    return TextCodec::decode(ByteView(begin, raw.size()), TextEncoding::GB18030);
}

std::string holdingsNumber(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string holdingsRow(const BrokerHoldingsDesk::Holding& holding, const std::string& code,
                        const std::string& broker, bool changes) {
    // The change list tags the broker's name "st" where the other holdings replies use "sn"; the
    // rest of the row is the same for both.
    const char* nameTag = changes ? "st" : "sn";
    std::string row = "<row><pd>" + std::to_string(holding.publishDate) + "</pd><sc>" + code + "</sc><" +
                      nameTag + ">" + broker + "</" + nameTag + ">";
    // Share figures are whole numbers even after rounding to float, so "%.0f" prints exactly the
    // value holding() computed. Percentages are cut to two decimals here, after the thresholds
    // have been tested on the full value.
    row += "<hs>" + holdingsNumber("%.0f", holding.shares) + "</hs><ip>" +
           holdingsNumber("%.2f", holding.percent) + "</ip>";
    row += "<dq>" + holdingsNumber("%.0f", holding.dayQty) + "</dq><dp>" +
           holdingsNumber("%.2f", holding.dayPer) + "</dp>";
    row += "<wq>" + holdingsNumber("%.0f", holding.weekQty) + "</wq><wp>" +
           holdingsNumber("%.2f", holding.weekPer) + "</wp>";
    row += "<mq>" + holdingsNumber("%.0f", holding.monthQty) + "</mq><mp>" +
           holdingsNumber("%.2f", holding.monthPer) + "</mp></row>";
    return row;
}

// One threshold reached is enough, and falls count like rises: a day's change of -2 qualifies by
// itself, while 1.9 for the day, 3.9 for the week and 9.9 for the month together do not.
bool holdingsBeyondThresholds(const BrokerHoldingsDesk::Holding& holding) {
    return std::fabs(holding.dayPer) >= BrokerHoldingsDesk::kDayChange ||
           std::fabs(holding.weekPer) >= BrokerHoldingsDesk::kWeekChange ||
           std::fabs(holding.monthPer) >= BrokerHoldingsDesk::kMonthChange;
}

}  // namespace

// The universe, simulation, ticks and hours are held by reference and must outlive the desk.
BrokerHoldingsDesk::BrokerHoldingsDesk(const SecurityUniverse& universe, const MarketSimulation& simulation,
                                       const DayTicks& ticks, const MarketHours& hours, uint32_t seed)
    : m_universe(universe), m_simulation(simulation), m_ticks(ticks), m_hours(hours), m_seed(seed) {
    const auto& securities = universe.securities();
    for (size_t i = 0; i < securities.size(); ++i) {
        // Positions are stored, not pointers; the same number addresses the quote, the ticks and
        // the hash key of a stock. Universe order is kept, and it decides between equal rows in
        // the sorted replies.
        if (securities[i].exchange == SecurityUniverse::Exchange::HongKong && securities[i].type == 'A')
            m_stocks.push_back(i);
    }
}

// Must agree with the switch in answer(): a type listed here but missing there would be accepted
// by handles() and then get no reply frame.
const std::vector<int16_t>& BrokerHoldingsDesk::requestTypes() {
    static const std::vector<int16_t> types{kTypeByBroker, kTypeByStock,     kTypeBrokerInStock,
                                            kTypeChanges,  kTypeTurnover,    kTypeTradeGross,
                                            kTypeTradeNet, kTypeTradeShares, kTypeSeatSearch};
    return types;
}

bool BrokerHoldingsDesk::handles(int16_t type) {
    const auto& types = requestTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

std::vector<Bytes> BrokerHoldingsDesk::answer(int16_t type, ByteView frame) const {
    switch (type) {
    case kTypeByBroker:
    case kTypeByStock:
    case kTypeBrokerInStock:
    case kTypeChanges:
        return holdings(type, frame);
    case kTypeTurnover:
        return {turnover()};
    case kTypeTradeGross:
    case kTypeTradeNet:
    case kTypeTradeShares:
        return tradeToday(type, frame);
    case kTypeSeatSearch:
        return {seatSearch(frame)};
    default:
        return {};
    }
}

// Built on the first call and shared from then on. A repeated short name keeps the place of its
// first firm, so a broker's index is not its firm number: firms named A, B, A, C give A, B, C, and
// the fourth firm is broker 2. Reordering the list would also change the holdings, because the
// index is hashed.
const std::vector<std::string>& BrokerHoldingsDesk::brokers() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int firm = 0; firm < DataRootWriter::kBrokerCount; ++firm) {
            std::string name = holdingsSimplifiedName(DataRootWriter::brokerName(firm).shortName);
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
        }
        return out;
    }();
    return names;
}

std::optional<size_t> BrokerHoldingsDesk::brokerOfSeat(int32_t seat) {
    const int first = DataRootWriter::brokerNumber(0);
    const int end = DataRootWriter::brokerNumber(DataRootWriter::kBrokerCount);
    if (seat < first || seat >= end) return std::nullopt;
    // Relies on the firms owning consecutive seat blocks of equal width, measured on the first
    // block. With blocks of ten from 100, seat 127 would belong to firm 2. The upper bound checked
    // above is exclusive.
    const int firm = (seat - first) / (DataRootWriter::brokerNumber(1) - first);
    return brokerOfName(holdingsSimplifiedName(DataRootWriter::brokerName(firm).shortName));
}

std::optional<size_t> BrokerHoldingsDesk::brokerOfName(std::string_view name) {
    // The terminal names a broker as its session shows it or as the broker-number file writes it: the short
    // name in either script, or the English name, which the request's field may cut short.
    std::string simplified(name);
    for (int firm = 0; firm < DataRootWriter::kBrokerCount; ++firm) {
        const auto firmName = DataRootWriter::brokerName(firm);
        // A prefix counts only from 11 bytes, one less than the field's width, so that a short
        // fragment does not match by chance. Where two English names share those bytes, the
        // earlier firm wins.
        const bool cutEnglish =
            name.size() + 1 >= kHoldingsBrokerWidth && std::string_view(firmName.english).starts_with(name);
        if (name == firmName.shortName || name == firmName.english || cutEnglish) {
            // The firm's name goes through the same conversion that built the list, so the lookup
            // below finds it. When no firm matched, the given text itself is looked up, which
            // covers names already in simplified characters.
            simplified = holdingsSimplifiedName(firmName.shortName);
            break;
        }
    }
    const auto& names = brokers();
    const auto found = std::find(names.begin(), names.end(), simplified);
    if (found == names.end()) return std::nullopt;
    return static_cast<size_t>(found - names.begin());
}

double BrokerHoldingsDesk::issuedShares(size_t security) const {
    // The share base the stock page values the stock by, so that the holdings are parts of the same issue.
    const auto finance = SecurityFigures::financeOf(m_universe.securities()[security]);
    // Zero stands for a stock without finance figures; holding() then reports that nobody holds
    // it.
    return finance ? static_cast<double>(finance->totalShares) : 0;
}

int32_t BrokerHoldingsDesk::publishDate(int daysBack) const {
    // The extra day makes 0 the weekday before today: asked on a Monday, 0 is Friday and 1 is
    // Thursday.
    return DataRootWriter::weekdaysBefore(m_hours.today(SecurityUniverse::Exchange::HongKong), 1 + daysBack);
}

std::optional<BrokerHoldingsDesk::Holding> BrokerHoldingsDesk::holding(size_t security, size_t broker,
                                                                       int daysBack) const {
    // Each pair gets its own key as long as there are at most 256 brokers: security 3 with broker
    // 5 gives 3 * 256 + 5 + 1 = 774. The date is not part of it, so a broker holds a stock on all
    // publish dates or on none.
    const uint64_t key = (static_cast<uint64_t>(security) << 8) + broker + 1;
    const uint64_t hash = holdingsHash(m_seed, key);
    // Two brokers in five hold a stock, none more than a tenth of it at the last publish date: together they
    // hold a part of the issue, never more than all of it.
    if (hash % 5 < 3) return std::nullopt;
    // One walk of the holding over the publish dates, newest first: every change a row tells is the
    // difference of two holdings the history shows, so a day's change is the step to the row before, the
    // week's the sum of five of them and the month's of kMonthDays.
    const double issued = issuedShares(security);
    // Also keeps percentOf below from dividing by zero.
    if (issued <= 0) return std::nullopt;
    const auto sharesAt = [&](int back) {
        // The newest holding lies between 0.20 and 9.99 percent of the issue. A remainder of 450
        // gives 4.70 percent, which is 47,000,000 shares of an issue of 1,000,000,000.
        double percent = 0.2 + static_cast<double>((hash >> 8) % 980) / 100.0;
        for (int k = 0; k < back; ++k) {
            // Step k lies between publish dates k and k + 1 back and depends only on the pair and
            // k. The walk restarts from the newest date on each call, so rows for different dates
            // agree on the holdings they share.
            const uint64_t step = holdingsHash(m_seed ^ hash, static_cast<uint64_t>(k));
            // Mostly small moves, now and then a large one, so the change list has rows beyond each
            // threshold.
            const double span = step % 7 == 0 ? 600 : 120;
            // The walk goes back in time, so a positive step is a rise on the newer date and is
            // subtracted: from 4.70 percent, a step of 0.45 leaves 4.25 the date before.
            percent -= static_cast<double>(holdingsCentred(step, 8, static_cast<uint64_t>(span)));
            // The floor keeps an older holding above zero; where it applies, the change reported
            // is smaller than the step drawn.
            percent = std::max(0.01, percent);
        }
        return std::round(issued * percent / 100);
    };
    // The replies carry 32-bit floats: the changes are taken between the holdings as sent, so that a reader
    // subtracting two rows gets the change the row tells to the share.
    const auto sent = [&](int back) { return static_cast<double>(static_cast<float>(sharesAt(back))); };
    // Changes are percentage points of the issue, not relative to the earlier holding: going from
    // 4.25 to 4.70 percent is a change of 0.45, not 10.6.
    const auto percentOf = [&](double shares) { return static_cast<float>(shares / issued * 100); };
    // Rounding to float is visible at this size: floats near 47,000,000 are 4 apart, so 47,000,001
    // shares are sent, and subtracted, as 47,000,000.
    const double now = sent(daysBack);
    const double day = now - sent(daysBack + 1);
    const double week = now - sent(daysBack + kWeekDays);
    const double month = now - sent(daysBack + kMonthDays);
    Holding out;
    out.publishDate = publishDate(daysBack);
    out.shares = static_cast<float>(now);
    out.percent = percentOf(now);
    out.dayQty = static_cast<float>(day);
    out.dayPer = percentOf(day);
    out.weekQty = static_cast<float>(week);
    out.weekPer = percentOf(week);
    out.monthQty = static_cast<float>(month);
    out.monthPer = percentOf(month);
    return out;
}

std::vector<BrokerHoldingsDesk::Trading> BrokerHoldingsDesk::tradingOf(size_t security) const {
    // One entry for each broker, so callers may index it by broker without a check; those without
    // trades stay at zero.
    std::vector<Trading> out(brokers().size());
    m_ticks.read(security, [&](std::span<const DayTicks::Tick> ticks) {
        for (const DayTicks::Tick& tick : ticks) {
            const auto broker = brokerOfSeat(tick.broker);
            // Ticks from seats outside the firms' ranges are left out, and so are missing from the
            // totals that tradeToday() takes its ratios from. A tick flagged neither 1 nor -1 adds
            // to neither side.
            if (!broker) continue;
            // The terminal's tick estimate counts an inner trade (1) as the seat's purchase, an outer one
            // (-1) as its sale.
            Trading& trading = out[*broker];
            if (tick.flag == 1) {
                trading.boughtShares += tick.shares;
                trading.boughtAmount += tick.turnover;
            } else if (tick.flag == -1) {
                trading.soldShares += tick.shares;
                trading.soldAmount += tick.turnover;
            }
        }
    });
    return out;
}

std::vector<BrokerHoldingsDesk::SeatPosition> BrokerHoldingsDesk::seatPositions(int32_t seat) const {
    std::vector<SeatPosition> out;
    // In a queue, 0 ends the list and negative entries mark price levels, so only a positive
    // number can be a seat.
    if (seat <= 0) return out;
    const auto& securities = m_universe.securities();
    for (size_t i = 0; i < securities.size(); ++i) {
        // Goes through whatever has a broker queue, which need not be the same set as m_stocks.
        if (!BrokerQueueDesk::hasQueue(securities[i])) continue;
        const auto quote = m_simulation.quote(i);
        for (const bool ask : {false, true}) {
            const auto& queue = ask ? quote.askQueue : quote.bidQueue;
            const auto& prices = ask ? quote.ask : quote.bid;
            // Lists a seat once per level however often it queues there; a fresh set for each side
            // keeps bid and ask levels apart.
            std::set<int16_t> levels;
            int16_t level = 0;
            // Entries before the first negative one stand at level 0, and -n moves on to level n.
            // In 45, 45, 120, -1, 45, 0, seat 45 yields two positions, at levels 0 and 1.
            for (const int16_t entry : queue) {
                if (entry == 0) break;
                if (entry < 0) {
                    level = static_cast<int16_t>(-entry);
                    continue;
                }
                // The seat is compared first because the insertion has a side effect: another
                // seat's entry must not mark the level as already listed.
                if (entry != seat || !levels.insert(level).second) continue;
                // The level indexes the price list directly; a level beyond its end is reported
                // with price 0.
                const float price = static_cast<size_t>(level) < prices.size() ? prices[level] : 0.0f;
                out.push_back({securities[i].code, ask, level, price});
            }
        }
    }
    return out;
}

// A request whose code or broker is not recognised still gets a reply, with an empty body element,
// so the terminal is not left waiting.
std::vector<Bytes> BrokerHoldingsDesk::holdings(int16_t type, ByteView frame) const {
    const std::string code = Wire::textAt(frame, kHoldingsCodeOffset, kCodeWidth);
    const auto brokerName = holdingsBrokerField(frame, kHoldingsBrokerOffset);
    // The index read once: at -O1 GCC takes each later read through the optional for a possibly uninitialised
    // one.
    const auto brokerFound = brokerName ? brokerOfName(*brokerName) : std::nullopt;
    const bool broker = brokerFound.has_value();
    // The 0 is a mere placeholder; the branches that use the index test `broker` first.
    const size_t brokerIndex = brokerFound.value_or(0);
    const auto* security = m_universe.find(code);
    // Being in the universe is not enough: a code outside m_stocks, such as a security of another
    // type, yields no rows. The subtraction turns the pointer that find() returned into its index.
    const bool stock =
        security &&
        std::find(m_stocks.begin(), m_stocks.end(),
                  static_cast<size_t>(security - m_universe.securities().data())) != m_stocks.end();
    const size_t index = security ? static_cast<size_t>(security - m_universe.securities().data()) : 0;
    const auto& names = brokers();

    std::string body = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<body>";
    // Largest holding first. The sort is stable, so equal holdings stay in the order they were
    // added, by broker or by stock.
    auto rowsSorted = [&body](std::vector<std::pair<float, std::string>> rows) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& row : rows)
            body += row.second;
    };
    if (type == kTypeByStock && stock) {
        std::vector<std::pair<float, std::string>> rows;
        for (size_t b = 0; b < names.size(); ++b) {
            if (const auto held = holding(index, b))
                rows.emplace_back(held->shares, holdingsRow(*held, code, names[b], false));
        }
        rowsSorted(std::move(rows));
    } else if (type == kTypeByBroker && broker) {
        std::vector<std::pair<float, std::string>> rows;
        for (const size_t s : m_stocks) {
            if (const auto held = holding(s, brokerIndex))
                rows.emplace_back(held->shares, holdingsRow(*held, m_universe.securities()[s].code,
                                                            names[brokerIndex], false));
        }
        rowsSorted(std::move(rows));
    } else if (type == kTypeBrokerInStock && stock && broker) {
        // Newest publish date first, and left in that order instead of being sorted by shares.
        for (int back = 0; back < kPublishedDays; ++back) {
            if (const auto held = holding(index, brokerIndex, back))
                body += holdingsRow(*held, code, names[brokerIndex], false);
        }
    } else if (type == kTypeChanges) {
        // Takes nothing from the request's code or broker and looks at the last publish date only.
        // Rows come stock by stock, then in broker order.
        for (const size_t s : m_stocks) {
            for (size_t b = 0; b < names.size(); ++b) {
                const auto held = holding(s, b);
                if (held && holdingsBeyondThresholds(*held))
                    body += holdingsRow(*held, m_universe.securities()[s].code, names[b], true);
            }
        }
    }
    body += "</body>";

    FrameBuilder reply(static_cast<int16_t>(type + 1));
    reply.i32(Wire::int32At(frame, kHoldingsSessionOffset));
    reply.fixedText(type == kTypeChanges ? std::string_view() : std::string_view(code), kCodeWidth);
    // Echoes the name as the request spelled it, not the list's form, so the terminal can match
    // the reply to its question. A name that could not be decoded is echoed blank.
    const Bytes echoed = type == kTypeChanges || !brokerName ? Bytes{} : holdingsGb18030(*brokerName);
    reply.fixedText(std::string_view(reinterpret_cast<const char*>(echoed.data()), echoed.size()),
                    kHoldingsBrokerWidth);
    // The rows are joined first and converted in one go, so that names and markup reach the
    // terminal in the same encoding.
    reply.bytes(holdingsGb18030(body));
    return {reply.build()};
}

Bytes BrokerHoldingsDesk::turnover() const {
    const auto& names = brokers();
    std::vector<Trading> sums(names.size());
    // Adds up amounts only, over the covered stocks; each broker's two sums come from the same
    // tick reading that tradeToday() uses, so the two screens agree.
    for (const size_t s : m_stocks) {
        const auto day = tradingOf(s);
        for (size_t b = 0; b < day.size(); ++b) {
            sums[b].boughtAmount += day[b].boughtAmount;
            sums[b].soldAmount += day[b].soldAmount;
        }
    }
    FrameBuilder reply(static_cast<int16_t>(kTypeTurnover + 1));
    // The count is the full broker list, as a broker without trades today still gets a record with
    // two zeros.
    reply.i16(static_cast<int16_t>(names.size()));
    for (size_t b = 0; b < names.size(); ++b) {
        const Bytes name = holdingsGb18030(names[b]);
        reply.fixedText(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()),
                        kHoldingsBrokerWidth);
        reply.f32(static_cast<float>(sums[b].boughtAmount)).f32(static_cast<float>(sums[b].soldAmount));
    }
    return reply.build();
}

std::vector<Bytes> BrokerHoldingsDesk::tradeToday(int16_t type, ByteView frame) const {
    // The field is kept as received for the echo, while the decoded copy serves only to find the
    // broker. An unknown broker gets both counts as 0.
    const std::string raw = Wire::textAt(frame, kTradeBrokerOffset, kHoldingsBrokerWidth);
    const auto name = holdingsBrokerField(frame, kTradeBrokerOffset);
    const auto broker = name ? brokerOfName(*name) : std::nullopt;

    struct Row {
        std::string code;
        double shares = 0, amount = 0, ratio = 0;
        float previousClose = 0;
    };
    std::vector<Row> buys, sells;
    if (broker) {
        for (const size_t s : m_stocks) {
            const auto day = tradingOf(s);
            // Sums both sides over all brokers, and a tick adds to one side of one broker, so its
            // turnover counts once. With 2,000 in total, a broker that bought for 300 and sold for
            // 100 has gross ratios of 0.15 and 0.05 and a net ratio of 0.10.
            double total = 0;
            for (const auto& one : day)
                total += one.boughtAmount + one.soldAmount;
            const Trading& own = day[*broker];
            const auto& security = m_universe.securities()[s];
            const float close = m_simulation.quote(s).previousClose;
            auto row = [&](double shares, double amount) {
                return Row{security.code, shares, amount, total > 0 ? amount / total : 0, close};
            };
            // Gross trading lists a stock on both sides when the broker both bought and sold it.
            if (type == kTypeTradeGross) {
                if (own.boughtShares > 0) buys.push_back(row(own.boughtShares, own.boughtAmount));
                if (own.soldShares > 0) sells.push_back(row(own.soldShares, own.soldAmount));
            } else {
                // The side follows the net shares alone, and the amount may carry the other sign:
                // 1,000 bought for 9,900 and 900 sold for 9,950 is a net purchase of 100 shares
                // with an amount of -50.
                const double shares = own.boughtShares - own.soldShares;
                const double amount = own.boughtAmount - own.soldAmount;
                if (type == kTypeTradeShares) {
                    // Net shares use a single list in which a net sale stays negative; a stock
                    // bought and sold in equal number is left out.
                    if (shares != 0) buys.push_back(row(shares, amount));
                } else if (shares > 0) {
                    buys.push_back(row(shares, amount));
                } else if (shares < 0) {
                    // Both signs are turned, since being in the second list already says that it
                    // is a sale.
                    sells.push_back(row(-shares, -amount));
                }
            }
        }
    }
    // Compares sizes without the sign because the net-shares list mixes both: -500 comes before
    // 300.
    auto byShares = [](const Row& a, const Row& b) { return std::fabs(a.shares) > std::fabs(b.shares); };
    std::stable_sort(buys.begin(), buys.end(), byShares);
    std::stable_sort(sells.begin(), sells.end(), byShares);

    FrameBuilder reply(static_cast<int16_t>(type + 1));
    reply.fixedText(raw, kHoldingsBrokerWidth);
    // Both counts precede the rows, and the reader needs the first to tell where the purchases
    // end. For net shares the second is 0.
    reply.i16(static_cast<int16_t>(buys.size())).i16(static_cast<int16_t>(sells.size()));
    for (const auto* rows : {&buys, &sells}) {
        if (type == kTypeTradeShares && rows == &sells) break;
        for (const Row& row : *rows) {
            reply.fixedText(row.code, kCodeWidth).f32(static_cast<float>(row.shares));
            // A net-shares record ends after the code and one float; the other two types add
            // amount, ratio and previous close.
            if (type == kTypeTradeShares) continue;
            reply.f32(static_cast<float>(row.amount))
                .f32(static_cast<float>(row.ratio))
                .f32(row.previousClose);
        }
    }
    return {reply.build()};
}

Bytes BrokerHoldingsDesk::seatSearch(ByteView frame) const {
    const int16_t seat = Wire::int16At(frame, kSeatSearchSeatOffset);
    const int32_t asked = Wire::int32At(frame, kSeatSearchLimitOffset);
    // A limit of zero or less means the maximum: 50 asked gives 50, while 500 or -1 gives 200. The
    // sign is tested before the cast, which would turn a negative number into a huge one.
    const size_t limit = asked > 0 ? std::min(kMaxSeatRecords, static_cast<size_t>(asked)) : kMaxSeatRecords;
    const auto positions = seatPositions(seat);
    const size_t count = std::min(limit, positions.size());
    FrameBuilder reply(static_cast<int16_t>(kTypeSeatSearch + 1));
    reply.i16(seat).bytes(Bytes(kSeatSearchReserved, 0));
    // The flag tells the terminal that positions were cut off: 230 found with a limit of 200 sends
    // 1 and the count 200. Those kept are the first in stock order.
    reply.u8(positions.size() > count ? 1 : 0).i32(static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const auto& at = positions[i];
        reply.fixedText(at.code, kCodeWidth).u8(at.ask ? 1 : 0).i16(at.grade).f32(at.price);
    }
    return reply.build();
}

}  // namespace kq::localmarket
