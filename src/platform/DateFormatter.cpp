/*
 * Turns moments into text and back through ICU, and does calendar arithmetic in one time zone. The
 * settings and the ICU objects made from them live in Impl, behind one mutex that the setters,
 * getters and conversions take first. rebuild() makes the format from pattern, locale, zone and
 * leniency; later changes are applied to the live format, except a new locale, which rebuilds it.
 * Moments enter ICU as milliseconds in a double and come back through a range check.
 */
#include "platform/DateFormatter.h"

#include <cmath>
#include <mutex>
#include <optional>

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "platform/Log.h"

namespace kq {

namespace {

// The legacy "EST" id is a fixed UTC-5; our users mean the New York market clock, which keeps summer time.
constexpr std::string_view kEasternAlias = "EST";
constexpr std::string_view kEasternZone = "America/New_York";

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

UDate toUDate(DateFormatter::TimePoint moment) {
    return std::chrono::duration<double, std::milli>(moment.time_since_epoch()).count();
}

// ICU reads years far beyond what the clock's 64-bit count holds (a server's "date" of 2147483647 is year
// 214748): converting such a moment to an integer count overflows, so it is checked first and refused.
std::optional<DateFormatter::TimePoint> fromUDate(UDate date) {
    using Duration = DateFormatter::TimePoint::duration;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    // Kept a little inside the limits: the doubles next to them round beyond.
    constexpr double kLimit = 0.99;
    // With a nanosecond clock the 64-bit count spans about 292 years either side of 1970, so the
    // limits land near 289 years.
    const double lowest = std::chrono::duration_cast<Milliseconds>(Duration::min()).count() * kLimit;
    const double highest = std::chrono::duration_cast<Milliseconds>(Duration::max()).count() * kLimit;
    // NaN compares false with both limits, so only the isfinite() test stops it.
    if (!std::isfinite(date) || date < lowest || date > highest) {
        return std::nullopt;
    }
    return DateFormatter::TimePoint(std::chrono::duration_cast<Duration>(Milliseconds(date)));
}

std::unique_ptr<icu::TimeZone> makeZone(std::string_view id, Error* error) {
    if (id.empty()) {
        // Detected afresh rather than ICU's cached default, so a changed TZ is seen by new formatters.
        return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
    }
    const std::string_view resolved = id == kEasternAlias ? kEasternZone : id;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toUnicode(resolved)));
    icu::UnicodeString got;
    // ICU answers an id it does not know with a placeholder zone that behaves like GMT, not with
    // null. Without comparing the id, a misspelt name would silently format in GMT.
    if (!zone || zone->getID(got) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) {
        setError(error, "DateFormatter", 1, "unknown time zone \"" + std::string(id) + "\"");
        return nullptr;
    }
    return zone;
}

}  // namespace

struct DateFormatter::Impl {
    mutable std::mutex mutex;
    // All guarded by mutex.
    std::string pattern;
    std::string localeId;
    bool lenient = false;
    std::unique_ptr<icu::TimeZone> zone;
    // Null when ICU refused the pattern or locale; format() then gives empty text and parse()
    // nothing.
    std::unique_ptr<icu::SimpleDateFormat> format;

    // Needs `zone` to be set, and the mutex held once other threads can see the object. On failure
    // the old format is dropped rather than kept.
    void rebuild() {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale(localeId.c_str());
        auto made = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), locale, status);
        if (U_FAILURE(status)) {
            KQ_LOG_WARN("date format \"{}\" for locale {} failed: {}", pattern, localeId,
                        u_errorName(status));
            format.reset();
            return;
        }
        // The locale's own calendar may not be Gregorian (th_TH, for one); our dates always are.
        auto calendar = std::make_unique<icu::GregorianCalendar>(*zone, locale, status);
        if (U_SUCCESS(status)) {
            // The format takes ownership of the calendar. Zone and leniency are stored in the
            // calendar, so both are set after it is adopted; set earlier, they would be lost with
            // the replaced one.
            made->adoptCalendar(calendar.release());
        }
        made->setTimeZone(*zone);
        made->setLenient(lenient);
        format = std::move(made);
    }

    // A separate calendar per call, so that changing its fields leaves the format's own calendar
    // alone. Call with the mutex held, since it reads `zone`.
    std::unique_ptr<icu::Calendar> calendarAt(TimePoint moment) const {
        UErrorCode status = U_ZERO_ERROR;
        auto calendar = std::make_unique<icu::GregorianCalendar>(*zone, status);
        calendar->setTime(toUDate(moment), status);
        return calendar;
    }
};

