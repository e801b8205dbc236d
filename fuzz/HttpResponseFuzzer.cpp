// An HTTP API reply body: parsed by the request manager (nesting bounded before the parser runs, library
// exceptions caught at the edge, only an object or an array taken), then read by the reply base and by the
// server-domain reply; the same bytes as a link the server-domain reply checks against the configured hosts.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "http/RequestManager.h"
#include "http/Response.h"
#include "http/ResponseServersDomain.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(HttpResponse) {
    // Whether a link in a reply leads to one of the configured hosts.
    (void)ResponseServersDomain::isOnConfiguredHost(
        std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto parsed = RequestManager::replyJson(Bytes(data, data + size), &error);
    // The manager takes a document only as an object or an array, and says why it took none.
    KQ_FUZZ_CHECK(parsed ? parsed->is_object() || parsed->is_array() : !error.empty());
    if (!parsed) {
        return 0;
    }
    const nlohmann::json& dic = *parsed;
    const auto base = Response::objectWithDic<Response>(dic);
    KQ_FUZZ_CHECK(base != nullptr);
    Response::objectWithDic<ResponseServersDomain>(dic);
    if (dic.is_object()) {
        for (const auto& [key, value] : dic.items()) {
            Response::intValue(value);
            Response::stringValue(value);
        }
    }
    return 0;
}
