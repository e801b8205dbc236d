#pragma once

#include "features/ipo/core/IpoListColumns.h"

#include <QColor>

#include <cstdint>

namespace kq {

// How the IPO tables paint what their cells say: the theme colour of a tone and the layer's alignment.
struct IpoTableTones {
    static QColor color(IpoListColumns::Tone tone);
    static int64_t layerAlignment(IpoListColumns::Align align);
    static Qt::Alignment headerAlignment(IpoListColumns::Align align);
    static bool englishInterface();
};

}  // namespace kq
