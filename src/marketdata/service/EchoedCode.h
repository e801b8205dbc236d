#pragma once

#include <string>

namespace kq {

class VEZBaseResponse;

// The security a reply or push names, by which the service routes it to those that asked for that security;
// "" for one that names none (an exchange-wide answer, a page of several securities), routed by its kind
// alone.
std::string echoedCodeOf(const VEZBaseResponse& message);

}  // namespace kq
