#pragma once

#include <chrono>
#include <functional>

#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq::devconsole {

// One pending request of the test client: the reply frame goes to `completion`, a link error or the
// service's time-out sweep to `errorHandle`. The time-out counts from the moment the delegate was made.
class VEZServerDelegate {
public:
    using Clock = std::chrono::steady_clock;
    using Completion = std::function<void(ByteView frame)>;
    using ErrorHandle = std::function<void(const Error& error)>;
    static constexpr double kDefaultTimeout = 3.0;
    // A delegate with this time-out is never timed out.
    static constexpr double kNoTimeout = -1;

    VEZServerDelegate() : m_startDate(Clock::now()) {}
    virtual ~VEZServerDelegate() = default;

    // One reply frame, head included.
    virtual void receive(ByteView frame);
    void linkLost(const Error& error);

    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    void setErrorHandle(ErrorHandle handle) { m_errorHandle = std::move(handle); }
    double timeout() const { return m_timeout; }
    void setTimeout(double seconds) { m_timeout = seconds; }
    Clock::time_point startDate() const { return m_startDate; }
    void setStartDate(Clock::time_point date) { m_startDate = date; }

    // Whether the sweep at `now` finds the delegate timed out.
    bool hasTimedOut(Clock::time_point now) const;

protected:
    const Completion& completion() const { return m_completion; }

private:
    Completion m_completion;
    ErrorHandle m_errorHandle;
    double m_timeout = kDefaultTimeout;
    Clock::time_point m_startDate;
};

}  // namespace kq::devconsole
