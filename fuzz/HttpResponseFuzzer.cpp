// An HTTP API reply body: parsed as the request manager parses it (nesting bounded before the parser runs,
// library exceptions caught at the edge), then read by the reply base and by the server-domain reply.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "http/Response.h"
#include "http/ResponseServersDomain.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(HttpResponse) {
    const auto parsed = fuzz::jsonOf(data, size);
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
