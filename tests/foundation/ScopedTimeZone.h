#pragma once

#include "foundation/DateWithFormat.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kq::test {

// Runs the date utilities in a named zone: sets TZ for the process and drops the cached formatters, and puts
// both back afterwards, so that expectations do not depend on the machine's zone.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
        DateWithFormat::resetFormatters();
    }
    ~ScopedTimeZone() {
        if (m_old) {
            ::setenv("TZ", m_old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        DateWithFormat::resetFormatters();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};

}  // namespace kq::test
