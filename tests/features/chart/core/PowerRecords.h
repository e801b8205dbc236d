#pragma once

// Ex-rights records for the chart tests: a mainland record (bonus, rights and their price, dividend per ten
// shares) and a Hong Kong one (kind and its three figures), each on one date.
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <cstdint>
#include <memory>

namespace kq::test {

inline std::shared_ptr<VQPowerDataClass> record(int32_t date, float give = 0, float pei = 0, float peiPrice = 0,
                                                float profit = 0) {
    auto r = std::make_shared<VQPowerDataClass>();
    r->m_time = date;
    r->m_fGive = give;
    r->m_fPei = pei;
    r->m_fPeiPrice = peiPrice;
    r->m_fProfit = profit;
    return r;
}

inline std::shared_ptr<THongKongPowerClass> hkRecord(int64_t date, uint16_t sign, float p1, float p2 = 0,
                                                     float p3 = 0) {
    auto r = std::make_shared<THongKongPowerClass>();
    r->todt = date;
    r->fmdt = date;
    r->sign = sign;
    r->parm1 = p1;
    r->parm2 = p2;
    r->parm3 = p3;
    return r;
}

}  // namespace kq::test
