#include "features/login/core/ResponseLogin.h"

namespace kq {

void ResponseLogin::reinit() {
    Response::reinit();
    m_fields = {};
}

void ResponseLogin::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_fields = {};
    if (result() != kResultSuccess || !dic.is_object()) {
        return;
    }
    const auto data = dic.find(kKeyData);
    if (data != dic.end()) {
        m_fields = LoginReplyFields::fromData(*data);
    }
}

void ResponseAnonymousLogin::reinit() {
    Response::reinit();
    m_session.reset();
}

void ResponseAnonymousLogin::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_session.reset();
    if (!dic.is_object()) {
        return;
    }
    const auto data = dic.find(kKeyData);
    if (data != dic.end() && data->is_object()) {
        m_session = LoginReplyFields::textAt(*data, "session");
    }
}

}  // namespace kq
