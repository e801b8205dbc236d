#pragma once

#include "peers/HttpApiPeer.h"

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The HTTP API's envelope every desk answers in: {"result":…,"msg":"…","data":…}.
inline peers::HttpTestServer::Reply apiAnswer(int result, std::string_view msg, nlohmann::json data) {
    return peers::HttpApiPeer::json(
        nlohmann::json{{"result", result}, {"msg", std::string(msg)}, {"data", std::move(data)}}.dump());
}

}  // namespace kq::localmarket
