#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "LoopbackClient.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"

namespace kq::test {

// One file exchange with the terminal's request and reply classes over a loopback client: the reply once the
// exchange is over (a head that sends nothing, or the end frame), null when the server fell silent. `check`
// and `listedSize` are the reply's content check and the size a listing gives, as the terminal's downloader
// sets them.
inline std::shared_ptr<VEZFileWithTimeResponse> fetchFile(
    LoopbackClient& client, const std::string& name, std::shared_ptr<VEZFileWithTimeRequest>* sent = nullptr,
    VEZFileWithTimeResponse::ContentCheck check = {}, std::optional<int64_t> listedSize = {}) {
    auto request = std::make_shared<VEZFileWithTimeRequest>(name);
    request->setListedSize(listedSize);
    if (sent) *sent = request;
    auto response = std::make_shared<VEZFileWithTimeResponse>();
    response->setContentCheck(std::move(check));
    response->setListedSize(request->listedSize());
    if (!client.send(request->toData())) return nullptr;
    while (true) {
        const auto frame = client.take([](const Bytes& f) {
            const int16_t type = LoopbackClient::typeOf(f);
            return type >= VEZFileWithTimeResponse::kTypeHead && type <= VEZFileWithTimeResponse::kTypeEnd;
        });
        if (!frame) return nullptr;
        const bool goesOn = response->appendData(*frame);
        const int16_t type = LoopbackClient::typeOf(*frame);
        if (type == VEZFileWithTimeResponse::kTypeEnd ||
            (type == VEZFileWithTimeResponse::kTypeHead && !goesOn)) {
            return response;
        }
    }
}

}  // namespace kq::test
