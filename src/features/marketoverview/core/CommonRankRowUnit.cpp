#include "features/marketoverview/core/CommonRankRowUnit.h"

#include <fmt/format.h>

namespace kq {

CommonRankRowUnit CommonRankRowUnit::initWithDic(const nlohmann::json& dic) {
    CommonRankRowUnit row;
    row.readRowKeys(dic);
    auto& f = row.m_f;
    f.m_code = HeadPageJson::text(dic, "code");
    f.m_xj = HeadPageJson::numberOrText(dic, "xj");
    f.m_type = HeadPageJson::text(dic, "type");
    f.m_zdf = HeadPageJson::numberOrText(dic, "zdf");
    f.m_flag = HeadPageJson::text(dic, "flag");
    f.m_ldName = HeadPageJson::text(dic, "ld_name");
    f.m_ze = HeadPageJson::text(dic, "ze");
    std::string pt = HeadPageJson::text(dic, "pt");
    f.m_pt = pt.empty() ? std::string(kDefaultPt) : std::move(pt);
    f.m_ldzdf = HeadPageJson::numberOrText(dic, "ld_zdf");
    return row;
}

void CommonRankRowUnit::setXJ(float price, std::string code, float zdf, std::string stockType) {
    m_f.m_xj = fmt::format("{:.5f}", static_cast<double>(price));
    m_f.m_code = std::move(code);
    // The percentage is formed in single precision, as the quote model holds it.
    const float percent = zdf * 100.0f;
    m_f.m_zdf = fmt::format("{:.5f}", static_cast<double>(percent));
    m_f.m_type = std::move(stockType);
    m_f.m_pt = std::string(kDefaultPt);
}

CommonRankRowUnit::KeyMap CommonRankRowUnit::replacedKeyFromPropertyName() {
    return {{"m_flag", "flag"}, {"m_xj", "xj"},     {"m_zdf", "zdf"}, {"m_code", "code"},
            {"m_name", "name"}, {"m_type", "type"}, {"m_pt", "pt"},   {"m_ldzdf", "ld_zdf"}};
}

}  // namespace kq
