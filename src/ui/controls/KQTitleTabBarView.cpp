/*
 * Builds a row of tab buttons inside a clipped view and scrolls by moving the strip behind that
 * clip. addItems() rebuilds every part and measures the titles; layoutSubViews() then places
 * everything from those widths and m_visibleX. Arrows and wheel both scroll through
 * scrollToXPosition(), after which the shades must be refreshed with setBlurViewState(). A click
 * and selectItemAtIndex() both end in buttonAction(), which stores the index, clears the other
 * tabs and sends the action.
 */
#include "ui/controls/KQTitleTabBarView.h"

#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSHighLightButton.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/TitleTabBarScroll.h"
#include "ui/controls/ViewTags.h"

#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace kq {

namespace {

// An image stretched over the whole view on both axes.
class StretchedImageView : public QWidget {
public:
    explicit StretchedImageView(const QImage& image) : m_image(image) {
        // The shades lie over the tabs at both edges, so mouse events must pass through to the
        // tabs beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QRectF(rect()), m_image);
    }

private:
    QImage m_image;
};

}  // namespace

KQTitleTabBarView::KQTitleTabBarView(QWidget* parent) : QWidget(parent) {}

void KQTitleTabBarView::addTarget(QObject* target, std::function<void()> action) {
    m_target = target;
    m_action = std::move(action);
}

void KQTitleTabBarView::addItems(const QStringList& items) {
    m_items = items;
    // Everything is thrown away and built again. The old parts go later: the call may come from the action
    // of one of the old tabs, still on the stack.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        // Detaching at once matters because the deletion comes later: otherwise a tag lookup could
        // still find an old tab, and the loop that shows the new children would show the old ones
        // too.
        child->setParent(nullptr);
        child->deleteLater();
    }
    m_clipView = m_documentView = m_leftView = m_rightView = nullptr;
    m_leftButton = m_rightButton = nullptr;
    addSubViews();
}

void KQTitleTabBarView::addSubViews() {
    m_clipView = adoptByParent(std::make_unique<QWidget>(), this);
    ViewHelpers::setBackgroundColor(m_clipView, ThemeColors::colorWithName(kBackgroundKey));
    // Wheel events over the clip view arrive in eventFilter().
    m_clipView->installEventFilter(this);
    m_leftButton = adoptByParent(std::make_unique<NSHighLightButton>(), this);
    m_leftButton->setNormalImage(ImageUtils::imageWithName("moveToLeft"));
    m_leftButton->setHighlightImage(ImageUtils::imageWithName("moveToLeftClick"));
    m_leftButton->addTarget([this] { leftButtonAction(); });
    m_leftButton->hide();
    m_rightButton = adoptByParent(std::make_unique<NSHighLightButton>(), this);
    m_rightButton->setNormalImage(ImageUtils::imageWithName("moveToRight"));
    m_rightButton->setHighlightImage(ImageUtils::imageWithName("moveToRightClick"));
    m_rightButton->addTarget([this] { rightButtonAction(); });
    m_rightButton->hide();
    // Created after the clip view, so that the shades are stacked above it.
    m_leftView = adoptByParent(
        std::make_unique<StretchedImageView>(ImageUtils::imageWithName("titleView_left")), this);
    m_rightView = adoptByParent(
        std::make_unique<StretchedImageView>(ImageUtils::imageWithName("titleView_right")), this);

    // As a child of the clip view the strip is cut off at its edges, and moving it to a negative x
    // scrolls it.
    m_documentView = adoptByParent(std::make_unique<QWidget>(), m_clipView);
    m_tabWidths.clear();
    m_tabHeight = 0;
    m_documentWidth = 0;
    m_visibleX = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        auto tab = buttonOfTitle(m_items[i], kTabTagBase + i);
        if (i == 0) {
            tab->setSelected(true);
        }
        const QSizeF size = TextMeasure::sizeOfFontSize(m_items[i], kTitleFontSize);
        // A title 30 wide gives a tab of 48.
        m_tabWidths.push_back(size.width() + kTabHorizontalPadding);
        // Each pass overwrites the height, so the last title sets it for all tabs.
        m_tabHeight = size.height() + kTabVerticalPadding;
        m_documentWidth += m_tabWidths.back();
        adoptByParent(std::move(tab), m_documentView);
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Qt keeps children added to an already visible parent hidden until they are shown. The
        // arrows are hidden again below, and layoutSubViews() decides about them.
        child->show();
    }
    m_leftButton->hide();
    m_rightButton->hide();
    layoutSubViews();
}

