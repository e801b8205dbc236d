#pragma once

#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace kq {

// Whether a page reply answers a request: it echoes the request's head, and for a list of codes it holds
// only codes asked for. A page reply names no one security, so every subscriber of its kind hears it, and two
// lists may ask for as many rows of the same kind at once: a reply is never taken for its shape alone.
inline bool isReplyTo(const VEZQueryPageSnapShotRequest& request, const VEZQueryPageSnapShotResponse& reply) {
    if (!request.isEqualToHead(reply.getHead())) {
        return false;
    }
    const auto& asked = request.itemCodes();
    return asked.empty() ||
           std::all_of(reply.itemCodes().begin(), reply.itemCodes().end(), [&](const auto& code) {
               return std::find(asked.begin(), asked.end(), code) != asked.end();
           });
}

// Hands `response` to `take` when it is a page reply of `type`: what a list does with the replies it hears.
template <class Take>
void takePageReply(const std::shared_ptr<const VEZBaseResponse>& response, int16_t type, Take&& take) {
    if (!response || response->type() != type) {
        return;
    }
    if (const auto reply = std::dynamic_pointer_cast<const VEZQueryPageSnapShotResponse>(response)) {
        take(*reply);
    }
}

}  // namespace kq
