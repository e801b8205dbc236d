#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// A notice the operator shows to public-edition users while its date window is open.
class KQPublicNotice {
public:
    KQPublicNotice() = default;
    // Fills the fields from the entries of the same names; other entries and a non-object are ignored.
    explicit KQPublicNotice(const nlohmann::json& dic);

    const std::string& noticeid() const { return m_noticeid; }
    void setNoticeid(std::string value) { m_noticeid = std::move(value); }
    // The notice line.
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    // Shown in a notice window; when empty, `url` is opened instead.
    const std::string& content() const { return m_content; }
    void setContent(std::string value) { m_content = std::move(value); }
    // `url` goes to the system browser rather than the in-application web window.
    bool outsideAppOpen() const { return m_outsideAppOpen; }
    void setOutsideAppOpen(bool value) { m_outsideAppOpen = value; }
    const std::string& url() const { return m_url; }
    void setUrl(std::string value) { m_url = std::move(value); }
    // yyyymmdd as text.
    const std::string& publicDate() const { return m_publicDate; }
    void setPublicDate(std::string value) { m_publicDate = std::move(value); }
    const std::string& expireDate() const { return m_expireDate; }
    void setExpireDate(std::string value) { m_expireDate = std::move(value); }

    // `today` (yyyymmdd) lies in [publicDate, expireDate), the dates compared as integers.
    bool isCurrentOn(int64_t today) const;

private:
    std::string m_noticeid;
    std::string m_title;
    std::string m_content;
    bool m_outsideAppOpen = false;
    std::string m_url;
    std::string m_publicDate;
    std::string m_expireDate;
};

}  // namespace kq
