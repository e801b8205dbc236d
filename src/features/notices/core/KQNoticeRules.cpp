/*
 * Stateless rules that build the address of the broker-notification request, pick from fetched
 * lists the notices to show on a given day, and decode a binary push and match it to the user. The
 * list functions copy accepted entries in their incoming order and take the current day from the
 * caller. For a push, readPush comes first and pushReachesUser then tests the fields it returned.
 */
#include "features/notices/core/KQNoticeRules.h"

#include <algorithm>
#include <cctype>

namespace kq {

namespace {

std::string upperCased(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
    // above 0x7F become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A NUL-padded text field; the field ends at its first NUL.
std::string textField(const std::vector<uint8_t>& frame, size_t offset, size_t length) {
    std::string text(frame.begin() + static_cast<std::ptrdiff_t>(offset),
                     frame.begin() + static_cast<std::ptrdiff_t>(offset + length));
    if (const size_t end = text.find('\0'); end != std::string::npos) {
        text.resize(end);
    }
    return text;
}

// Little-endian: bytes 4 and 5 holding 0x02 and 0x01 give 0x0102, or 258. The frame must have at
// least six bytes, which readPush checks before calling.
int16_t frameType(const std::vector<uint8_t>& frame) {
    return static_cast<int16_t>(static_cast<uint16_t>(frame[4]) | (static_cast<uint16_t>(frame[5]) << 8));
}

}  // namespace

std::string KQNoticeRules::brokerNotificationsAddress(const std::string& host, const std::string& org,
                                                      const std::string& lang) {
    std::string query(kBrokerNotificationsQuery);
    // Each find takes the leftmost placeholder still there, so the organisation has to go in
    // before the language.
    query.replace(query.find("%@"), 2, lowerCased(org));
    query.replace(query.find("%@"), 2, lang);
    return "https://" + host + std::string(kBrokerNotificationsPath) + "?" + query;
}

int64_t KQNoticeRules::dayOfDateTime(std::string_view text) {
    // yyyy-MM-dd: four digits, a dash, two digits, a dash, two digits.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') {
        return 0;
    }
    std::string digits;
    for (const size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            return 0;
        }
        digits += text[at];
    }
    // After the day only a space may follow: "2024-03-05 10:00:00" gives 20240305, while
    // "2024-03-05T10:00:00" gives 0.
    if (text.size() > 10 && text[10] != ' ') {
        return 0;
    }
    return std::stoll(digits);
}

std::vector<BrokerNotification> KQNoticeRules::brokerNotificationsToShow(
    const std::vector<BrokerNotification>& data, const std::string& org, int64_t today) {
    std::vector<BrokerNotification> shown;
    const std::string wantedOrg = upperCased(org);
    for (const BrokerNotification& item : data) {
        if (lowerCased(item.device).find("mac") == std::string::npos ||
            upperCased(item.brokerOrg) != wantedOrg) {
            break;
        }
        const int64_t start = dayOfDateTime(item.validateDateStart);
        const int64_t end = dayOfDateTime(item.validateDateEnd);
        // Integers of this form compare in calendar order. The time of day is already dropped, so
        // a notice ending at "2024-03-05 08:00:00" still shows for the rest of that day.
        if (!item.state || start == 0 || end == 0 || today < start || today > end || item.content.empty()) {
            continue;
        }
        shown.push_back(item);
    }
    return shown;
}

std::vector<KQRecentOnline> KQNoticeRules::recentOnlineToShow(const std::vector<KQRecentOnline>& entries,
                                                              int64_t today) {
    std::vector<KQRecentOnline> shown;
    for (const KQRecentOnline& entry : entries) {
        if (entry.isCurrentOn(today)) {
            shown.push_back(entry);
        }
    }
    return shown;
}

std::vector<KQPublicNotice> KQNoticeRules::publicNoticesToShow(const std::vector<KQPublicNotice>& entries,
                                                               int64_t today) {
    std::vector<KQPublicNotice> shown;
    for (const KQPublicNotice& entry : entries) {
        if (!entry.isCurrentOn(today)) {
            continue;
        }
        if (entry.noticeid().empty() || entry.title().empty()) {
            break;
        }
        shown.push_back(entry);
    }
    return shown;
}

std::optional<KQNoticeRules::Push> KQNoticeRules::readPush(const std::vector<uint8_t>& frame) {
    // 86 bytes reach the end of the organisation field (70 + 16), so this test keeps the reads of
    // the type, device and organisation inside the frame. The id needs the longer check below.
    if (frame.size() < kNewNoticeLength) {
        return std::nullopt;
    }
    const int16_t type = frameType(frame);
    if (type != kTypeNewNotice && type != kTypeBrokerNotice) {
        return std::nullopt;
    }
    if (type == kTypeBrokerNotice && frame.size() < kBrokerNoticeLength) {
        return std::nullopt;
    }
    Push push;
    push.device = textField(frame, kDeviceOffset, kDeviceLength);
    push.orgs = textField(frame, kOrgOffset, kOrgLength);
    if (type == kTypeBrokerNotice) {
        push.noticeId = textField(frame, kNoticeIdOffset, kNoticeIdLength);
    }
    return push;
}

bool KQNoticeRules::pushReachesUser(const Push& push, const std::string& userOrg) {
    // An empty organisation is refused first, because find locates an empty string in any text and
    // the push would match everybody.
    return !userOrg.empty() && upperCased(push.device).find(kDevice) != std::string::npos &&
           upperCased(push.orgs).find(upperCased(userOrg)) != std::string::npos;
}

}  // namespace kq
