#pragma once

#include "platform/Bundle.h"

#include <QString>

#include <string_view>

namespace kq {

// A text of the status bar's screens from the default string table.
inline QString statusText(std::string_view key) {
    return QString::fromStdString(LocalizedString(key));
}

}  // namespace kq
