#pragma once

#include "platform/DateFormatter.h"

#include <memory>
#include <string_view>

namespace kq {

// The date formatters of the date and string utilities: one per pattern and locale, in the market clock's zone
// (China time, whatever the machine's zone) with the Gregorian calendar.
//
// Formatters are kept per thread and never handed to another, so a conversion cannot see a pattern or locale
// that a conversion on another thread just set; each pattern is still built only once per thread, which
// keeps the chart axes and tick lists cheap.
class DateWithFormat {
public:
    // The formatter for `pattern` in `localeId` (default: the fixed en_US_POSIX, so no user setting changes
    // digits or names). It stays valid while the caller holds it, even if the thread's formatters are
    // dropped meanwhile.
    static std::shared_ptr<const DateFormatter> sharedManager(
        std::string_view pattern, std::string_view localeId = DateFormatter::kFixedLocale);

    // Drops every thread's formatters at its next use.
    static void resetFormatters();
};

}  // namespace kq
