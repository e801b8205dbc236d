#pragma once

#include <memory>
#include <string>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Base of the replies kept only for their names, `Reply` being the reply itself. No wire format: it parses
// nothing.
template <class Reply>
class PlaceholderResponse : public VEZBaseResponse {
public:
    // Always null.
    static std::shared_ptr<Reply> objectWithData(ByteView) { return nullptr; }

    std::string description() const { return {}; }
};

}  // namespace kq
