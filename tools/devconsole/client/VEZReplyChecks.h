#pragma once

#include <memory>

#include "devconsole/client/VEZService.h"

namespace kq::devconsole {

// How the request operations read a reply frame and judge the reply they read.
template <class Reply>
VEZService::Parse parserOf() {
    return [](ByteView frame) -> std::shared_ptr<VEZBaseResponse> { return Reply::objectWithData(frame); };
}

template <class Reply>
VEZService::Decide stateIsZero() {
    return [](const VEZBaseResponse& reply) { return static_cast<const Reply&>(reply).responseState() == 0; };
}

template <class Reply>
VEZService::Decide stateIsAboveZero() {
    return [](const VEZBaseResponse& reply) { return static_cast<const Reply&>(reply).responseState() > 0; };
}

template <class Reply>
VEZService::Decide stateIsNotNegative() {
    return [](const VEZBaseResponse& reply) { return static_cast<const Reply&>(reply).responseState() >= 0; };
}

}  // namespace kq::devconsole
