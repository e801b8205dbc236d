/*
 * Turns a list of tab models into a row of child buttons and keeps one of them selected. The
 * models are the master copy: adding a single tab, inserting or removing changes the vector, then
 * discards the buttons and builds them anew from it. Buttons are tied to their models by a tag
 * stored as a dynamic property, not by pointer. Clicks and selection from code both end in
 * testAction(), which updates the buttons first and then calls the delegate.
 */
#include "ui/controls/PortfolioTabButtonView.h"

#include "ui/AttributedString.h"
#include "ui/ImageUtils.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/NSSelectedButton.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

constexpr const char* kTabTagProperty = "kqTabTag";
constexpr std::string_view kBorderColorKey = "g-seperator";
constexpr std::string_view kNormalTitleColorKey = "g-appColor";
constexpr std::string_view kSelectedTitleColorKey = "main-tabSelectionTitle";

// A tab with the 1-point border that neighbouring tabs share.
class TabButton : public NSSelectedButton {
public:
    using NSSelectedButton::NSSelectedButton;

    // The item's own tooltip, which a cut title does not replace.
    void setItemToolTip(const QString& tip) {
        m_itemToolTip = tip;
        updateToolTip();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The base paints first, so the border lies over the button's background.
        NSSelectedButton::paintEvent(event);
        QPainter painter(this);
        painter.setPen(QPen(ThemeColors::colorWithName(kBorderColorKey), 1));
        painter.setBrush(Qt::NoBrush);
        // A pen 1 wide is centred on its path; the half-point inset keeps the whole stroke inside
        // the widget.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    void resizeEvent(QResizeEvent* event) override {
        NSSelectedButton::resizeEvent(event);
        updateToolTip();
    }

private:
    // Where the strip's share of a narrow view leaves a title too little room, the title is drawn elided at
    // its tail (English titles in a 1024-point window): the whole of it comes as the tab's tooltip.
    void updateToolTip() {
        if (!m_itemToolTip.isEmpty()) {
            setToolTip(plainToolTip(m_itemToolTip));
            return;
        }
        const auto& title = normalAttributedTitle();
        // The title is measured on one line against the present width, which is why each resize
        // repeats the check.
        const bool cut = title && ControlDrawing::lineSize(*title).width() > width();
        setToolTip(cut ? plainToolTip(title->string()) : QString());
    }

    QString m_itemToolTip;
};

QImage namedImage(const std::optional<std::string>& name) {
    return name ? ImageUtils::imageNamed(*name) : QImage();
}

int64_t tagOf(const QWidget* widget) {
    const QVariant tag = widget->property(kTabTagProperty);
    // A widget without the property gives an invalid QVariant and so -1, which is why no item may
    // use -1 as its tag.
    return tag.isValid() ? tag.toLongLong() : PortfolioTabButtonView::kStripTag;
}

}  // namespace

int64_t PortfolioTabButtonView::tagOfButton(const QWidget* button) {
    return button ? tagOf(button) : kStripTag;
}

PortfolioTabButtonView::PortfolioTabButtonView(QWidget* parent) : QWidget(parent) {
    m_buttonItems.reserve(4);
}

PortfolioTabButtonView::~PortfolioTabButtonView() = default;

void PortfolioTabButtonView::addTabButtonViewItems(const std::vector<PortfolioTabButtonViewItem>& items) {
    m_buttonItems.insert(m_buttonItems.end(), items.begin(), items.end());
    // This builds a button for each stored item without removing existing ones, so the strip must
    // be empty beforehand.
    buildButtons();
}

void PortfolioTabButtonView::addTabButtonViewItem(const PortfolioTabButtonViewItem& item) {
    m_buttonItems.push_back(item);
    rebuild();
}

