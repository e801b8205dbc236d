/*
 * Reads the uploaded picture's address from the top level of the reply, replacing whatever an
 * earlier fill left.
 */
#include "features/account/core/ResponseUploadUserHeadImg.h"

#include "features/account/core/AccountText.h"

namespace kq {

void ResponseUploadUserHeadImg::reinit() {
    Response::reinit();
    m_url.clear();
}

void ResponseUploadUserHeadImg::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_url = accountReplyText(dic, "url").value_or(std::string());
}

}  // namespace kq
