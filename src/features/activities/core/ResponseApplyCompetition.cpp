/*
 * Reads the match account from a sign-up reply, on top of the base reply's own fields.
 */
#include "features/activities/core/ResponseApplyCompetition.h"

#include "features/activities/core/PriceInMatch.h"

namespace kq {

void ResponseApplyCompetition::reinit() {
    Response::reinit();
    m_username.reset();
    m_password.reset();
}

void ResponseApplyCompetition::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    // Assigning an absent result also clears an old value, so no separate reset is needed.
    m_username = PriceInMatch::optionalText(dic, "username");
    m_password = PriceInMatch::optionalText(dic, "password");
}

}  // namespace kq