DateFormatter::DateFormatter(std::string_view pattern, std::string_view timeZoneId, std::string_view localeId)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->pattern = std::string(pattern);
    m_impl->localeId = std::string(localeId);
    Error error;
    m_impl->zone = makeZone(timeZoneId, &error);
    if (!m_impl->zone) {
        KQ_LOG_WARN("{}; using the local zone", error.description);
        // rebuild() dereferences the zone, so the local one must stand in before it runs.
        m_impl->zone = makeZone({}, nullptr);
    }
    m_impl->rebuild();
}

// Defaulted here because unique_ptr needs the complete Impl to delete it. A move hands over the
// pointer, mutex included, and leaves the source without an Impl: assign to it or destroy it, but
// call nothing else.
DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

void DateFormatter::setPattern(std::string_view pattern) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->pattern = std::string(pattern);
    if (m_impl->format) {
        m_impl->format->applyPattern(toUnicode(pattern));
    }
}

std::string DateFormatter::pattern() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->pattern;
}

bool DateFormatter::setTimeZone(std::string_view timeZoneId, Error* error) {
    auto zone = makeZone(timeZoneId, error);
    if (!zone) {
        return false;
    }
    std::lock_guard lock(m_impl->mutex);
    m_impl->zone = std::move(zone);
    if (m_impl->format) {
        m_impl->format->setTimeZone(*m_impl->zone);
    }
    return true;
}

std::string DateFormatter::timeZoneId() const {
    std::lock_guard lock(m_impl->mutex);
    icu::UnicodeString id;
    return toUtf8(m_impl->zone->getID(id));
}

void DateFormatter::setLocale(std::string_view localeId) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->localeId = std::string(localeId);
    // Month names and other symbols are loaded from the locale when the format is constructed, so
    // a new locale needs a new format.
    m_impl->rebuild();
}

std::string DateFormatter::localeId() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->localeId;
}

void DateFormatter::setLenient(bool lenient) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->lenient = lenient;
    if (m_impl->format) {
        m_impl->format->setLenient(lenient);
    }
}

bool DateFormatter::isLenient() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->lenient;
}

std::string DateFormatter::format(TimePoint moment) const {
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->format) {
        return {};
    }
    icu::UnicodeString out;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    m_impl->format->format(toUDate(moment), out, position, status);
    return U_SUCCESS(status) ? toUtf8(out) : std::string();
}

std::optional<DateFormatter::TimePoint> DateFormatter::parse(std::string_view text) const {
    const icu::UnicodeString unicode = toUnicode(text);
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->format || unicode.isEmpty()) {
        return std::nullopt;
    }
    // This overload of parse reports failure through the position, not a status. With "yyyyMMdd",
    // "20240131x" stops at index 8 of 9 and is refused below.
    icu::ParsePosition position(0);
    const UDate date = m_impl->format->parse(unicode, position);
    // ICU stops at the end of the pattern and accepts what it read; we want the whole text to match.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) {
        return std::nullopt;
    }
    return fromUDate(date);
}

int DateFormatter::utcOffsetSeconds(TimePoint moment) const {
    std::lock_guard lock(m_impl->mutex);
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // `false` says the moment is in UTC, not local time. Both offsets are in milliseconds: New
    // York in July gives -18000000 + 3600000, so -14400 seconds.
    m_impl->zone->getOffset(toUDate(moment), false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

DateFormatter::TimePoint DateFormatter::startOfDay(TimePoint moment) const {
    std::lock_guard lock(m_impl->mutex);
    auto calendar = m_impl->calendarAt(moment);
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    // set() only records the fields; the moment is worked out here. On failure, or outside the
    // clock's range, the input moment comes back unchanged.
    const UDate date = calendar->getTime(status);
    return U_SUCCESS(status) ? fromUDate(date).value_or(moment) : moment;
}

DateFormatter::TimePoint DateFormatter::addingDays(TimePoint moment, int days) const {
    std::lock_guard lock(m_impl->mutex);
    auto calendar = m_impl->calendarAt(moment);
    UErrorCode status = U_ZERO_ERROR;
    // Adding to the date field keeps the wall clock. From noon on 9 March 2024 in New York, the
    // next noon is 23 hours away; adding 86400 seconds would land on 13:00.
    calendar->add(UCAL_DATE, days, status);
    const UDate date = calendar->getTime(status);
    return U_SUCCESS(status) ? fromUDate(date).value_or(moment) : moment;
}

int DateFormatter::weekday(TimePoint moment) const {
    std::lock_guard lock(m_impl->mutex);
    auto calendar = m_impl->calendarAt(moment);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t day = calendar->get(UCAL_DAY_OF_WEEK, status);
    // ICU numbers the days from 1, so 0 can only mean failure.
    return U_SUCCESS(status) ? day : 0;
}

std::string DateFormatter::localTimeZoneId() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    return toUtf8(zone->getID(id));
}

}  // namespace kq
