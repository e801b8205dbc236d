#pragma once

#include <QString>

#include <string_view>

namespace kq {

// The text for `key` in the preferred language's default string table, as Qt text: what a screen puts on a
// label, a button or a tip. The key itself when no table has it.
QString localizedText(std::string_view key);

}  // namespace kq
