/*
 * Takes the captcha's address out of the reply's message text when the result is success.
 */
#include "features/account/core/ResponseGetCaptcheCode.h"

#include "features/account/core/AccountText.h"

namespace kq {

void ResponseGetCaptcheCode::reinit() {
    Response::reinit();
    m_imgUrl.reset();
}

void ResponseGetCaptcheCode::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_imgUrl.reset();
    if (result() == kResultSuccess) {
        // A success without "msg" text leaves both address and message empty, not none.
        m_imgUrl = accountReplyText(dic, "msg").value_or(std::string());
        setMsg(*m_imgUrl);
    }
}

}  // namespace kq
