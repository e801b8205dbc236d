#pragma once

#include "localmarket/IpoDesk.h"
#include "peers/HttpTestServer.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The news and notices of the IPO desk's Hong Kong listings ("NewNoticeList", posted with "code" and
// "num"): articles of type "news" and notices with their attachment on the server's own PDF page, view
// counts as numbers, as text and as "abc", a notice without an attachment and one whose attachment is a
// "file:" address, in English for a request that asks for it. Any other code gets the stock-news desk's list.
class IpoNewsDesk {
public:
    static constexpr std::string_view kNewNoticePath = "/kthapp/F10Service/NewNoticeList";
    static constexpr size_t kItemCount = 8;
    static constexpr size_t kBadViewsIndex = 2;
    static constexpr size_t kFileAttachmentIndex = 5;
    static constexpr size_t kNoAttachmentIndex = 7;
    static constexpr std::string_view kFileAttachment = "file:///etc/passwd";

    explicit IpoNewsDesk(const IpoDesk& listings) : m_listings(listings) {}
    void addRoutes(peers::HttpTestServer& server) const;

    peers::HttpTestServer::Reply newNoticeList(const peers::HttpTestServer::Request& request) const;
    // The list of a listing; `host` the authority the attachments point at.
    static nlohmann::json listingItems(const IpoDesk::Listing& listing, const std::string& host,
                                       bool english);

private:
    const IpoDesk& m_listings;
};

}  // namespace kq::localmarket
