/*
 * Maps clock times to positions on a chart axis made of trading sessions laid end to end, and back
 * again. Times are packed as hours, minutes and seconds, so 93000 is 9:30, and a session running
 * past midnight has a close above 240000. locate() finds the session or break a time falls in, and
 * the elapsed-minute lookup builds on it. setTsArr() is where the table changes, and it refreshes
 * the cached total at once.
 */
#include "features/chart/core/FSTimeObject.h"

#include <cstdio>

namespace kq {

FSTimeObject FSTimeObject::objectWithOL_TSs(SessionList sessions) {
    FSTimeObject object;
    object.setTsArr(std::move(sessions));
    return object;
}

void FSTimeObject::setTsArr(SessionList sessions) {
    m_tsArr = std::move(sessions);
    caculateTime();
}

void FSTimeObject::caculateTime() {
    int32_t total = 0;
    for (int32_t k = 0; k < static_cast<int32_t>(m_tsArr.size()); ++k) {
        total += totalMinutsOfIndex(k);
    }
    m_totalMinuts = total;
}

// A close past midnight keeps the length positive: 17:15 to 27:00 is 1620 - 1035 = 585 minutes.
int32_t FSTimeObject::totalMinutsOfIndex(int32_t index) const {
    if (!inTable(index)) {
        return 0;
    }
    const auto& session = m_tsArr[static_cast<size_t>(index)];
    return minutesOfTime(session.close()) - minutesOfTime(session.open());
}

int32_t FSTimeObject::totalOpenMinutsOfIndex(int32_t index) const {
    return inTable(index) ? minutesOfTime(m_tsArr[static_cast<size_t>(index)].open()) : 0;
}

// Sums the sessions before `index`, leaving out the breaks. An index past the table gives the full
// total.
int32_t FSTimeObject::startMinutsOfIndex(int32_t index) const {
    int32_t start = 0;
    for (int32_t k = 0; k < index && k < static_cast<int32_t>(m_tsArr.size()); ++k) {
        start += totalMinutsOfIndex(k);
    }
    return start;
}

int32_t FSTimeObject::getMiddleTimeOfIndex(int32_t index) const {
    if (!inTable(index)) {
        return 0;
    }
    const auto& session = m_tsArr[static_cast<size_t>(index)];
    // 9:15 to 12:00 has its middle at minute 637.5, which the cast cuts to 637, or 10:37.
    const double middle = (minutesOfTime(session.close()) + minutesOfTime(session.open())) / 2.0;
    return timeOfMinutes(static_cast<int32_t>(middle));
}

std::string FSTimeObject::getStringMiddleTimeOfIndex(int32_t index) const {
    return textOfTime(getMiddleTimeOfIndex(index));
}

std::string FSTimeObject::getStrTimeWithIndex(int32_t index, bool isBegain) const {
    if (!inTable(index)) {
        return "--";
    }
    const auto& session = m_tsArr[static_cast<size_t>(index)];
    return textOfTime(isBegain ? session.open() : session.close());
}

std::optional<std::vector<std::string>> FSTimeObject::getString30MinutesTimeOfIndex(int32_t index) const {
    if (!inTable(index)) {
        return std::nullopt;
    }
    const auto& session = m_tsArr[static_cast<size_t>(index)];
    std::vector<std::string> marks;
    const int32_t close = minutesOfTime(session.close());
    // Marks count from the open and exclude both ends: 9:30 to 11:00 gives 10:00 and 10:30. A
    // session of 30 minutes or less gives an empty list, unlike the nullopt of a bad index.
    for (int32_t m = minutesOfTime(session.open()) + 30; m < close; m += 30) {
        marks.push_back(textOfTime(timeOfMinutes(m)));
    }
    return marks;
}

FSTimeObject::Place FSTimeObject::locate(int32_t time) const {
    const int32_t m = minutesOfTime(time);
    int32_t prevClose = -1;
    for (int32_t k = 0; k < static_cast<int32_t>(m_tsArr.size()); ++k) {
        const auto& session = m_tsArr[static_cast<size_t>(k)];
        const int32_t open = minutesOfTime(session.open());
        // The close is excluded, so a time exactly at it counts as the break, if another session
        // follows.
        if (open <= m && m < minutesOfTime(session.close())) {
            return {k, false};
        }
        if (prevClose != -1) {
            // After a night session the break runs from its close (past 24:00) round to the next open.
            const bool wrapped = prevClose > open;
            // With 17:15 to 27:00 followed by 9:15, the break is everything from minute 1620 up or
            // below 555. An unshifted 2:00 is minute 120 and lands in it; axisTimeOfTime() turns
            // it into 26:00 first.
            const bool inBreak = wrapped ? (m >= prevClose || m < open) : (prevClose <= m && m < open);
            if (inBreak) {
                return {k - 1, true};
            }
        }
        prevClose = minutesOfTime(session.close());
    }
    // No match falls back to the last session; an empty table gives -1, which callers must check.
    return {static_cast<int32_t>(m_tsArr.size()) - 1, false};
}

int32_t FSTimeObject::indexOfTime(int32_t time) const {
    return locate(time).index;
}

int32_t FSTimeObject::getTotalMinutsToBegainTime(int32_t time) const {
    const Place place = locate(time);
    if (!inTable(place.index)) {
        return 0;
    }
    const int32_t m = minutesOfTime(time);
    const auto& session = m_tsArr[static_cast<size_t>(place.index)];
    // A break counts as the whole session before it: 12:30 after a 9:30 to 12:00 session gives
    // 150.
    if (place.inBreak || m >= minutesOfTime(session.close())) {
        return totalMinutsOfIndex(place.index);
    }
    return m - minutesOfTime(session.open());
}

int32_t FSTimeObject::convertTotalMinutsToTime(int32_t minute) const {
    int32_t start = 0;
    for (int32_t k = 0; k < static_cast<int32_t>(m_tsArr.size()); ++k) {
        const int32_t length = totalMinutsOfIndex(k);
        // A boundary minute belongs to the later session. With 9:30 to 12:00 and 13:00 to 16:00,
        // minute 150 is 13:00; minute 330 lies past the end and gives 0.
        if (start <= minute && minute < start + length) {
            return timeOfMinutes(totalOpenMinutsOfIndex(k) + (minute - start));
        }
        start += length;
    }
    return 0;
}

int32_t FSTimeObject::axisTimeOfTime(int32_t time) const {
    constexpr int32_t kDay = 240000;
    const auto inSession = [this](int32_t t) {
        const int32_t m = minutesOfTime(t);
        for (const auto& session : m_tsArr) {
            // The close is included here, unlike in locate(), so 3:00 still shifts to 27:00 for a
            // session ending then.
            if (minutesOfTime(session.open()) <= m && m <= minutesOfTime(session.close())) {
                return true;
            }
        }
        return false;
    };
    // A time is moved a day on only if it fits no session as it stands and does once shifted:
    // 13000 becomes 253000 for a 17:15 to 27:00 session.
    if (time >= 0 && time < kDay && !inSession(time) && inSession(time + kDay)) {
        return time + kDay;
    }
    return time;
}

std::string FSTimeObject::textOfTime(int32_t time) {
    if (time < 0) {
        return "--";
    }
    // Folds times past midnight back to the clock, so 253000 reads 01:30.
    const int32_t folded = time % 240000;
    const int32_t hours = folded / 10000;
    const int32_t minutes = (folded / 100) % 100;
    const int32_t seconds = folded % 100;
    if (minutes >= 60 || seconds >= 60) {
        return "--";
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return text;
}

}  // namespace kq
