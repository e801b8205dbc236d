#pragma once

#include <memory>
#include <string_view>

#include "platform/Bytes.h"

namespace kq {

class VEZBaseResponse;

// A reply class as the type tables name it: its name, how to make an empty one (replies that span
// several frames start empty and take their frames through appendData()) and how to build one from one
// whole frame. A reply class T offers `static constexpr std::string_view kClassName` and
// `static std::shared_ptr<T> objectWithData(ByteView)`.
struct VEZResponseClass {
    std::string_view name;
    std::shared_ptr<VEZBaseResponse> (*create)() = nullptr;
    std::shared_ptr<VEZBaseResponse> (*objectWithData)(ByteView frame) = nullptr;

    template <class T>
    static VEZResponseClass of() {
        return {T::kClassName, []() -> std::shared_ptr<VEZBaseResponse> { return std::make_shared<T>(); },
                [](ByteView frame) -> std::shared_ptr<VEZBaseResponse> { return T::objectWithData(frame); }};
    }

    friend bool operator==(const VEZResponseClass& a, const VEZResponseClass& b) { return a.name == b.name; }
};

}  // namespace kq
