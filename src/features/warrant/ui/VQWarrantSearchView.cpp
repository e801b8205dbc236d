/*
 * Drives a one-row bar that picks an underlying and two kind flags and hands them to a delegate.
 * Queries leave through queryButtonAction, which sends the model last stored by choose together
 * with the current box states. The menu and its table exist only after the first addItems, so
 * until then the lookups by code and the pop-up do nothing. Controls are placed by hand from left
 * to right, each from the right edge of the one before, so a change in one width moves everything
 * after it.
 */
#include "features/warrant/ui/VQWarrantSearchView.h"

#include "features/warrant/ui/VQWarrantSearchTableView.h"
#include "foundation/AppSetting.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/WebPage.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace kq {

namespace {

constexpr int kBarLeft = 15;
constexpr int kGap = 24;
constexpr int kTipsGap = 20;
// Each table width is 4 more than the drop-down button's base width in layoutSubViews, 150 or, in
// English, 180.
constexpr int kTableWidth = 154;
constexpr int kTableWidthEnglish = 184;

QString barText(const char* key) {
    return localizedText(key);
}

// Sets both text roles so that one helper serves buttons (ButtonText) and labels (WindowText). It
// edits a copy of the widget's own palette, which keeps the other roles.
void setTitleColor(QWidget* widget, const char* key) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::ButtonText, ThemeColors::colorWithName(key));
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(key));
    widget->setPalette(palette);
}

}  // namespace

VQWarrantSearchView::VQWarrantSearchView(int type, QWidget* parent)
    : QWidget(parent),
      m_type(type),
      m_popUpButton2(new QPushButton(this)),
      m_checkBox1(new KQMyCheckBox(false, this)),
      m_checkBox2(new KQMyCheckBox(false, this)),
      m_tipsLabel(new QLabel(this)) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background1"));
    m_popUpButton2->setFlat(true);
    m_popUpButton2->setStyleSheet(
        QString(
            "QPushButton { text-align: left; padding-left: 5px; background: %1; color: %2; border: none; }")
            .arg(ThemeColors::colorWithName("specialty-controlPopUpButtonNormal").name(),
                 ThemeColors::colorWithName("g-appColor").name()));
    connect(m_popUpButton2, &QPushButton::clicked, this, [this] { popUpButtonAction(); });
    const bool bull = m_type == kBullBearType;
    for (auto [box, key] :
         {std::pair{m_checkBox1, bull ? "牛证" : "认购"}, std::pair{m_checkBox2, bull ? "熊证" : "认沽"}}) {
        // Both boxes start selected, so the first query, which addItems sends by itself, covers
        // both kinds.
        box->button()->setSelected(true);
        box->label()->setText(barText(key));
        setTitleColor(box->label(), "g-appColor");
    }
    const TextAttributes title{std::nullopt, ThemeColors::colorWithName("g-appColor")};
    const QColor body = ThemeColors::colorWithName("specialty-controlPopUpButtonNormal");
    // release gives up the smart pointer's ownership, and setParent then makes the bar the owner
    // that deletes the button. The search button below is handled the same way.
    m_queryButton = XQButton::highlightButtonWithTitle(barText("查询"), body, title).release();
    m_queryButton->setParent(this);
    m_searchButton =
        XQButton::highlightButtonWithTitle(barText(bull ? "认股证搜寻2" : "认股证搜寻1"), body, title)
            .release();
    m_searchButton->setParent(this);
    connect(m_queryButton, &QAbstractButton::clicked, this, [this] { queryButtonAction(); });
    connect(m_searchButton, &QAbstractButton::clicked, this, [this] { searchButtonAction(); });
    m_tipsLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // With this off, QLabel emits linkActivated instead of opening the address itself, so a click
    // passes through openInDesktopBrowser.
    m_tipsLabel->setOpenExternalLinks(false);
    connect(m_tipsLabel, &QLabel::linkActivated, this,
            [](const QString& link) { WebPage::openInDesktopBrowser(link.toStdString()); });
    // The text must be set before layoutSubViews, which sizes the label from its sizeHint.
    formatTips();
    m_tipsLabel->setVisible(bull);
    layoutSubViews();
}

// Defined here, where QMenu is a complete type, because the unique_ptr member has to delete it.
VQWarrantSearchView::~VQWarrantSearchView() = default;

void VQWarrantSearchView::setIssuerPageAddress(std::string address) {
    m_issuerPageAddress = std::move(address);
    formatTips();
    layoutSubViews();
}

void VQWarrantSearchView::formatTips() {
    const QString text = barText("bullBear_NZJZ_Tips");
    const QString address = QString::fromStdString(m_issuerPageAddress);
    // An empty address is ruled out first, since indexOf finds an empty string at position 0 and
    // would yield an empty link.
    const qsizetype at = address.isEmpty() ? -1 : text.indexOf(address);
    if (at < 0) {
        m_tipsLabel->setTextFormat(Qt::PlainText);
        m_tipsLabel->setText(text);
        m_tipsLabel->setStyleSheet("color: rgb(253, 156, 51);");
        return;
    }
    // The text before the address in orange, the address a blue underlined link, the rest as it is.
    m_tipsLabel->setTextFormat(Qt::RichText);
    // The label now parses HTML, so each piece is escaped. The three-argument arg substitutes in
    // one pass, so a sequence such as %20 inside the address is not taken for a placeholder.
    m_tipsLabel->setText(
        QString("<span style=\"color: rgb(253, 156, 51);\">%1</span>"
                "<a href=\"%2\" style=\"color: #0000ee; text-decoration: underline;\">%2</a>%3")
            .arg(text.left(at).toHtmlEscaped(), address.toHtmlEscaped(),
                 text.mid(at + address.size()).toHtmlEscaped()));
}

