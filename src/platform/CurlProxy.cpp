/*
 * Chooses a proxy and a list of direct hosts from the environment by the scheme of the address,
 * and sets both on the handle.
 */
#include "platform/CurlProxy.h"

#include "platform/Environment.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string>

namespace kq {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower() is undefined for negative values other than
    // EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string uppered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::optional<std::string> firstSet(std::initializer_list<std::string> names) {
    for (const std::string& name : names) {
        if (auto value = Environment::variable(name)) return value;
    }
    return std::nullopt;
}

}  // namespace

void applyEnvironmentProxy(CURL* handle, std::string_view url) {
    // libcurl takes an address without a scheme as HTTP.
    const auto schemeEnd = url.find("://");
    const std::string scheme =
        schemeEnd == std::string_view::npos ? "http" : lowered(url.substr(0, schemeEnd));
    const std::string variable = scheme + "_proxy";
    auto proxy = scheme == "http" ? Environment::variable(variable) : firstSet({variable, uppered(variable)});
    if (!proxy) proxy = firstSet({"all_proxy", "ALL_PROXY"});
    const std::string noProxy = firstSet({"no_proxy", "NO_PROXY"}).value_or(std::string());
    // libcurl copies string options, so the temporary may end with this statement.
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.value_or(std::string()).c_str());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, noProxy.c_str());
}

}  // namespace kq
