#include "features/marketoverview/core/ResponseMarketStatus.h"

namespace kq {

void ResponseMarketStatus::reinit() {
    Response::reinit();
    m_f = Fields();
}

void ResponseMarketStatus::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_f = Fields();
    const auto* data = HeadPageJson::member(dic, kKeyData);
    if (!data || !HeadPageJson::isNonEmptyObject(*data)) return;
    m_f.m_time = HeadPageJson::text(*data, "time");
    const auto* states = HeadPageJson::member(*data, "mkt_sta");
    if (!states || !HeadPageJson::isNonEmptyObject(*states)) return;
    m_f.m_A = HeadPageJson::text(*states, "A");
    m_f.m_B = HeadPageJson::text(*states, "B");
    m_f.m_C = HeadPageJson::text(*states, "C");
    m_f.m_E = HeadPageJson::text(*states, "E");
    m_f.m_N = HeadPageJson::text(*states, "N");
    m_f.m_EQ = HeadPageJson::text(*states, "EQ");
    m_f.m_hkDelay = HeadPageJson::text(*states, "hkdelay");
}

}  // namespace kq
