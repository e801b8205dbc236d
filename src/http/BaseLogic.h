#pragma once

namespace kq {

// Marks the feature logic classes: stateless holders of class operations that build a request, call
// RequestManager on a background queue, wrap the reply and report on the main queue.
class BaseLogic {
protected:
    BaseLogic() = default;
};

}  // namespace kq
