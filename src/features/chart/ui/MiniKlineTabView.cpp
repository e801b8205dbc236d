/*
 * Builds the tabs and zoom buttons into one array whose index is the tag, and funnels their clicks
 * through buttonClicked. That method first settles which tab is checked and then calls the owner's
 * action, whereas the setters change the look without calling it. The tabs have fixed places from
 * the left, while the zoom buttons depend on the width and so are placed again on every resize.
 */
#include "features/chart/ui/MiniKlineTabView.h"

#include "features/chart/ui/KQChartGlyphButton.h"
#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QPainter>

namespace kq {

namespace {

constexpr std::array<const char*, 5> kTitles = {"分时", "日K", "周K", "月K", "年K"};
constexpr int kMonthTag = 3;
constexpr uint64_t kTabBarEnglish = 3;

// A period tab: rounded, its background and title by its selected state.
class TabButton : public QAbstractButton {
public:
    TabButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        setCheckable(true);
        // Qt refuses to uncheck the checked button of an exclusive set, which would defeat
        // setButtonSelected(false, tag).
        setAutoExclusive(false);
        setFocusPolicy(Qt::NoFocus);
        setFont(Fonts::labelFontOfSize(12));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        // Colours are looked up at each paint, so a theme change shows with the next repaint.
        painter.setBrush(ThemeColors::colorWithName(isChecked() ? "kline-toolbarselected" : "g-background1"));
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
        painter.setPen(isChecked() ? QColor(Qt::white) : ThemeColors::colorWithName("g-appColor"));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

MiniKlineTabView::MiniKlineTabView(const AppSetting& setting, QWidget* parent)
    : QWidget(parent), m_setting(setting) {
    for (int tag = 0; tag < 5; ++tag) {
        m_buttons[static_cast<size_t>(tag)] =
            new TabButton(localizedText(kTitles[static_cast<size_t>(tag)]), this);
    }
    using Glyph = KQChartGlyphButton::Glyph;
    m_buttons[6] = new KQChartGlyphButton(Glyph::Plus, Glyph::Plus, 6, this);
    m_buttons[5] = new KQChartGlyphButton(Glyph::Minus, Glyph::Minus, 5, this);
    for (int tag = 0; tag < 7; ++tag) {
        QAbstractButton* button = m_buttons[static_cast<size_t>(tag)];
        // The bar decides the selection itself before it reports.
        connect(button, &QAbstractButton::clicked, this, [this, tag, button] {
            if (tag < 5) {
                // Qt has already toggled the tab when clicked arrives. Toggling it back restores
                // the state before the click and leaves the choice to buttonClicked.
                button->setChecked(!button->isChecked());
            }
            buttonClicked(tag);
        });
    }
    setFixedHeight(kHeight);
    layoutButtons();
}

QAbstractButton* MiniKlineTabView::button(int tag) const {
    return tag >= 0 && tag < 7 ? m_buttons[static_cast<size_t>(tag)] : nullptr;
}

void MiniKlineTabView::setDefaultTab(int tag) {
    setButtonSelected(true, tag);
}

// Touches this one tab and leaves the others as they are, so moving a selection takes a second
// call for the old tab. Zoom tags are ignored.
void MiniKlineTabView::setButtonSelected(bool selected, int tag) {
    if (tag >= 0 && tag < 5) {
        m_buttons[static_cast<size_t>(tag)]->setChecked(selected);
    }
}

bool MiniKlineTabView::isSelected(int tag) const {
    return tag >= 0 && tag < 5 && m_buttons[static_cast<size_t>(tag)]->isChecked();
}

void MiniKlineTabView::buttonClicked(int tag) {
    if (tag >= 0 && tag < 5) {
        for (int other = 0; other < 5; ++other) {
            m_buttons[static_cast<size_t>(other)]->setChecked(other == tag);
        }
    }
    // Runs after the tabs are settled, so isSelected already answers for the new tab inside the
    // action. Zoom tags arrive here with the selection unchanged.
    if (m_action) {
        m_action(tag);
    }
}

void MiniKlineTabView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), ThemeColors::colorWithName("g-background1"));
}

void MiniKlineTabView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutButtons();
}

// With equal tabs the left edges are 4, 54, 104, 154 and 204; the wider month tab moves the last
// to 210. At a bar width of 300 zoom in stands at 282 and zoom out at 264.
void MiniKlineTabView::layoutButtons() {
    int x = kGap;
    for (int tag = 0; tag < 5; ++tag) {
        const int width =
            tag == kMonthTag && m_setting.lang() == kTabBarEnglish ? kEnglishMonthWidth : kTabWidth;
        m_buttons[static_cast<size_t>(tag)]->setGeometry(x, (kHeight - kTabHeight) / 2, width, kTabHeight);
        x += width + kGap;
    }
    const int zoomInX = width() - 6 - kZoomSide;
    m_buttons[6]->setGeometry(zoomInX, 4, kZoomSide, kZoomSide);
    m_buttons[5]->setGeometry(zoomInX - 6 - kZoomSide, 4, kZoomSide, kZoomSide);
}

}  // namespace kq
