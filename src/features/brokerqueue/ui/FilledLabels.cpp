#include "features/brokerqueue/ui/FilledLabels.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace kq {

namespace {

// Fills a label with its palette's window brush in the painter the label draws its text with. An
// auto-filled label would cost Qt a painter of its own for the fill on every paint, as many again as the
// labels' own, whenever a table of forty seats is drawn whole.
class FilledLabelStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override {
        // A label draws its frame first, over its whole rectangle: the fill goes under the frame and text.
        if (element == CE_ShapedFrame) {
            painter->fillRect(option->rect, option->palette.window());
            // Without a frame the fill is all: the style would work out a frame's colours for nothing.
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            if (frame && frame->frameShape == QFrame::NoFrame) return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // One for every filled label, going with the application.
    static QStyle* shared() {
        static QPointer<FilledLabelStyle> style;
        if (!style) {
            style = new FilledLabelStyle(QApplication::style()->name());
            style->setParent(qApp);
        }
        return style;
    }
};

}  // namespace

void useFilledLabelStyle(QLabel& label) {
    label.setStyle(FilledLabelStyle::shared());
}

void paintFilledLabel(QLabel* label, const QColor& text, const QColor& background) {
    // An opaque label covers what is beneath it: its new text repaints it alone. Set even when the palette
    // it inherits has the colours already.
    label->setAttribute(Qt::WA_OpaquePaintEvent, background.alpha() == 255);
    QPalette palette = label->palette();
    // A palette change repaints and re-polishes: only a real change is worth it, on every push.
    if (palette.color(QPalette::WindowText) == text && palette.color(QPalette::Window) == background) return;
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
}

}  // namespace kq
