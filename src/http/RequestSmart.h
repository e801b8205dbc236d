#pragma once

#include "http/Request.h"

#include <string>
#include <string_view>

namespace kq {

// A request that also names the signed-in user ("uid"). Its GET address percent-encodes the operation's
// own keys and values completely, while the common values stay unescaped; getRequestURL(base) is the
// base's, so it carries no "uid".
class RequestSmart : public Request {
public:
    static constexpr std::string_view kKeyUid = "uid";

    // Captures `m_uid` when the user object holds one (an empty one included), else the passport id.
    RequestSmart();

    std::string postRequestURL() const override;
    std::string getRequestURL() const override;
    using Request::getRequestURL;

    const std::string& userId() const { return m_userIdValue; }
    void setUserId(std::string value) { m_userIdValue = std::move(value); }

    // Every byte of `text` other than an ASCII letter or digit as "%" and two upper-case hex digits.
    static std::string percentEncodeAll(std::string_view text);

private:
    std::string m_userIdValue;
};

}  // namespace kq
