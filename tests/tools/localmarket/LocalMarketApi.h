#pragma once

#include "localmarket/LocalMarket.h"
#include "platform/HttpClient.h"

#include <string>
#include <string_view>

namespace kq::test {

// A request to the local market's HTTPS API at `path`, trusting the market's own authority.
inline HttpClient::Request localMarketRequest(const localmarket::LocalMarket& market, std::string_view path) {
    HttpClient::Request request;
    request.url = market.apiBaseUrl() + std::string(path);
    request.caFile = market.caCertFile().string();
    request.timeoutSeconds = 10;
    return request;
}

}  // namespace kq::test
