#pragma once

#include <QTabBar>

#include <optional>

class QPainter;

namespace kq {

// A tab strip that keeps its picture in the pixmap cache, one for each size, content and state drawn. A
// strip moved or resized with its panel looks as before, yet QTabBar lays out and draws every tab again.
// Kept only for a plain strip (no base line, scroll buttons or tab being dragged) that fills itself with an
// opaque colour, so the picture holds every pixel of it, while no pointer or focus is on it (the style draws
// hover and focus); otherwise QTabBar draws it.
class CachedTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the picture depends on, or nothing when it is drawn in place.
    std::optional<QString> pictureKey() const;
    void drawTabs(QPainter& painter) const;
};

}  // namespace kq
