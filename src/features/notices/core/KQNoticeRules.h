#pragma once

#include "features/notices/core/ResponseBrokerNotifications.h"
#include "foundation/KQPublicNotice.h"
#include "foundation/KQRecentOnline.h"
#include "marketdata/messages/quote/ControlFrameTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// Which of the operator's and the brokers' notices reach the notice bar, and whether a notice push of the
// market-data link is meant for this user. Days are integers yyyymmdd. No state, no screens: the shell asks
// these rules and shows what they answer.
class KQNoticeRules {
public:
    static constexpr std::string_view kBrokerNotificationsPath = "/News/Notice/brokerNotifications";
    static constexpr std::string_view kBrokerNotificationsQuery = "device=MAC&org=org_%@_mob&lang=%@";
    static constexpr std::string_view kDevice = "MAC";
    static constexpr int16_t kTypeNewNotice = ControlFrameTypes::kNotice;
    static constexpr int16_t kTypeBrokerNotice = ControlFrameTypes::kBrokerNotice;
    // Header (6), device list (64), organisation codes (16) and, in a broker-notice push, the notice id (24).
    static constexpr size_t kDeviceOffset = 6;
    static constexpr size_t kDeviceLength = 64;
    static constexpr size_t kOrgOffset = 70;
    static constexpr size_t kOrgLength = 16;
    static constexpr size_t kNoticeIdOffset = 86;
    static constexpr size_t kNoticeIdLength = 24;
    static constexpr size_t kNewNoticeLength = 86;
    static constexpr size_t kBrokerNoticeLength = 110;
    // A push reaches the user after a random delay below this many whole seconds, so that not every
    // terminal asks the server at the same moment.
    static constexpr int kPushDelaySpread = 120;

    // "https://<host>/News/Notice/brokerNotifications?device=MAC&org=org_<org, lower case>_mob&lang=<lang>",
    // `lang` the interface's language as the API names it ("chs", "cht" or "en"): the server writes the
    // notices in it.
    static std::string brokerNotificationsAddress(const std::string& host, const std::string& org,
                                                  const std::string& lang = "chs");
    // "yyyy-MM-dd HH:mm:ss" (or any text beginning with the day) as yyyymmdd; 0 when it does not convert.
    static int64_t dayOfDateTime(std::string_view text);

    // The list walked in order: an item not for this device or not for `org` ends the walk; an item that is
    // inactive, out of its days (both ends included), undated or without content is skipped.
    static std::vector<BrokerNotification> brokerNotificationsToShow(
        const std::vector<BrokerNotification>& data, const std::string& org, int64_t today);
    // Launched brokers in their date window (the expiry day excluded).
    static std::vector<KQRecentOnline> recentOnlineToShow(const std::vector<KQRecentOnline>& entries,
                                                          int64_t today);
    // Public notices in their date window; one in its window without an id or a title ends the walk.
    static std::vector<KQPublicNotice> publicNoticesToShow(const std::vector<KQPublicNotice>& entries,
                                                           int64_t today);

    // A notice push as the market-data link hands it over, whole.
    struct Push {
        std::string device;
        std::string orgs;
        std::string noticeId;
    };
    // Nothing when the frame is too short for its type, or the type is neither push.
    static std::optional<Push> readPush(const std::vector<uint8_t>& frame);
    // The device list names "MAC" and the organisation field names `userOrg` (both in upper case).
    static bool pushReachesUser(const Push& push, const std::string& userOrg);
};

}  // namespace kq
