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
// A strip too narrow for its tabs scrolls them with its arrows and draws only the tabs it shows whole: one
// cut by its start or by the arrows at its end is left out, so no arrow lies over a tab's text and no text is
// cut.
class CachedTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

    // The tab lies whole inside the strip, short of its scroll arrows while they show.
    bool showsTabWhole(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The scroll arrows show.
    bool scrolls() const;
    // Where the tabs end: the left edge of the scroll arrows while they show.
    int tabsEnd() const;
    // Everything the picture depends on, or nothing when it is drawn in place.
    std::optional<QString> pictureKey() const;
    void drawTabs(QPainter& painter, bool wholeOnly) const;
};

}  // namespace kq
