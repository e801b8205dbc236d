/*
 * Reads the server's time and the state of each market from a reply, after clearing what an
 * earlier reply left.
 */
#include "features/marketoverview/core/ResponseMarketStatus.h"

namespace kq {

void ResponseMarketStatus::reinit() {
    Response::reinit();
    m_f = Fields();
    m_letters = Letters();
}

void ResponseMarketStatus::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_f = Fields();
    // The letter texts lie outside Fields and need a reset of their own.
    m_letters = Letters();
    const auto* data = HeadPageJson::member(dic, kKeyData);
    if (!data || !HeadPageJson::isNonEmptyObject(*data)) return;
    // Read before the states, so a reply without "mkt_sta" still gives its time.
    m_f.m_time = HeadPageJson::text(*data, "time");
    const auto* states = HeadPageJson::member(*data, "mkt_sta");
    if (!states || !HeadPageJson::isNonEmptyObject(*states)) return;
    readLetters(*states);
    m_f.m_hkDelay = HeadPageJson::text(*states, "hkdelay");
}

}  // namespace kq
