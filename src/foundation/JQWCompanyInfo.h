#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// A broker's contact details from its trade configuration: service telephone, e-mail and web address, and
// the ready-made lines of its contact panel per interface language.
class JQWCompanyInfo {
public:
    JQWCompanyInfo() = default;
    // Fills the fields from the members of the same names; other members and wrong types are ignored.
    explicit JQWCompanyInfo(const nlohmann::json& dic);

    const std::string& phone() const { return m_phone; }
    void setPhone(std::string value) { m_phone = std::move(value); }
    const std::string& email() const { return m_email; }
    void setEmail(std::string value) { m_email = std::move(value); }
    const std::string& url() const { return m_url; }
    void setUrl(std::string value) { m_url = std::move(value); }
    // Simplified Chinese, traditional Chinese and English lines, label and value alternating.
    const std::vector<std::string>& extra() const { return m_extra; }
    void setExtra(std::vector<std::string> value) { m_extra = std::move(value); }
    const std::vector<std::string>& extra_cht() const { return m_extra_cht; }
    void setExtra_cht(std::vector<std::string> value) { m_extra_cht = std::move(value); }
    const std::vector<std::string>& extra_en() const { return m_extra_en; }
    void setExtra_en(std::vector<std::string> value) { m_extra_en = std::move(value); }

private:
    std::string m_phone;
    std::string m_email;
    std::string m_url;
    std::vector<std::string> m_extra;
    std::vector<std::string> m_extra_cht;
    std::vector<std::string> m_extra_en;
};

}  // namespace kq
