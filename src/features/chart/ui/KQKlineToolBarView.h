#pragma once

#include <QWidget>

#include <functional>

namespace kq {

class KQChartGlyphButton;

// The thin strip across the top of the stock screen's chart: the left-pane button at its left end; the
// single/multi-chart switch (hidden until the host shows it), full screen and the right-pane button at its
// right end. Each click toggles the button, then goes to the owner. The multi-chart button wears a red dot
// until the user has used it once, remembered in the user's preferences ("multiView").
class KQKlineToolBarView : public QWidget {
public:
    static constexpr int kHeight = 26;
    static constexpr int kLeftTag = 100;
    static constexpr int kRightTag = 101;
    static constexpr int kZoomTag = 102;
    static constexpr int kMultiTag = 103;
    static constexpr int kSide = 18;
    static constexpr int kMargin = 6;

    explicit KQKlineToolBarView(QWidget* parent = nullptr);

    // The owner's click handler; a later call replaces it.
    void addTarget(std::function<void(KQChartGlyphButton*)> action) { m_action = std::move(action); }
    void buttonAction(KQChartGlyphButton* button);
    // As if the user clicked the button with `tag`.
    void sendActionToButtonWithTag(int tag);
    KQChartGlyphButton* buttonWithTag(int tag) const;
    KQChartGlyphButton* hiddenLeftButton() const { return m_left; }
    KQChartGlyphButton* hiddenRightButton() const { return m_right; }
    KQChartGlyphButton* zoomButton() const { return m_zoom; }
    KQChartGlyphButton* mutipButton() const { return m_multi; }
    // The tool tip a button shows by its tag and state; buttons of other tags are left alone.
    void setButtonToolTips(KQChartGlyphButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutSubViews();

    KQChartGlyphButton* m_left;
    KQChartGlyphButton* m_right;
    KQChartGlyphButton* m_zoom;
    KQChartGlyphButton* m_multi;
    std::function<void(KQChartGlyphButton*)> m_action;
};

}  // namespace kq
