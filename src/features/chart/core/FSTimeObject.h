#pragma once

#include "marketdata/model/records/VQMinutesTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The session axis of the time-sharing charts: the sessions of one trading day (HHmmss opens and closes) laid
// end to end as one run of session minutes, the breaks taking no room. Every answer is arithmetic on the
// table. A session past midnight carries its later times as hours of 24 and more (263000 is 02:30 of the next
// day), so the arithmetic stays linear and only the texts fold the hours.
class FSTimeObject {
public:
    using SessionList = std::vector<VQMinutesTime>;

    FSTimeObject() = default;
    static FSTimeObject objectWithOL_TSs(SessionList sessions);

    const SessionList& tsArr() const { return m_tsArr; }
    void setTsArr(SessionList sessions);
    void caculateTime();
    int32_t totalMinuts() const { return m_totalMinuts; }

    // Length and open minute of session `index`; 0 outside the table.
    int32_t totalMinutsOfIndex(int32_t index) const;
    int32_t totalOpenMinutsOfIndex(int32_t index) const;
    // Session minutes before session `index`.
    int32_t startMinutsOfIndex(int32_t index) const;
    int32_t getMiddleTimeOfIndex(int32_t index) const;
    std::string getStringMiddleTimeOfIndex(int32_t index) const;
    // "HH:mm" of the open (`isBegain`) or the close; "--" outside the table.
    std::string getStrTimeWithIndex(int32_t index, bool isBegain) const;
    // The half-hour marks strictly inside the session; none outside the table.
    std::optional<std::vector<std::string>> getString30MinutesTimeOfIndex(int32_t index) const;
    // The session a time is counted to: a break counts to the session before it, a time before the first open
    // or after the last close to the last session; -1 for an empty table.
    int32_t indexOfTime(int32_t time) const;
    // Minutes from the open of that session to `time`, at most the session's length.
    int32_t getTotalMinutsToBegainTime(int32_t time) const;
    // HHmmss of session minute `minute`; 0 off the axis.
    int32_t convertTotalMinutsToTime(int32_t minute) const;

    // A time of day on the axis: a time after midnight that falls in no session but in a session of the night
    // that carries its hours past 24 (its close included) is read as that later hour (01:30:00 as 25:30:00).
    int32_t axisTimeOfTime(int32_t time) const;

    // Minutes since midnight of an HHmmss time (seconds dropped), and back with zero seconds.
    static int32_t minutesOfTime(int32_t time) { return (time % 10000) / 100 + (time / 10000) * 60; }
    static int32_t timeOfMinutes(int32_t minutes) { return (minutes / 60) * 10000 + (minutes % 60) * 100; }
    // "HH:mm" of an HHmmss time, hours folded at 24; "--" for a value that is no time.
    static std::string textOfTime(int32_t time);

private:
    struct Place {
        int32_t index;
        bool inBreak;
    };
    Place locate(int32_t time) const;
    bool inTable(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(m_tsArr.size()); }

    SessionList m_tsArr;
    int32_t m_totalMinuts = 0;
};

}  // namespace kq
