#pragma once

namespace kq {

// Path prefix of every call of the HTTP API.
inline constexpr const char* kHttpApiPathPrefix = "/kthapp/";

}  // namespace kq