void VQWarrantSearchView::layoutSubViews() {
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    const int d = AppSetting::defaultSetting().skinType() == AppSetting::kSkinWhite ? 2 : 0;
    const auto place = [](QWidget* w, int left, int width, int height) {
        // Centres the control in the 33-high bar with integer division: a height of 22 gives a top
        // of 5, a height of 20 gives 6.
        w->setGeometry(left, (kHeight - height) / 2, width, height);
    };
    // QRect::right() is left + width - 1, hence the + 1 in the lines below. Outside English and
    // the white skin, the button spans 15 to 165, the boxes start at 189 and 263, the query button
    // at 337, the search button at 403 and the tip at 503. The white skin shifts everything after
    // the button by 2.
    place(m_popUpButton2, kBarLeft, (english ? 180 : 150) + d, 22 + d);
    // The button's width has just been set, so the name is cut again to fit it.
    fitUnderlying();
    place(m_checkBox1, m_popUpButton2->geometry().right() + 1 + kGap, english ? 60 : 50, 22);
    place(m_checkBox2, m_checkBox1->geometry().right() + 1 + kGap, english ? 60 : 50, 22);
    place(m_queryButton, m_checkBox2->geometry().right() + 1 + kGap, english ? 50 : 42, 20);
    place(m_searchButton, m_queryButton->geometry().right() + 1 + kGap, english ? 100 : 80, 20);
    const QSize tip = m_tipsLabel->sizeHint();
    place(m_tipsLabel, m_searchButton->geometry().right() + 1 + kTipsGap, tip.width(), tip.height());
    setMinimumHeight(kHeight);
}

void VQWarrantSearchView::addItems(std::vector<VQWarrantSearchModel> items) {
    // Built once and refilled on later calls. The menu owns the table, so m_weakTableView stays
    // valid as long as m_customMenu does.
    if (!m_customMenu) {
        const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
        m_customMenu = VQWarrantSearchTableView::customMenu(english ? kTableWidthEnglish : kTableWidth,
                                                            &m_weakTableView);
        m_weakTableView->setDidSelectedModel([this](const VQWarrantSearchModel& model) {
            m_customMenu->close();
            // Picking a row only stores the choice; the query waits for the query button or
            // Return.
            choose(model);
        });
    }
    std::optional<VQWarrantSearchModel> chosen;
    // Searching from the back takes the last match: with the default code at rows 0 and 3, row 3
    // wins.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->stockCode() == std::optional<std::string>(kDefaultUnderlying)) {
            chosen = *it;
            break;
        }
    }
    if (!chosen && !items.empty()) {
        chosen = items.front();
    }
    // chosen is a copy made above, because items is emptied by this move. An empty list leaves the
    // earlier choice in place and sends no query.
    m_weakTableView->addItems(std::move(items));
    if (chosen) {
        choose(*chosen);
        queryButtonAction();
    }
}

void VQWarrantSearchView::choose(const VQWarrantSearchModel& model) {
    if (const auto text = model.description()) {
        m_underlyingText = QString::fromStdString(*text);
        fitUnderlying();
    }
    m_selectedModel = model;
}

void VQWarrantSearchView::fitUnderlying() {
    // The button's sheet pads its text 5 points on the left; a longer name (an English one) ends cut at the
    // button's edge, whole in the tooltip.
    constexpr int kTextPadding = 5 + 2;
    const QFontMetrics metrics(m_popUpButton2->font());
    // A button 150 wide leaves 143 for the text; max keeps the room from going negative.
    const int room = std::max(0, m_popUpButton2->width() - kTextPadding);
    const QString shown = metrics.elidedText(m_underlyingText, Qt::ElideRight, room);
    m_popUpButton2->setText(shown);
    // An empty string clears the tooltip left by an earlier, longer name.
    m_popUpButton2->setToolTip(shown == m_underlyingText ? QString() : plainToolTip(m_underlyingText));
}

void VQWarrantSearchView::queryActionWithStockCode(const std::string& code) {
    if (!m_weakTableView) {
        return;
    }
    if (const auto model = m_weakTableView->modelOfStockCode(code)) {
        choose(*model);
        queryButtonAction();
    }
}

void VQWarrantSearchView::showUnderlyingWithStockCode(const std::string& code) {
    if (!m_weakTableView) {
        return;
    }
    if (const auto model = m_weakTableView->modelOfStockCode(code)) {
        choose(*model);
    }
}

void VQWarrantSearchView::popUpButtonAction() {
    if (m_customMenu) {
        // The button's geometry is in the bar's coordinates, so the bar does the mapping to the
        // screen.
        m_customMenu->popup(mapToGlobal(m_popUpButton2->geometry().bottomLeft()));
    }
}

void VQWarrantSearchView::queryButtonAction() {
    if (m_delegate.didSelected) {
        // The model is still empty if nothing was ever chosen, so the receiver has to check it.
        // The boxes are read only now, so a toggle counts from the next query on.
        m_delegate.didSelected(m_selectedModel, m_checkBox1->button()->isSelected(),
                               m_checkBox2->button()->isSelected());
    }
}

void VQWarrantSearchView::searchButtonAction() {
    if (m_delegate.searchButtonAction) {
        m_delegate.searchButtonAction();
    }
}

void VQWarrantSearchView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        queryButtonAction();
        // Returning without the base call leaves the event accepted, so Return does not travel on
        // to the parent; other keys go to the base class.
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kq
