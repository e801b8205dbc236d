#pragma once

#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// Broker search, type 19012. Its record belongs to the history, broker and money-flow messages; until they
// read it, the reply carries its type only.
class VEZQueryBrokerSearchResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryBrokerSearchResponse";

    static std::shared_ptr<VEZQueryBrokerSearchResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZQueryBrokerSearchResponse>(frame);
    }
};

}  // namespace kq
