/*
 * Builds the binary auction, volatility and after-hours frames from a State of four flags, which
 * stateNow() works out from the exchanges' clocks or from a compressed cycle. Two paths lead to
 * the frames: itemsData() answers a request with the state at that moment, and changes() compares
 * the state with the flags it noted before and returns frames for those that flipped. Both take
 * the Hong Kong frames from frameOf() and the Shanghai stock's data from afterHoursRecord(). The
 * noted flags are guarded by the mutex; the frame builders are const and read the universe,
 * simulation and hours through references.
 */
#include "localmarket/AuctionDesk.h"

#include "localmarket/QuoteFrames.h"
#include "localmarket/Wire.h"
#include "localmarket/WireCodes.h"
#include "peers/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kq::localmarket {

using peers::FrameBuilder;

namespace {

// The stocks that go through the auctions, 00700 first.
constexpr const char* kAuctionCodes[] = {"E00700", "E00005", "E00388"};

// Half-open range: the closing second is already outside, so the closing auction is in force at
// 16:09:59 and over at 16:10:00.
bool within(int32_t seconds, int32_t from, int32_t to) {
    return seconds >= from && seconds < to;
}

// 34200 seconds (09:30) give 9 * 100 + 570 % 60 = 930; the seconds within the minute are dropped.
int32_t hhmm(int32_t secondsOfDay) {
    return secondsOfDay / 3600 * 100 + secondsOfDay / 60 % 60;
}

// Auction prices stand on the Hong Kong price steps, as every price the exchange quotes does.
float onGrid(double price) {
    return static_cast<float>(SecurityUniverse::onGrid(SecurityUniverse::Exchange::HongKong, price));
}

}  // namespace

// The three arguments are held by reference and must outlive the desk. A compressed cycle counts
// from the desk's construction, not from the call of setCycle().
AuctionDesk::AuctionDesk(const SecurityUniverse& universe, const MarketSimulation& simulation,
                         const MarketHours& hours)
    : m_universe(universe), m_simulation(simulation), m_hours(hours) {}

AuctionDesk::State AuctionDesk::compressedState(double elapsed, double cycle) {
    State state;
    // A cycle of zero or less has no phase: all flags stay false and the division below is not
    // reached.
    if (cycle <= 0) {
        return state;
    }
    // The phase runs from 0 up to, but not including, 1. With a cycle of 40 seconds, 70 seconds
    // elapsed leave 30, so the phase is 0.75: the quiet quarter, where only afterHours is set.
    const double phase = std::fmod(elapsed, cycle) / cycle;
    state.preOpening = phase < 0.25;
    state.volatility = phase >= 0.25 && phase < 0.5;
    state.closingAuction = phase >= 0.5 && phase < 0.75;
    state.afterHours = phase >= 0.5;
    return state;
}

AuctionDesk::State AuctionDesk::stateNow() const {
    // Read once, so that the test and the calculation use the same cycle even when setCycle() runs
    // on another thread in between.
    const double cycle = m_cycle;
    if (cycle > 0) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        return compressedState(elapsed, cycle);
    }
    // Each market is judged by its own exchange's clock: the auctions and the trigger by Hong
    // Kong's, after-hours trading by Shanghai's.
    const int32_t hk = m_hours.now(SecurityUniverse::Exchange::HongKong).secondsOfDay;
    const int32_t sh = m_hours.now(SecurityUniverse::Exchange::Shanghai).secondsOfDay;
    State state;
    state.preOpening = within(hk, 9 * 3600, 9 * 3600 + 1800);
    state.closingAuction = within(hk, 16 * 3600, 16 * 3600 + 600);
    state.volatility =
        within(hk, 10 * 3600 + 900, 10 * 3600 + 1200) || within(hk, 14 * 3600, 14 * 3600 + 300);
    // There is no upper end: the flag stays set until Shanghai's seconds of the day start over.
    state.afterHours = sh >= 15 * 3600 + 300;
    return state;
}

// Callers ask this before itemsData(), which takes a type it does not recognise for the
// equilibrium price.
bool AuctionDesk::handles(int32_t dataType) {
    return dataType == kItemsCAS || dataType == kItemsVCM || dataType == kItemsIEP || dataType == kItemsPOS ||
           dataType == kItemsAfterHours;
}

std::vector<std::string> AuctionDesk::auctionCodes() const {
    std::vector<std::string> codes;
    for (const char* code : kAuctionCodes) {
        // Codes the universe does not list are left out here, which is what lets changes() turn
        // each returned code into an index without a null check.
        if (m_universe.find(code)) {
            codes.emplace_back(code);
        }
    }
    return codes;
}

// An unlisted code gives a default quote instead of failing. The after-hours answer needs this, as
// it builds a record for whatever codes the request names.
MarketSimulation::Quote AuctionDesk::quoteOf(const std::string& code) const {
    const auto* security = m_universe.find(code);
    if (!security) {
        return {};
    }
    // The simulation is addressed by position in the universe's list, which is the distance of the
    // found entry from the list's start.
    return m_simulation.quote(static_cast<size_t>(security - m_universe.securities().data()));
}

