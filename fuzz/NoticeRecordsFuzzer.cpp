// The records of the market-data link's control frames that the shell reads: the kick-off record, which the
// data manager hands on as the logout notification's "info" (cut or zero-filled to its 380 bytes), and the
// new-notice and broker-notice pushes, handed on whole. The input is one such frame; it is also read as the
// record the way a notification may carry it (text, an array of byte values) and, when it is JSON, as the
// notification's user info itself.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/core/KickOffMessage.h"
#include "features/notices/core/KQNoticeRules.h"
#include "foundation/AppSetting.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace kq;

namespace {

void readKickOff(const nlohmann::json& userInfo) {
    if (const auto type = KickOffMessage::terminalType(userInfo)) {
        KQ_FUZZ_CHECK(type->size() <= KickOffMessage::kTerminalTypeSize);
        KQ_FUZZ_CHECK(type->find('\0') == std::string::npos);
    }
    KQ_FUZZ_CHECK(!KickOffMessage::message(userInfo, AppSetting::kLangSimplifiedChinese).empty());
}

void readNotice(const std::vector<uint8_t>& frame) {
    const auto push = KQNoticeRules::readPush(frame);
    if (!push) {
        return;
    }
    KQ_FUZZ_CHECK(frame.size() >= KQNoticeRules::kNewNoticeLength);
    KQ_FUZZ_CHECK(push->device.size() <= KQNoticeRules::kDeviceLength);
    KQ_FUZZ_CHECK(push->orgs.size() <= KQNoticeRules::kOrgLength);
    KQ_FUZZ_CHECK(push->noticeId.size() <= KQNoticeRules::kNoticeIdLength);
    KQNoticeRules::pushReachesUser(*push, "KTH");
    KQNoticeRules::pushReachesUser(*push, std::string());
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(NoticeRecords) {
    const std::vector<uint8_t> frame(data, data + size);
    readNotice(frame);

    std::vector<uint8_t> record(KickOffMessage::kRecordSize, 0);
    std::copy_n(frame.begin(), std::min(frame.size(), record.size()), record.begin());
    readKickOff({{KickOffMessage::kInfoKey, nlohmann::json::binary(record)}});
    readKickOff({{KickOffMessage::kInfoKey, nlohmann::json::binary(frame)}});
    readKickOff({{KickOffMessage::kInfoKey, std::string(frame.begin(), frame.end())}});
    readKickOff({{KickOffMessage::kInfoKey, nlohmann::json(frame)}});
    if (const auto userInfo = fuzz::jsonOf(data, size)) {
        readKickOff(*userInfo);
    }
    return 0;
}