// Mirrors the horizontal sums of layoutSubViews(). With a strip of 300.4 and arrows 16 wide it
// gives 2 + 301 + 8 + (16 + 4 + 16) = 347, which leaves the clip view exactly 301.
int KQTitleTabBarView::fittingWidth() const {
    const int arrows = m_leftButton && m_rightButton
                           ? m_leftButton->image().width() + kArrowGap + m_rightButton->image().width()
                           : 0;
    return kScrollLeftInset + static_cast<int>(std::ceil(m_documentWidth)) + kScrollRightGap + arrows;
}

void KQTitleTabBarView::layoutSubViews() {
    if (!m_clipView) {
        return;
    }
    const int h = height();
    const QSize arrow = m_rightButton->image().size();
    // Placed from the right end inwards: right arrow, left arrow, then the clip view in what is
    // left. The room for the arrows is kept even while they are hidden.
    m_rightButton->setGeometry(width() - arrow.width(), (h - arrow.height()) / 2, arrow.width(),
                               arrow.height());
    const QSize leftArrow = m_leftButton->image().size();
    m_leftButton->setGeometry(m_rightButton->x() - kArrowGap - leftArrow.width(),
                              (h - leftArrow.height()) / 2, leftArrow.width(), leftArrow.height());
    const int scrollRight = m_leftButton->x() - kScrollRightGap;
    m_clipView->setGeometry(kScrollLeftInset, 0, std::max(0, scrollRight - kScrollLeftInset), h);
    m_leftView->setGeometry(0, 0, kShadeWidth, h);
    // QRect::right() is the last pixel inside, so the first 1 gives the true edge and the second
    // moves the shade one pixel past it. A clip view at 2 with width 301 has right() 302, and the
    // shade covers 284 to 303.
    m_rightView->setGeometry(m_clipView->geometry().right() + 1 + 1 - kShadeWidth, 0, kShadeWidth, h);

    // Tabs side by side without gaps, vertically centred; positions rounded from their exact sums.
    double left = 0;
    const int tabHeight = static_cast<int>(std::round(m_tabHeight));
    for (size_t i = 0; i < m_tabWidths.size(); ++i) {
        if (QWidget* tab = ViewTags::viewWithTag(m_documentView, kTabTagBase + static_cast<int64_t>(i))) {
            // Three tabs of 48.4 end at 48, 97 and 145, so they are 48, 49 and 48 wide; rounding
            // each width by itself would let the error add up.
            const int x = static_cast<int>(std::round(left));
            const int right = static_cast<int>(std::round(left + m_tabWidths[i]));
            tab->setGeometry(x, (h - tabHeight) / 2, right - x, tabHeight);
        }
        left += m_tabWidths[i];
    }
    m_documentView->setGeometry(static_cast<int>(-m_visibleX), 0,
                                static_cast<int>(std::ceil(m_documentWidth)), h);
    // The order counts: setButtonState() switches the shades together with the arrows, and
    // setBlurViewState() then sets each shade by the scroll position.
    setButtonState();
    setBlurViewState();
}

std::unique_ptr<NSSelectedButton> KQTitleTabBarView::buttonOfTitle(const QString& title, int64_t tag) {
    auto tab = std::make_unique<NSSelectedButton>();
    tab->setNormalBackgroundColor(ThemeColors::colorWithName(kBackgroundKey));
    tab->setSelectedBackgroundColor(ThemeColors::colorWithName(kSelectedTabKey));
    tab->setLineBreakMode(4);
    setButtonTitle(title, *tab);
    tab->setSelected(false);
    NSSelectedButton* raw = tab.get();
    // The button holds this action itself, so the raw pointer is not used beyond the button's
    // life.
    tab->addTarget([this, raw] { buttonAction(raw); });
    tab->setLayerCornerRadius(kTabCornerRadius);
    ViewTags::setTag(tab.get(), tag);
    return tab;
}

// Both states use one font and differ only in colour, so the single width measured in
// addSubViews() serves both.
void KQTitleTabBarView::setButtonTitle(const QString& title, NSSelectedButton& button) {
    const QFont font = Fonts::labelFontOfSize(kTitleFontSize);
    button.setNormalAttributedTitle(
        AttributedString(title, TextAttributes{font, ThemeColors::colorWithName(kTitleKey)}));
    button.setSelectedAttributedTitle(
        AttributedString(title, TextAttributes{font, QColor::fromRgbF(1, 1, 1, 1)}));
}

