#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// A broker launched lately, announced to public-edition users while its date window is open.
class KQRecentOnline {
public:
    KQRecentOnline() = default;
    // Fills the fields from the entries of the same names; other entries and a non-object are ignored.
    explicit KQRecentOnline(const nlohmann::json& dic);

    const std::string& org() const { return m_org; }
    void setOrg(std::string value) { m_org = std::move(value); }
    // The announcement; when empty the shell words its own from the broker's name.
    const std::string& adver() const { return m_adver; }
    void setAdver(std::string value) { m_adver = std::move(value); }
    // yyyymmdd as text.
    const std::string& publicDate() const { return m_publicDate; }
    void setPublicDate(std::string value) { m_publicDate = std::move(value); }
    const std::string& expireDate() const { return m_expireDate; }
    void setExpireDate(std::string value) { m_expireDate = std::move(value); }

    // `today` (yyyymmdd) lies in [publicDate, expireDate), the dates compared as integers.
    bool isCurrentOn(int64_t today) const;

private:
    std::string m_org;
    std::string m_adver;
    std::string m_publicDate;
    std::string m_expireDate;
};

}  // namespace kq
