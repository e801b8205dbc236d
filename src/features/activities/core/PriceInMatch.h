#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// One prize of a match; a field is absent when its member is missing or null.
class PriceInMatch {
public:
    static std::shared_ptr<PriceInMatch> initWithDic(const nlohmann::json& dic);

    const std::optional<std::string>& prizeno() const { return m_prizeno; }
    void setPrizeno(std::optional<std::string> v) { m_prizeno = std::move(v); }
    const std::optional<std::string>& remark() const { return m_remark; }
    void setRemark(std::optional<std::string> v) { m_remark = std::move(v); }
    const std::optional<std::string>& desc() const { return m_desc; }
    void setDesc(std::optional<std::string> v) { m_desc = std::move(v); }

    // The member `key` of `dic` as text (numbers as their decimal text); absent when missing or null.
    static std::optional<std::string> optionalText(const nlohmann::json& dic, const char* key);

private:
    std::optional<std::string> m_prizeno;
    std::optional<std::string> m_remark;
    std::optional<std::string> m_desc;
};

}  // namespace kq
