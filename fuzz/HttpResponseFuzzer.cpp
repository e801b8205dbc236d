// An HTTP API reply body: parsed as the request manager parses it (nesting bounded before the parser runs,
// library exceptions caught at the edge), then read by the reply base and by the server-domain reply.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "http/Response.h"
#include "http/ResponseServersDomain.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace kq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
