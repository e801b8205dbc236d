#pragma once

#include <QAbstractButton>

namespace kq {

// The small square buttons of the chart bars, drawn from their glyph in the theme's text colour so that they
// follow the skin: zoom minus and plus, the pane buttons, full screen and the single/multi-chart switch. A
// checkable button shows its selected glyph while checked; the red dot marks a button not used yet.
class KQChartGlyphButton : public QAbstractButton {
public:
    enum class Glyph {
        Minus,
        Plus,
        LeftPane,
        RightPane,
        FullScreen,
        ExitFullScreen,
        MultiChart,
        SingleChart
    };

    KQChartGlyphButton(Glyph normal, Glyph selected, int tag, QWidget* parent = nullptr);

    int tag() const { return m_tag; }
    bool showRed() const { return m_showRed; }
    void setShowRed(bool show) {
        m_showRed = show;
        update();
    }
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph m_normal;
    Glyph m_selected;
    int m_tag;
    bool m_showRed = false;
};

}  // namespace kq
