#pragma once

#include <memory>
#include <string>

#include "LoopbackClient.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"

namespace kq::test {

// One file exchange with the terminal's request and reply classes over a loopback client: the reply once the
// exchange is over (a head that sends nothing, or the end frame), null when the server fell silent. `check`
// is the reply's content check, as the terminal's downloader sets it.
inline std::shared_ptr<VEZFileWithTimeResponse> fetchFile(
    LoopbackClient& client, const std::string& name, std::shared_ptr<VEZFileWithTimeRequest>* sent = nullptr,
    VEZFileWithTimeResponse::ContentCheck check = {}) {
    auto request = std::make_shared<VEZFileWithTimeRequest>(name);
    if (sent) *sent = request;
    auto response = std::make_shared<VEZFileWithTimeResponse>();
    response->setContentCheck(std::move(check));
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
