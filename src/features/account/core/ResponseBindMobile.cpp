/*
 * Reads the other account's id from "data" in the send-code reply.
 */
#include "features/account/core/ResponseBindMobile.h"

#include "features/account/core/AccountText.h"

namespace kq {

void ResponseBindMobile::reinit() {
    Response::reinit();
    m_outUid.reset();
}

void ResponseBindMobile::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    // Cleared before the early returns, so a reply object filled twice keeps no earlier id.
    m_outUid.reset();
    if (!dic.is_object()) return;
    const auto data = dic.find(kKeyData);
    if (data == dic.end() || !data->is_object() || data->empty()) return;
    // Non-empty "data" without an "outuid" text gives an empty string, not none.
    m_outUid = accountReplyText(*data, "outuid").value_or(std::string());
}

}  // namespace kq
