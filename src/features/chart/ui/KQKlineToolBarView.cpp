/*
 * Lays four toggle buttons over the top of the chart and reports each click to one handler. A
 * click and a call by tag both run buttonAction, which flips the button, settles the red dot's
 * preference and the tool tip, and then calls the handler, so the owner sees the new state.
 * layoutSubViews places the buttons and cuts the widget's mask to fit them; paintEvent fills the
 * right-hand part of that mask.
 */
#include "features/chart/ui/KQKlineToolBarView.h"

#include "features/chart/ui/KQChartGlyphButton.h"
#include "foundation/AppUserPreference.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace kq {

namespace {

constexpr std::string_view kUsed = "YES";

bool multiViewUsed() {
    const auto preference = AppUserPreference::defaultPreference();
    // Without a preference object this answers no, so the dot shows and a use cannot be
    // remembered.
    return preference && preference->multiView() == std::string(kUsed);
}

}  // namespace

KQKlineToolBarView::KQKlineToolBarView(QWidget* parent) : QWidget(parent) {
    using Glyph = KQChartGlyphButton::Glyph;
    m_left = new KQChartGlyphButton(Glyph::LeftPane, Glyph::LeftPane, kLeftTag, this);
    m_right = new KQChartGlyphButton(Glyph::RightPane, Glyph::RightPane, kRightTag, this);
    m_zoom = new KQChartGlyphButton(Glyph::FullScreen, Glyph::ExitFullScreen, kZoomTag, this);
    m_multi = new KQChartGlyphButton(Glyph::MultiChart, Glyph::SingleChart, kMultiTag, this);
    for (KQChartGlyphButton* button : {m_left, m_right, m_zoom, m_multi}) {
        button->setCheckable(true);
        button->resize(kSide, kSide);
        // The bar toggles the button itself, so a click and sendActionToButtonWithTag do the same.
        button->setAutoExclusive(false);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            button->setChecked(!button->isChecked());  // undo Qt's own toggle: buttonAction toggles
            buttonAction(button);
        });
        setButtonToolTips(button);
    }
    m_multi->hide();
    if (!multiViewUsed()) {
        m_multi->setShowRed(true);
    }
    setFixedHeight(kHeight);
}

KQChartGlyphButton* KQKlineToolBarView::buttonWithTag(int tag) const {
    for (KQChartGlyphButton* button : {m_left, m_right, m_zoom, m_multi}) {
        if (button->tag() == tag) {
            return button;
        }
    }
    return nullptr;
}

void KQKlineToolBarView::setButtonToolTips(KQChartGlyphButton* button) {
    switch (button->tag()) {
    case kLeftTag:
        button->setToolTip(localizedText("显示或隐藏左侧栏"));
        break;
    case kRightTag:
        button->setToolTip(localizedText("显示或隐藏右侧栏"));
        break;
    case kZoomTag:
        button->setToolTip(localizedText("全屏或退出全屏"));
        break;
    case kMultiTag:
        button->setToolTip(localizedText(button->isChecked() ? "单图" : "多图"));
        break;
    default:
        break;
    }
}

void KQKlineToolBarView::buttonAction(KQChartGlyphButton* button) {
    button->setChecked(!button->isChecked());
    // Asked again on each press: after the first saved use the answer is yes and the branch is
    // skipped.
    if (button->tag() == kMultiTag && !multiViewUsed()) {
        m_multi->setShowRed(false);
        if (const auto preference = AppUserPreference::defaultPreference()) {
            preference->setMultiView(std::string(kUsed));
            preference->save();
        }
    }
    // Of the four tips only the multi-chart one depends on the checked state, so it alone is
    // refreshed.
    setButtonToolTips(m_multi);
    if (m_action) {
        m_action(button);
    }
}

void KQKlineToolBarView::sendActionToButtonWithTag(int tag) {
    if (KQChartGlyphButton* button = buttonWithTag(tag)) {
        buttonAction(button);
    }
}

void KQKlineToolBarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void KQKlineToolBarView::layoutSubViews() {
    // The three right-hand positions build on one another, so their order matters. With a width of
    // 400 and a height of 26 the buttons sit at y = 4 and at x = 376, 352 and 328, from the
    // right-pane button leftward.
    const int y = (height() - kSide) / 2;
    m_left->move(kMargin, y);
    m_right->move(width() - kMargin - kSide, y);
    m_zoom->move(m_right->x() - kMargin - kSide, y);
    m_multi->move(m_zoom->x() - kMargin - kSide, y);
    // Only the buttons and the mask take the pointer: the period tabs beneath stay clickable.
    QRegion region(m_left->geometry());
    // At a width of 400 this block runs from x = 346 to the right edge, 54 wide, and takes in the
    // gaps around the two buttons; paintEvent fills from the same left edge, so the two must
    // change together.
    region += QRect(m_zoom->x() - kMargin, 0, width() - (m_zoom->x() - kMargin), height());
    region += m_multi->geometry();
    setMask(region);
}

void KQKlineToolBarView::paintEvent(QPaintEvent*) {
    // The mask under the full-screen and right-pane buttons; the period bar's line beneath stays visible.
    QPainter painter(this);
    const int left = m_zoom->x() - kMargin;
    painter.fillRect(QRect(left, 0, width() - left, height() - 1),
                     ThemeColors::colorWithName("g-background1"));
}

}  // namespace kq
