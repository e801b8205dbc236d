/*
 * Holds timers in a map by id and runs the due ones inside advance, on the caller's thread, so a
 * test decides when each fires. One-shot and repeating calls share add; a period of 0 marks a call
 * that runs once.
 */
#pragma once

#include "features/stockdetail/core/DetailCardScheduler.h"

#include <functional>
#include <map>

namespace kq::test {

// A detail card's timers on a clock the test moves: calls run when the clock passes them, in time order.
class ManualCardScheduler : public DetailCardScheduler {
public:
    Id after(double seconds, std::function<void()> fn) override { return add(seconds, 0, std::move(fn)); }
    Id every(double seconds, std::function<void()> fn) override {
        return add(seconds, seconds, std::move(fn));
    }
    void cancel(Id id) override { m_calls.erase(id); }
    double now() const override { return m_now; }
    void advance(double seconds) {
        const double until = m_now + seconds;
        while (true) {
            auto next = m_calls.end();
            for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
                // The 1e-9 lets a call due after 15 s run on steps of 14.9 and 0.1 despite
                // rounding. Of calls due together the lowest id runs first, since the comparison
                // is strict.
                if (it->second.due <= until + 1e-9 &&
                    (next == m_calls.end() || it->second.due < next->second.due)) {
                    next = it;
                }
            }
            if (next == m_calls.end()) {
                break;
            }
            m_now = next->second.due;
            auto fn = next->second.fn;
            // Rescheduling or erasing comes before the copied fn runs, so a callback may cancel
            // itself or add calls; the next pass searches the map afresh.
            if (next->second.period > 0) {
                next->second.due += next->second.period;
            } else {
                m_calls.erase(next);
            }
            fn();
        }
        m_now = until;
    }
    size_t pending() const { return m_calls.size(); }

private:
    struct Call {
        double due;
        double period;
        std::function<void()> fn;
    };
    Id add(double seconds, double period, std::function<void()> fn) {
        m_calls[++m_next] = {m_now + seconds, period, std::move(fn)};
        return m_next;
    }
    double m_now = 1000;
    Id m_next = 0;
    std::map<Id, Call> m_calls;
};

}  // namespace kq::test