// One layout serves the pre-opening and the closing auction; only the frame type tells them apart.
Bytes AuctionDesk::sessionFrame(int16_t type, const std::string& code, bool inForce) const {
    // 46 bytes: date, time (HHmm), code, cFlag, cTrigger, reference, lower and upper price, imbalance side
    // and size.
    const auto quote = quoteOf(code);
    const auto time = m_hours.now(SecurityUniverse::Exchange::HongKong);
    // While the quote has no last price, the previous close stands in, so the price band does not
    // collapse to zero.
    const float reference = quote.last > 0 ? quote.last : quote.previousClose;
    FrameBuilder frame(type);
    frame.i32(time.date).u16(static_cast<uint16_t>(hhmm(time.secondsOfDay))).fixedText(code, kCodeWidth);
    frame.u8(inForce ? 1 : 0).u8(inForce ? 1 : 0);
    // The band is 5% either way, each end put on the price steps: a reference of 100 gives 95 and
    // 105.
    frame.f32(reference).f32(onGrid(reference * 0.95)).f32(onGrid(reference * 1.05));
    // The imbalance is a fixed figure chosen by the code alone: buyers lead on kTriggerCode,
    // sellers on the others.
    frame.u8(static_cast<uint8_t>(code == kTriggerCode ? 'B' : 'S'))
        .f64(code == kTriggerCode ? 125000 : 48000);
    return frame.build();
}

Bytes AuctionDesk::volatilityFrame(const std::string& code, bool inForce) const {
    // 45 bytes: date, time, code, cFlag, cTrigger, start and end of the cooling-off period (seconds of the
    // day), reference, lower and upper price.
    const auto quote = quoteOf(code);
    const auto time = m_hours.now(SecurityUniverse::Exchange::HongKong);
    // The period starts at the full minute in which the frame is built and lasts 300 seconds: at
    // 10:15:42 (36942) it runs from 36900 to 37200, that is 10:15 to 10:20.
    const int32_t start = time.secondsOfDay - time.secondsOfDay % 60;
    const float reference = quote.last > 0 ? quote.last : quote.previousClose;
    FrameBuilder frame(kTypeVCM);
    frame.i32(time.date).u16(static_cast<uint16_t>(hhmm(time.secondsOfDay))).fixedText(code, kCodeWidth);
    // cFlag is 1 in either state; cTrigger alone says whether the cooling-off period is in force.
    frame.u8(1).u8(inForce ? 1 : 0).i32(start).i32(start + 300);
    frame.f32(reference).f32(onGrid(reference * 0.9)).f32(onGrid(reference * 1.1));
    return frame.build();
}

Bytes AuctionDesk::equilibriumFrame(const std::string& code, bool inForce) const {
    // 36 bytes: date, time, code, cTrigger, indicative price, indicative volume.
    const auto quote = quoteOf(code);
    const auto time = m_hours.now(SecurityUniverse::Exchange::HongKong);
    FrameBuilder frame(kTypeIEP);
    frame.i32(time.date).u16(static_cast<uint16_t>(hhmm(time.secondsOfDay))).fixedText(code, kCodeWidth);
    // The indicative price stands 0.4% above the previous close, whatever has traded since: a
    // close of 250 gives 251.
    frame.u8(inForce ? 1 : 0).f32(onGrid(quote.previousClose * 1.004)).f64(2500000);
    return frame.build();
}

// Gives a bare record without a frame head, because its two users wrap it differently: the reply
// puts a count before its records, the push carries a single one.
Bytes AuctionDesk::afterHoursRecord(const std::string& code, bool trading) const {
    // 40 bytes: date, time (HHmmss, 0 before after-hours trading), code, status letter, price, volume,
    // turnover, bid and offer volume.
    const auto quote = quoteOf(code);
    const auto time = m_hours.now(SecurityUniverse::Exchange::Shanghai);
    const float price = quote.last > 0 ? quote.last : quote.previousClose;
    FrameBuilder record(0);
    // While trading, the time is the fixed 15:30:00, not the clock's; the date does come from the
    // Shanghai clock.
    record.i32(time.date).i32(trading ? 153000 : 0).fixedText(code, kCodeWidth);
    record.u8(static_cast<uint8_t>(trading ? 'H' : 0)).f32(trading ? price : 0).f32(trading ? 3200 : 0);
    record.f32(trading ? price * 3200 : 0).f32(trading ? 1500 : 0).f32(trading ? 900 : 0);
    return record.body();
}

