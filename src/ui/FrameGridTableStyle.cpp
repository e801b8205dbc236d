/*
 * Answers the table grid-line hint with a theme colour and passes other hints to the proxied
 * style.
 */
#include "ui/FrameGridTableStyle.h"

#include "ui/ThemeColors.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace kq {

namespace {

class FrameGridStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_Table_GridLineColor) {
            return static_cast<int>(ThemeColors::colorWithName("kline-frameboard").rgba());
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

QStyle* frameGridTableStyle() {
    static QPointer<FrameGridStyle> style;
    if (!style) {
        style = new FrameGridStyle();
        // The application owns the style; the QPointer turns null once it is deleted, so a later
        // call cannot return a dangling pointer.
        style->setParent(qApp);
    }
    return style;
}

}  // namespace kq