void PortfolioTabButtonView::insertTabButtonViewItem(const std::optional<PortfolioTabButtonViewItem>& item,
                                                     int64_t index) {
    // An index equal to the size is allowed and appends; anything beyond it is ignored.
    if (!item || index < 0 || index > static_cast<int64_t>(m_buttonItems.size())) {
        return;
    }
    m_buttonItems.insert(m_buttonItems.begin() + index, *item);
    rebuild();
}

void PortfolioTabButtonView::removeTabButtonViewItemAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(m_buttonItems.size())) {
        return;
    }
    m_buttonItems.erase(m_buttonItems.begin() + index);
    rebuild();
}

void PortfolioTabButtonView::removeTabButtonViewItemWithIdentifier(const std::string& identifier) {
    const auto found =
        std::find_if(m_buttonItems.begin(), m_buttonItems.end(),
                     [&identifier](const auto& item) { return item.identifier == identifier; });
    if (found != m_buttonItems.end()) {
        m_buttonItems.erase(found);
        rebuild();
    }
}

// The pointer leads into the item vector, so adding, inserting or removing tabs can leave it
// dangling. Null when nothing matches.
const PortfolioTabButtonViewItem* PortfolioTabButtonView::itemForIdentifier(
    const std::string& identifier) const {
    const auto found =
        std::find_if(m_buttonItems.begin(), m_buttonItems.end(),
                     [&identifier](const auto& item) { return item.identifier == identifier; });
    return found == m_buttonItems.end() ? nullptr : &*found;
}

void PortfolioTabButtonView::hideItem(bool hide, int64_t index) {
    if (auto* button = buttonAtIndex(index)) {
        button->setHidden(hide);
    }
}

// Qt keeps children in creation order, and the buttons are created in item order, so a position
// here equals the item's index. Hidden buttons are included.
std::vector<NSSelectedButton*> PortfolioTabButtonView::buttons() const {
    std::vector<NSSelectedButton*> out;
    for (QObject* child : children()) {
        if (auto* button = dynamic_cast<NSSelectedButton*>(child)) {
            out.push_back(button);
        }
    }
    return out;
}

NSSelectedButton* PortfolioTabButtonView::buttonAtIndex(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(m_buttonItems.size())) {
        return nullptr;
    }
    // The index picks the item, and its tag picks the button: with tags 10 and 20, index 1 looks
    // for tag 20. Were two items to share a tag, the first button would answer for both.
    const int64_t tag = m_buttonItems[static_cast<size_t>(index)].tag;
    for (auto* button : buttons()) {
        if (tagOf(button) == tag) {
            return button;
        }
    }
    return nullptr;
}

bool PortfolioTabButtonView::selectedAtIndex(int64_t index) const {
    const auto* button = buttonAtIndex(index);
    return button && button->isSelected();
}

void PortfolioTabButtonView::selectTabButtonAtIndex(int64_t index) {
    if (auto* button = buttonAtIndex(index)) {
        testAction(button);
    }
}

// Replaces all buttons. The new ones take their selected state from the models, so a choice made
// by clicking is not carried over.
void PortfolioTabButtonView::rebuild() {
    for (auto* button : buttons()) {
        button->hide();
        // Deletion waits for the event loop, because a rebuild may be started from a click handler
        // of one of these buttons.
        button->deleteLater();
        // Detaching removes the button from children() at once; otherwise the layout below would
        // still count it and make the new tabs too narrow.
        button->setParent(nullptr);
    }
    // The old button lives until the event loop deletes it, so the QPointer would not yet be null
    // by itself.
    m_seletedButton = nullptr;
    buildButtons();
}

void PortfolioTabButtonView::buildButtons() {
    for (const auto& item : m_buttonItems) {
        buttonWithItem(item);
    }
    layoutSubViews();
}

