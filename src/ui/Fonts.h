#pragma once

#include <QFont>

namespace kq {

// The fonts the screens name by role and size. Sizes are in points as the screens' geometry is: one point is
// one logical pixel, so a 13-point font sits in a 13-point-high layout slot whatever the screen's DPI.
//
// The family is the application font's (the desktop's, or the one tests pin with QApplication::setFont()).
class Fonts {
public:
    static QFont systemFontOfSize(double size);
    static QFont boldSystemFontOfSize(double size);
    // The label font: the system font at label sizes.
    static QFont labelFontOfSize(double size);
    // A font of `size` points in the family of `font`, its other properties kept.
    static QFont withSize(QFont font, double size);
    // The size `font` was given, in points; -1 when it cannot be told.
    static double sizeOfFont(const QFont& font);
};

}  // namespace kq
