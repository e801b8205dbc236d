#include "features/watchlist/ui/JZVTitleTabBarView.h"

#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/PerFontTexts.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace kq {

namespace {
constexpr std::string_view kSelectedBackgroundKey = "kline-toolbarselected";
constexpr std::string_view kTitleColorKey = "g-appColor";
constexpr std::string_view kMoreImage = "offer_Hamburger";

// A title's measured size in a font. Every watchlist screen lays out the same few titles in the same font
// when it is made (the trading window makes one at each open), and a measure lays the text out through the
// font fallback; a changed font is another key.
QSizeF titleSize(const QString& title, double fontSize) {
    thread_local PerFontTexts<QFont, QSizeF> kept;
    const QFont font = Fonts::systemFontOfSize(fontSize);
    auto& entry =
        kept.entryFor([&](const QFont& keptFont) { return keptFont == font; }, [&] { return font; });
    return PerFontTexts<QFont, QSizeF>::valueFor(entry, title,
                                                 [&] { return TextMeasure::sizeOfFont(title, font); });
}
}  // namespace

JZVTitleTabBarView::JZVTitleTabBarView(QWidget* parent) : QWidget(parent) {}

JZVTitleTabBarView::~JZVTitleTabBarView() = default;

std::unique_ptr<NSSelectedButton> JZVTitleTabBarView::buttonOfTitle(const QString& title, int tag) {
    TextAttributes normal;
    normal.font = Fonts::labelFontOfSize(kFontSize);
    normal.foregroundColor = ThemeColors::colorWithName(kTitleColorKey);
    TextAttributes selected = normal;
    selected.foregroundColor = QColor::fromRgbF(1, 1, 1, 1);
    auto button = NSSelectedButton::buttonWithTitle(
        title, m_backgroundColor, ThemeColors::colorWithName(kSelectedBackgroundKey), normal, selected);
    button->setProperty("tag", tag);
    button->setSelected(false);
    NSSelectedButton* raw = button.get();
    button->addTarget([this, raw] { buttonAction(raw); });
    return button;
}

void JZVTitleTabBarView::addItems(const QStringList& items) {
    m_items = items;
    // Qt owns the old buttons; they leave the bar now and go once the event loop
    // is back.
    for (auto& [button, preferred] : m_buttonWidthArray) {
        button->hide();
        button->setParent(nullptr);
        button->deleteLater();
    }
    m_buttonWidthArray.clear();
    if (m_moreButton) {
        m_moreButton->hide();
        m_moreButton->setParent(nullptr);
        m_moreButton->deleteLater();
        m_moreButton = nullptr;
    }
    m_showCount = 0;
    m_preferWidth = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        NSSelectedButton* button = adoptByParent(buttonOfTitle(m_items[i], kFirstTag + i), this);
        if (i == 0) button->setSelected(true);
        const QSizeF size = titleSize(m_items[i], kFontSize);
        const double preferred = std::ceil(size.width()) + kTitlePadding;
        button->resize(static_cast<int>(preferred), static_cast<int>(std::ceil(size.height()) + 4));
        m_preferWidth += preferred;
        // A bar without a width yet shows every tab until its first frame change.
        const bool fits = width() == 0 || width() > m_preferWidth;
        if (width() != 0 && fits) ++m_showCount;
        button->setVisible(fits);
        m_buttonWidthArray.emplace_back(button, preferred);
    }
    // A bar without a width shows its more button with every tab; one with a width makes it when a tab is
    // first hidden, as most bars show every tab.
    if (width() == 0) makeMoreButton()->show();
    layoutButtons();
    if (width() != 0) applyFit();
}

XQButton* JZVTitleTabBarView::makeMoreButton() {
    if (!m_moreButton) {
        m_moreButton =
            adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageNamed(kMoreImage)), this);
        m_moreButton->addTarget([this] { moreButtonAction(); });
        m_moreButton->resize(static_cast<int>(kMoreSide), static_cast<int>(kMoreSide));
        m_moreButton->move(moreButtonPosition());
    }
    return m_moreButton;
}