void KQTitleTabBarView::buttonAction(NSSelectedButton* sender) {
    sender->setSelected(true);
    const int64_t senderTag = ViewTags::tag(sender);
    // Tag 103 gives index 3. It is stored before the action runs, because the owner reads
    // selectedIndex() there.
    m_selectedIndex = senderTag - kTabTagBase;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (kTabTagBase + i == senderTag) {
            continue;
        }
        auto* tab = dynamic_cast<NSSelectedButton*>(ViewTags::viewWithTag(this, kTabTagBase + i));
        if (tab && tab->isSelected()) {
            tab->setSelected(false);
        }
    }
    if (m_target && m_action) {
        // Kept last: the action may call addItems(), which replaces all the tabs.
        m_action();
    }
}

void KQTitleTabBarView::selectItemAtIndex(int64_t index) {
    if (index < 0 || index >= m_items.size()) {
        return;
    }
    // setItems() changes the titles without building tabs, so an index in range may still have no
    // tab.
    if (auto* tab = dynamic_cast<NSSelectedButton*>(ViewTags::viewWithTag(this, kTabTagBase + index))) {
        buttonAction(tab);
    }
}

// Neither limits x nor updates the shades; callers do both.
void KQTitleTabBarView::scrollToXPosition(float x) {
    m_visibleX = x;
    if (m_documentView) {
        m_documentView->move(static_cast<int>(std::round(-m_visibleX)), 0);
    }
}

void KQTitleTabBarView::rightButtonAction() {
    if (!m_clipView) {
        return;
    }
    // Without a target the strip stays where it is.
    if (const auto target =
            TitleTabBarScroll::rightArrowTarget(m_visibleX, m_clipView->width(), m_documentWidth)) {
        scrollToXPosition(static_cast<float>(*target));
    }
    setBlurViewState();
}

void KQTitleTabBarView::leftButtonAction() {
    if (const auto target = TitleTabBarScroll::leftArrowTarget(m_visibleX)) {
        scrollToXPosition(static_cast<float>(*target));
    }
    setBlurViewState();
}

void KQTitleTabBarView::setButtonState() {
    if (!m_clipView) {
        return;
    }
    const bool shown = TitleTabBarScroll::arrowsShown(m_clipView->width(), m_documentWidth);
    m_leftButton->setVisible(shown);
    m_rightButton->setVisible(shown);
    m_leftView->setVisible(shown);
    m_rightView->setVisible(shown);
}

void KQTitleTabBarView::setBlurViewState() {
    if (!m_clipView) {
        return;
    }
    m_leftView->setVisible(TitleTabBarScroll::leftShadeShown(m_visibleX));
    m_rightView->setVisible(
        TitleTabBarScroll::rightShadeShown(m_visibleX, m_clipView->width(), m_documentWidth));
}

void KQTitleTabBarView::scrollBy(double dx) {
    // With a strip of 500 in a clip view of 301 the limit is 199, so a step of 30 from 190 stops
    // at 199. A strip that fits has limit 0 and stays at the start.
    const double limit = std::max(0.0, m_documentWidth - m_clipView->width());
    scrollToXPosition(static_cast<float>(std::clamp(m_visibleX + dx, 0.0, limit)));
    setButtonState();
    setBlurViewState();
}

bool KQTitleTabBarView::eventFilter(QObject* watched, QEvent* event) {
    // Live scrolling by wheel or trackpad over the strip.
    if (watched == m_clipView && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint pixels = wheel->pixelDelta();
        const QPoint angle = wheel->angleDelta();
        // Pixel deltas win over angle deltas, and sideways movement over vertical, so a plain
        // wheel scrolls the strip too. Angles come in eighths of a degree: a notch of -120 moves
        // it 15 to the right.
        const double dx = !pixels.isNull() ? -(pixels.x() != 0 ? pixels.x() : pixels.y())
                                           : -(angle.x() != 0 ? angle.x() : angle.y()) / 8.0;
        scrollBy(dx);
        // Consumed here, so that a scrolling parent does not move as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void KQTitleTabBarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

}  // namespace kq
