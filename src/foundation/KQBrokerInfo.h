#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// One broker the public edition supports, as the application configuration lists it.
class KQBrokerInfo {
public:
    KQBrokerInfo() = default;
    // Fills the fields from the entries of the same names; other entries and a non-object are ignored.
    explicit KQBrokerInfo(const nlohmann::json& dic);

    // Organisation code.
    const std::string& org() const { return m_org; }
    void setOrg(std::string value) { m_org = std::move(value); }
    // The broker's central-entity code.
    const std::string& centerCode() const { return m_centerCode; }
    void setCenterCode(std::string value) { m_centerCode = std::move(value); }
    const std::string& cn_name() const { return m_cn_name; }
    void setCn_name(std::string value) { m_cn_name = std::move(value); }
    const std::string& cht_name() const { return m_cht_name; }
    void setCht_name(std::string value) { m_cht_name = std::move(value); }
    const std::string& logoUrl() const { return m_logoUrl; }
    void setLogoUrl(std::string value) { m_logoUrl = std::move(value); }

private:
    std::string m_org;
    std::string m_centerCode;
    std::string m_cn_name;
    std::string m_cht_name;
    std::string m_logoUrl;
};

}  // namespace kq