// Picks the flag that governs each frame type. changes() makes the same choice when it decides
// what to push, so both must be altered together, or a pushed frame would contradict the state
// noted for it.
Bytes AuctionDesk::frameOf(int16_t type, const std::string& code, const State& state) const {
    switch (type) {
    case kTypePOS:
        return sessionFrame(kTypePOS, code, state.preOpening);
    case kTypeCAS:
        return sessionFrame(kTypeCAS, code, state.closingAuction);
    case kTypeVCM:
        // Volatility control concerns kTriggerCode alone; the other auction stocks get a frame
        // with cTrigger 0 throughout.
        return volatilityFrame(code, state.volatility && code == kTriggerCode);
    case kTypeIEP:
        return equilibriumFrame(code, state.preOpening || state.closingAuction);
    default:
        return {};
    }
}

std::vector<Bytes> AuctionDesk::itemsData(int32_t dataType, ByteView frame) const {
    const int32_t count = Wire::int32At(frame, 10);
    std::vector<std::string> codes;
    // The count comes from the request, so the frame's size limits the loop as well: a count of 5
    // with room for two whole codes yields two, and a negative count yields none.
    for (int32_t i = 0; i < count && 14 + static_cast<size_t>(i + 1) * kCodeWidth <= frame.size(); ++i) {
        codes.push_back(Wire::textAt(frame, 14 + static_cast<size_t>(i) * kCodeWidth, kCodeWidth));
    }
    const State state = stateNow();
    if (dataType == kItemsAfterHours) {
        FrameBuilder reply(kTypeAfterHoursReply);
        // Counts the codes actually read, which can be fewer than the request announced, so the
        // count matches the records that follow.
        reply.i32(static_cast<int32_t>(codes.size()));
        // Every code read gets a record, listed or not, in the order asked; only kStarCode can
        // show trading.
        for (const auto& code : codes)
            reply.bytes(afterHoursRecord(code, state.afterHours && code == kStarCode));
        return {reply.build()};
    }
    const int16_t type = dataType == kItemsCAS   ? kTypeCAS
                         : dataType == kItemsPOS ? kTypePOS
                         : dataType == kItemsVCM ? kTypeVCM
                                                 : kTypeIEP;
    const auto served = auctionCodes();
    std::vector<Bytes> frames;
    for (const auto& code : codes) {
        // Codes outside the auctions get no frame, so the answer can be an empty list.
        if (std::find(served.begin(), served.end(), code) == served.end()) continue;
        // The two sessions share the page's height slot, where the later frame wins: a session out of force
        // is not reported on request, so that it cannot hide the one in force. Its end is pushed.
        const bool session = type == kTypeCAS || type == kTypePOS;
        // Volatility and equilibrium frames pass this test even when out of force and then say so
        // with cTrigger 0.
        if (session && !(type == kTypeCAS ? state.closingAuction : state.preOpening)) continue;
        frames.push_back(frameOf(type, code, state));
    }
    return frames;
}

std::vector<std::pair<size_t, Bytes>> AuctionDesk::changes() {
    // Taken once, so all frames of one call describe the same moment.
    const State state = stateNow();
    std::vector<std::pair<size_t, Bytes>> frames;
    const auto indexOf = [this](const std::string& code) {
        // Needs a listed code: a null from find() would make the subtraction meaningless.
        // auctionCodes() and the check on kStarCode below see to that.
        return static_cast<size_t>(m_universe.find(code) - m_universe.securities().data());
    };
    std::lock_guard lock(m_mutex);
    const auto note = [&](int16_t type, const std::string& code, bool inForce,
                          const std::function<Bytes()>& make) {
        // The type is part of the key because one stock carries four independent flags, which flip
        // at different times.
        const auto key = std::make_pair(type, code);
        const auto found = m_pushed.find(key);
        // The first look only notes the state: a screen asks it by items data when it opens.
        if (found == m_pushed.end() || found->second == inForce) {
            m_pushed[key] = inForce;
            return;
        }
        found->second = inForce;
        // The frame is built only here, after a flip, so a call that finds nothing changed builds
        // none.
        frames.emplace_back(indexOf(code), make());
    };
    for (const auto& code : auctionCodes()) {
        for (const int16_t type : {kTypePOS, kTypeCAS, kTypeVCM, kTypeIEP}) {
            // In the pre-opening quarter both the session flag and the equilibrium flag are set,
            // so its start and its end each push two frames per auction stock.
            const bool inForce = type == kTypePOS   ? state.preOpening
                                 : type == kTypeCAS ? state.closingAuction
                                 : type == kTypeVCM ? state.volatility && code == kTriggerCode
                                                    : state.preOpening || state.closingAuction;
            note(type, code, inForce, [&] { return frameOf(type, code, state); });
        }
    }
    if (m_universe.find(kStarCode)) {
        // The push has a frame type of its own and, unlike the reply to a request, no record count
        // before the record.
        note(kTypeAfterHoursPush, kStarCode, state.afterHours, [&] {
            FrameBuilder push(kTypeAfterHoursPush);
            push.bytes(afterHoursRecord(kStarCode, state.afterHours));
            return push.build();
        });
    }
    return frames;
}

}  // namespace kq::localmarket
