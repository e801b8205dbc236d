#include "ui/LocalizedText.h"

#include "platform/Bundle.h"

namespace kq {

QString localizedText(std::string_view key) {
    return QString::fromStdString(LocalizedString(key));
}

}  // namespace kq
