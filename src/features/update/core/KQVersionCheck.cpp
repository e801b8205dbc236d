/*
 * Decides from a server record whether to offer an update and whether the user may put it off.
 * Both checks compare dotted versions with isNewer and honour the reminder pause through isQuiet,
 * returning a default Decision unless the record's status is 1. Two process-wide flags outlive the
 * calls: checkForKTH only ever raises them, while checkForTrade overwrites the forced one.
 */
#include "features/update/core/KQVersionCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace kq {

namespace {

bool g_forcedUpdate = false;
bool g_sevenDayLevel2 = false;

// The numeric components of a version; none when it has no leading digit.
std::optional<std::vector<uint64_t>> components(std::string_view version) {
    // "v1.2" yields nothing because it starts with a letter. The cast matters because isdigit is
    // undefined for negative char values.
    if (version.empty() || !std::isdigit(static_cast<unsigned char>(version.front()))) {
        return std::nullopt;
    }
    std::vector<uint64_t> parts;
    size_t at = 0;
    // The bound includes size() so that a trailing dot still yields a last, empty piece: "1."
    // becomes 1 and 0.
    while (at <= version.size()) {
        const size_t dot = version.find('.', at);
        const std::string_view piece =
            version.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        uint64_t value = 0;
        // A piece reads its leading digits ("10b2" is 10); a long run of digits stops growing rather than
        // wrap.
        for (size_t i = 0; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])) && i < 18;
             ++i) {
            // Eighteen digits stay below 10^18, well within uint64_t.
            value = value * 10 + static_cast<uint64_t>(piece[i] - '0');
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) {
            break;
        }
        at = dot + 1;
    }
    return parts;
}

// Empty pieces are kept: "a##b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t at = 0;
    while (true) {
        const size_t next = text.find(separator, at);
        pieces.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) {
            return pieces;
        }
        at = next + 1;
    }
}

}  // namespace

// Compares number by number, with missing parts as 0: "2.10" is newer than "2.9", while "2.1" and
// "2.1.0" are equal. An unreadable offered version is never newer; an unreadable running one
// counts as all zeros.
bool KQVersionCheck::isNewer(std::string_view offered, std::string_view running) {
    const auto newer = components(offered);
    if (!newer) {
        return false;
    }
    const std::vector<uint64_t> current = components(running).value_or(std::vector<uint64_t>{});
    const size_t count = std::max(newer->size(), current.size());
    for (size_t i = 0; i < count; ++i) {
        const uint64_t a = i < newer->size() ? (*newer)[i] : 0;
        const uint64_t b = i < current.size() ? current[i] : 0;
        if (a != b) {
            return a > b;
        }
    }
    return false;
}

bool KQVersionCheck::isQuiet(std::optional<Date> remindLater, Date now) {
    if (!remindLater) {
        return false;
    }
    // The distance is taken in either direction, so a reminder time ahead of now also keeps quiet
    // when it is near enough. At exactly kRemindLaterQuiet the pause is over.
    const auto distance = now > *remindLater ? now - *remindLater : *remindLater - now;
    return distance < kRemindLaterQuiet;
}

KQVersionCheck::Decision KQVersionCheck::checkForKTH(const CvDataModel& record, std::string_view running,
                                                     std::optional<Date> remindLater, Date now) {
    Decision decision;
    // The command words count whatever the status says.
    for (const std::string& word : split(record.command(), '#')) {
        if (word == kForcedUpdateWord) {
            g_forcedUpdate = true;
        } else if (word == kSevenDayLevel2Word) {
            g_sevenDayLevel2 = true;
        }
    }
    if (record.status() != 1) {
        return decision;
    }
    // Set for any record with status 1, even when no update is offered.
    decision.openPurchase = true;
    // The pause applies here even when the forced word has just been seen.
    if (!isNewer(record.version(), running) || isQuiet(remindLater, now)) {
        return decision;
    }
    decision.show = true;
    // This edition always lets the user be reminded later; an ordered update quits after the upgrade button.
    decision.forced = false;
    decision.version = record.version();
    decision.content = record.content();
    decision.url = record.urlSandBox();
    return decision;
}

KQVersionCheck::Decision KQVersionCheck::checkForTrade(const CvDataModel& record, std::string_view running,
                                                       std::optional<Date> remindLater, Date now) {
    Decision decision;
    if (record.status() != 1) {
        return decision;
    }
    decision.openPurchase = true;
    // The whole command must equal the word here; it is not split at '#'. The flag is assigned,
    // not only raised, so a record can also clear it, and it is set before the return below.
    g_forcedUpdate = isNewer(record.lastversion(), running) || record.command() == kForcedTradeCommand;
    if (!isNewer(record.version(), running)) {
        return decision;
    }
    decision.forced = g_forcedUpdate;
    // A forced update ignores the pause. Running 3.0 with lastversion 3.2 and version 3.5 is
    // forced and shown; with lastversion 3.0 and no forcing command, a recent reminder hides it,
    // though the version, text and address are still filled in.
    decision.show = g_forcedUpdate || !remindLater || !isQuiet(remindLater, now);
    decision.version = record.version();
    decision.content = record.content();
    decision.url = record.urlSandBox();
    return decision;
}

bool KQVersionCheck::forcedUpdate() {
    return g_forcedUpdate;
}

void KQVersionCheck::setForcedUpdate(bool value) {
    g_forcedUpdate = value;
}

bool KQVersionCheck::sevenDayLevel2() {
    return g_sevenDayLevel2;
}

void KQVersionCheck::resetForTesting() {
    g_forcedUpdate = false;
    g_sevenDayLevel2 = false;
}

}  // namespace kq
