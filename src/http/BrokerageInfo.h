#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// One brokerage of the operator's directory, as the server sends it. Texts are absent when the entry lacks
// their key; a null or empty value reads as the empty text.
class BrokerageInfo {
public:
    using Text = std::optional<std::string>;

    BrokerageInfo() = default;
    explicit BrokerageInfo(const nlohmann::json& dic);
    static std::shared_ptr<BrokerageInfo> initWithDic(const nlohmann::json& dic);

    Text m_cn;  // the name in Chinese
    Text m_ci;
    Text m_cc;  // the decimal text of the entry's integer value
    Text m_mp;
    Text m_ct;
    int32_t m_iu = 0;
    Text m_tel;
    Text m_ul;
    Text m_sv;
    Text m_cd;
    Text m_ri;
    Text m_bd;
    Text m_bp;
    Text m_pn;
    Text m_bo;  // the organisation code
    Text m_hl;
    Text m_tag;
    Text m_ip;
    Text m_ceref;  // the CE number
};

}  // namespace kq
