#pragma once

#include <curl/curl.h>

#include <string_view>

namespace kq {

// Gives `handle` the proxy the environment named when the program started, for an address of `url`'s scheme,
// by libcurl's own rules: "http_proxy" only in lower case for plain HTTP (a web server's CGI sets HTTP_PROXY
// from a request's header), "<scheme>_proxy" or its capitals for others, else "all_proxy" or "ALL_PROXY";
// hosts in "no_proxy" or "NO_PROXY" go direct. Both options are set even when empty: left to itself libcurl
// reads the variables with getenv at every transfer, which races with any write of the environment.
void applyEnvironmentProxy(CURL* handle, std::string_view url);

}  // namespace kq
