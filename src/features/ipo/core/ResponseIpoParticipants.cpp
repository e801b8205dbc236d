#include "features/ipo/core/ResponseIpoParticipants.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

void ResponseManagerInfo::reinit() {
    Response::reinit();
    m_data.reset();
}

void ResponseManagerInfo::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    m_data = IpoJsonFields::list<ManagerinfoModel>(dic, kKeyData);
}

void ResponseInvestorInfo::reinit() {
    Response::reinit();
    m_data.reset();
}

void ResponseInvestorInfo::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    m_data = IpoJsonFields::list<InvestorinfoModel>(dic, kKeyData);
}

void ResponseIpoDataText::reinit() {
    Response::reinit();
    m_text.reset();
}

void ResponseIpoDataText::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    const auto* data = IpoJsonFields::find(dic, kKeyData);
    if (!data) return;
    const auto* value = IpoJsonFields::find(*data, m_key);
    m_text = value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace kq
