#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// A broker's IPO settings from its trade configuration.
class JQWIPOInfo {
public:
    JQWIPOInfo() = default;
    // Fills the fields from the members of the same names; other members and wrong types are ignored.
    explicit JQWIPOInfo(const nlohmann::json& dic);

    // The IPO tab of the order lists is shown.
    bool show() const { return m_show; }
    void setShow(bool value) { m_show = value; }
    const std::string& IPO_disclaimer_URL() const { return m_IPO_disclaimer_URL; }
    void setIPO_disclaimer_URL(std::string value) { m_IPO_disclaimer_URL = std::move(value); }
    const std::string& IPO_user_confirmation_URL() const { return m_IPO_user_confirmation_URL; }
    void setIPO_user_confirmation_URL(std::string value) { m_IPO_user_confirmation_URL = std::move(value); }
    // 0: the common apply form; anything else: the broker's own.
    int16_t IPOApplyViewType() const { return m_IPOApplyViewType; }
    void setIPOApplyViewType(int16_t value) { m_IPOApplyViewType = value; }

private:
    bool m_show = false;
    std::string m_IPO_disclaimer_URL;
    std::string m_IPO_user_confirmation_URL;
    int16_t m_IPOApplyViewType = 0;
};

}  // namespace kq