QPoint JZVTitleTabBarView::moreButtonPosition() const {
    return {static_cast<int>(width() - kMoreRightMargin - kMoreSide),
            static_cast<int>((height() - kMoreSide) / 2)};
}

void JZVTitleTabBarView::layoutButtons() {
    double x = kLeftMargin;
    for (auto& [button, preferred] : m_buttonWidthArray) {
        button->move(static_cast<int>(x), (height() - button->height()) / 2);
        x += preferred + kGap;
    }
    if (m_moreButton) m_moreButton->move(moreButtonPosition());
}

int JZVTitleTabBarView::showCountInItems() {
    if (width() == 0) return 0;
    int count = 0;
    double total = 0;
    bool fits = true;
    for (auto& [button, preferred] : m_buttonWidthArray) {
        total += preferred;
        fits = fits && width() > total;
        button->setVisible(fits);
        if (fits) ++count;
    }
    return count;
}

void JZVTitleTabBarView::applyFit() {
    m_showCount = showCountInItems();
    // The menu is the only way to a hidden tab, so it shows whenever a tab is
    // hidden, also when the titles fill the bar exactly.
    const bool someHidden = m_showCount < static_cast<int>(m_buttonWidthArray.size());
    if (someHidden) makeMoreButton();
    if (m_moreButton) m_moreButton->setVisible(someHidden);
}

void JZVTitleTabBarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutButtons();
    applyFit();
}

void JZVTitleTabBarView::paintEvent(QPaintEvent*) {
    if (!m_backgroundColor.isValid()) return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}

void JZVTitleTabBarView::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

NSSelectedButton* JZVTitleTabBarView::buttonAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_buttonWidthArray.size())) return nullptr;
    return m_buttonWidthArray[static_cast<size_t>(index)].first;
}

void JZVTitleTabBarView::select(NSSelectedButton* button) {
    button->setSelected(true);
    m_selectedIndex = button->property("tag").toInt() - kFirstTag;
    for (auto& [other, preferred] : m_buttonWidthArray) {
        if (other != button && other->isSelected()) other->setSelected(false);
    }
}

void JZVTitleTabBarView::buttonAction(NSSelectedButton* button) {
    select(button);
    if (m_action) m_action(this);
}

void JZVTitleTabBarView::selectItemAtIndex(int index, bool triggerAction) {
    NSSelectedButton* button = buttonAt(index);
    if (!button) return;
    if (triggerAction) {
        buttonAction(button);
    } else {
        select(button);
    }
}

void JZVTitleTabBarView::setTooltips(const QString& text, int index) {
    if (NSSelectedButton* button = buttonAt(index)) button->setToolTip(plainToolTip(text));
}

std::unique_ptr<QMenu> JZVTitleTabBarView::makeMoreMenu() {
    auto menu = std::make_unique<QMenu>();
    for (int i = m_showCount; i < m_items.size(); ++i) {
        QAction* action = menu->addAction(m_items[i]);
        const int tag = kFirstTag + i;
        action->setData(tag);
        action->setCheckable(true);
        NSSelectedButton* button = buttonAt(i);
        action->setChecked(button && button->isSelected());
        connect(action, &QAction::triggered, this, [this, tag] { menuItemAction(tag); });
    }
    return menu;
}

QPoint JZVTitleTabBarView::moreMenuPosition() const {
    // Under the more button, where the layout puts it whether or not it is made yet.
    const QPoint button = moreButtonPosition();
    return {button.x(), button.y() + static_cast<int>(kMoreSide) + static_cast<int>(kMenuDrop)};
}

void JZVTitleTabBarView::moreButtonAction() {
    auto menu = makeMoreMenu();
    menu->exec(mapToGlobal(moreMenuPosition()));
}

void JZVTitleTabBarView::menuItemAction(int tag) {
    selectItemAtIndex(tag - kFirstTag, true);
}

}  // namespace kq
