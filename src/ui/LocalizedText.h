#pragma once

#include <QLocale>
#include <QString>

#include <string_view>

namespace kq {

// The text for `key` in the preferred language's default string table, as Qt text: what a screen puts on a
// label, a button or a tip. The key itself when no table has it.
QString localizedText(std::string_view key);

// The locale of the interface language (not the machine's): month and weekday names, as on calendars.
QLocale interfaceLocale();

}  // namespace kq