NSSelectedButton* PortfolioTabButtonView::buttonWithItem(const PortfolioTabButtonViewItem& item) {
    auto* button = adoptByParent(std::make_unique<TabButton>(), this);
    if (item.isImageOnly) {
        button->setSelectedImage(namedImage(item.selectedImageName));
        button->setNormalImage(namedImage(item.normalImageName));
        button->setHighlightImage(namedImage(item.highlightImageName));
        button->setImagePosition(NSSelectedButton::kImageOnly);
        button->setNormalTitle(item.title ? std::optional<QString>(QString::fromStdString(*item.title))
                                          : std::nullopt);
    } else {
        // A missing title becomes empty text; the two states differ in colour alone.
        const QString title = QString::fromStdString(item.title.value_or(std::string()));
        button->setNormalAttributedTitle(AttributedString(
            title, TextAttributes{std::nullopt, ThemeColors::colorWithName(kNormalTitleColorKey)}));
        button->setSelectedAttributedTitle(AttributedString(
            title, TextAttributes{std::nullopt, ThemeColors::colorWithName(kSelectedTitleColorKey)}));
        button->setSelectedIcon(namedImage(item.selectedImageName));
        button->setNormalIcon(namedImage(item.normalImageName));
        // The normal icon decides the position: an item that names just a selected icon gets no
        // image.
        button->setImagePosition(item.normalImageName ? NSSelectedButton::kImageLeft
                                                      : NSSelectedButton::kNoImage);
    }
    button->setNormalBackgroundColor(item.normalBGColor);
    button->setSelectedBackgroundColor(item.selectedBGColor);
    if (item.identifier) {
        button->setObjectName(QString::fromStdString(*item.identifier));
    }
    button->setProperty(kTabTagProperty, QVariant::fromValue<qlonglong>(item.tag));
    if (item.toolTips) {
        button->setItemToolTip(QString::fromStdString(*item.toolTips));
    }
    // The model's enable flag is false by default, so an owner must set it for the tab to react to
    // clicks.
    button->setEnabled(item.enable);
    // This sets the look without going through testAction(), so m_seletedButton stays null and the
    // first click on a preselected tab is still reported.
    button->setSelected(item.selected);
    QPointer<NSSelectedButton> weak(button);
    button->addTarget([this, weak] {
        if (weak) {
            testAction(weak);
        }
    });
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    return button;
}

void PortfolioTabButtonView::layoutSubViews() {
    const auto all = buttons();
    if (all.empty()) {
        return;
    }
    // Positions are kept as fractions and rounded per button, so rounding errors do not add up. A
    // strip 500 wide with three tabs has shares of 166.67 and puts them at 0, 166 and 331, each
    // 167 wide.
    const double width = static_cast<double>(this->width()) / static_cast<double>(all.size());
    double left = 0;
    bool first = true;
    for (auto* button : all) {
        const double x = first ? 0 : left - 1;
        // One point is added above and below: in a strip 30 high the button runs from -1 to 31,
        // and the parent clips both border lines.
        button->setGeometry(static_cast<int>(std::lround(x)), -1, static_cast<int>(std::lround(width)),
                            height() + 2);
        left = x + width;
        first = false;
    }
}

void PortfolioTabButtonView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

// Makes the button the one selected tab and reports it. Choosing the current tab again does
// nothing, so the delegate hears of changes, not of each click.
void PortfolioTabButtonView::testAction(NSSelectedButton* button) {
    if (button == m_seletedButton) {
        return;
    }
    int64_t position = kNotFound;
    int64_t index = 0;
    for (auto* other : buttons()) {
        if (other == button) {
            position = index;
        } else {
            other->setSelected(false);
        }
        ++index;
    }
    button->setSelected(true);
    // Choosing a tab clears its red dot.
    button->setShowRed(false);
    m_seletedButton = button;
    // All state is settled before the delegate is called, so it can query the strip, and selecting
    // the same tab from inside the callback returns at once. The button is reported first, then
    // its position.
    if (m_delegate) {
        m_delegate->portfolioTabButtonClicked(button);
        m_delegate->tabButtonViewClickedAtIndex(this, position);
    }
}

}  // namespace kq
