#pragma once

#include <string>
#include <string_view>

namespace kq {

// The activity site's free real-time quote application page, with the user id and the account name as
// query values. Both are percent-encoded: an account name may hold "&", "=", "#" or non-ASCII letters, which
// would otherwise change the query.
struct FreeQuotePage {
    static constexpr std::string_view kPath = "/GameActivity/PhoneVerify.aspx";
    static constexpr std::string_view kTitleKey = "7天免费实时行情申请";

    // `base`: the site's address without a trailing path ("https://host:port"); a trailing "/" is dropped.
    static std::string url(std::string_view base, std::string_view userId, std::string_view accountName);
    static std::string percentEncoded(std::string_view value);
};

}  // namespace kq
