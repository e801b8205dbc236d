/*
 * Works out which seat and broker a clicked label stands for, and where a double click leads. The
 * label's queue value decides first whether it takes clicks at all; then its text is split at the
 * separator, and the show type tells how to read a text that has no second part. The seat and
 * broker found can be passed to tracking, which picks the destination.
 */
#include "features/brokerqueue/core/EconomySeatsClicks.h"

#include "features/brokerqueue/core/EconomySeatsTexts.h"

namespace kq {
namespace {

// Seat texts are padded to at least four digits, so anything shorter is no seat number.
constexpr size_t kShortestSeat = 4;
// From this show type on, the label's text is the broker name and its tooltip carries the seat.
constexpr int16_t kNameShowType = 2;

bool isSeatWorthATrack(const std::string& seat) {
    return !seat.empty() && seat != EconomySeatsTexts::kUndisclosedText;
}

bool takesClicks(const EconomySeatsClicks::Label& label) {
    return label.marketCode > 0 && label.marketCode != EconomySeatsTexts::kUndisclosedSeat;
}

}  // namespace

// Returns at least one part, even for an empty text. "0690" followed by the bare separator gives
// "0690" and an empty broker; parts after the second are ignored by both click methods.
std::vector<std::string> EconomySeatsClicks::parts(std::string_view text) {
    std::vector<std::string> out;
    const std::string_view separator = EconomySeatsTexts::kSeparator;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(from));
            return out;
        }
        out.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

std::optional<EconomySeatsClicks::Seat> EconomySeatsClicks::doubleClick(const Label& label, double xInLabel) {
    if (label.hidden || !takesClicks(label)) return std::nullopt;
    const auto split = parts(label.text);
    Seat out;
    if (split.size() < 2) {
        if (label.showType >= kNameShowType) {
            out.seat = label.tooltip.value_or(std::string());
            out.broker = label.text;
        } else {
            out.seat = label.text;
        }
        // Clearing the seat makes the check below turn the click down.
        if (out.seat.size() < kShortestSeat) out.seat.clear();
    } else {
        out.seat = split[0];
        // At exactly 25 the click still means the seat alone; with no broker set, tracking then
        // goes to the search.
        if (xInLabel > kSeatPartWidth) out.broker = split[1];
    }
    if (!isSeatWorthATrack(out.seat)) return std::nullopt;
    // A click on the name part of a seat without a name yields nothing, whereas rightClick lets an
    // empty broker through.
    if (out.broker && (out.broker->empty() || *out.broker == EconomySeatsTexts::kUndisclosedText)) {
        return std::nullopt;
    }
    return out;
}

// Unlike doubleClick this ignores label.hidden, since a hidden seat has a menu of its own in
// EconomySeatsMenus::rightClick.
std::optional<EconomySeatsClicks::Seat> EconomySeatsClicks::rightClick(const Label& label) {
    if (!takesClicks(label)) return std::nullopt;
    const auto split = parts(label.text);
    Seat out;
    if (split.size() >= 2) {
        out.broker = split[1];
        out.seat = split[0];
    } else if (label.showType >= kNameShowType) {
        out.seat = label.tooltip.value_or(std::string());
        out.broker = label.text;
    } else if (label.text.size() >= kShortestSeat) {
        out.seat = label.text;
    }
    if (!isSeatWorthATrack(out.seat)) return std::nullopt;
    if (out.broker && *out.broker == EconomySeatsTexts::kUndisclosedText) return std::nullopt;
    return out;
}

EconomySeatsClicks::Jump EconomySeatsClicks::tracking(bool anpan, const std::optional<std::string>& broker,
                                                      const std::string& seat, const std::string& stockCode) {
    Jump jump;
    if (anpan) return jump;
    if (broker) {
        // The broker page needs both seat and stock; with either one empty the jump carries no
        // texts at all.
        if (seat.empty() || stockCode.empty()) {
            jump.kind = Jump::Kind::kModeOnly;
            return jump;
        }
        jump = {Jump::Kind::kBroker, *broker, seat, stockCode};
        return jump;
    }
    jump = {Jump::Kind::kSearch, std::string(), seat, std::string()};
    return jump;
}

}  // namespace kq
