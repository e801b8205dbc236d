#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// The rankings' row values are display texts. A server that sends a finite number instead gets its JSON
// text; anything else (null, a flag, an object, a number out of range) reads as the empty text, which the
// tables show as "--".
std::string rankingFieldText(const nlohmann::json& value);

// The leading decimal number of a ranking text ("-512.3万" → -512.3), which decides its rise or fall
// colour; 0 where there is none or it is not finite.
double rankingLeadingNumber(std::string_view text);

}  // namespace kq
