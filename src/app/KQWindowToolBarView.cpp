/*
 * Builds the toolbar from two kinds of children: a right-aligned row held by a layout, and the
 * title, notice bar and bottom line, which are placed by hand. As the layout knows nothing of the
 * hand-placed ones, badgeRoom works out the width left for the quote badge and fitBadge cuts the
 * badge to it. That runs again after a resize, a change of title, a new notice bar or link mark,
 * and a change of the button's look. The title and notice bar must be placed before fitBadge,
 * which depends on their geometry.
 */
#include "app/KQWindowToolBarView.h"

#include "app/KQQuoteBadgeButton.h"
#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/XQButton.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kq {

namespace {

// The layout and badgeRoom both use these margins and gaps. A widget or gap added to the
// right-hand group in the constructor must be subtracted in badgeRoom too, or the badge is given
// too much room.
constexpr int kLeftMargin = 10;
constexpr int kRightMargin = 4;
constexpr int kSpacing = 8;
// The gaps of the right-hand group, from the right.
constexpr int kSearchToFeatures = 5;
constexpr int kLogoToSearch = 16;
constexpr int kTipsToLogo = 6;
constexpr int kVLineToTips = 8;
constexpr int kBadgeToVLine = 8;
// A line edit keeps this much free on each side of its text.
constexpr int kTitleTextPadding = 4;

// The colour is read once, when the rule is built, and name() writes it as #rrggbb, without its
// alpha.
QString colorRule(std::string_view key) {
    return QStringLiteral("color: %1;").arg(ThemeColors::colorWithName(key).name());
}

TextAttributes badgeTitle(std::string_view colorKey) {
    return TextAttributes{Fonts::labelFontOfSize(KQWindowToolBarView::kTipsFontSize),
                          ThemeColors::colorWithName(colorKey)};
}

}  // namespace

KQWindowToolBarView::KQWindowToolBarView() {
    setFixedHeight(kHeight);
    auto layout = std::make_unique<QHBoxLayout>();
    layout->setContentsMargins(kLeftMargin, 0, kRightMargin, 0);
    layout->setSpacing(0);

    auto line = std::make_unique<KQLineView>();
    m_lineView = adoptByParent(std::move(line), this);

    auto title = std::make_unique<QLineEdit>();
    title->setReadOnly(true);
    title->setFrame(false);
    title->setFocusPolicy(Qt::NoFocus);
    title->setFont(Fonts::systemFontOfSize(kTitleFontSize));
    title->setAlignment(Qt::AlignCenter);
    // The title is the bar's empty area for the mouse: a double click on it zooms the window.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setAttribute(Qt::WA_TranslucentBackground);
    title->setStyleSheet(QStringLiteral("background: transparent; %1").arg(colorRule("g-appColor")));
    m_titleField = adoptByParent(std::move(title), this);
    // Centred on the whole bar, not on the room the right-hand group leaves, so it is placed by hand.
    QObject::connect(m_titleField, &QLineEdit::textChanged, this, [this] {
        // The title is placed first because badgeRoom measures from its right edge. This handler
        // also reaches the badge, the tips label and the feature button, so the title's text must
        // not change before the constructor has made them.
        layoutTitle();
        fitBadge();
    });

    auto tips = std::make_unique<QLabel>(QString::fromLatin1(kPoweredBy));
    tips->setFont(Fonts::labelFontOfSize(kTipsFontSize));
    tips->setStyleSheet(colorRule("g-appThirdColor"));
    m_tipsLabel = adoptByParent(std::move(tips), this);

    auto vLine = std::make_unique<KQLineView>();
    vLine->setFixedSize(1, kVLineHeight);
    m_vLineView = adoptByParent(std::move(vLine), this);

    auto trial = std::make_unique<KQQuoteBadgeButton>();
    m_trialButton = adoptByParent(std::move(trial), this);

    auto logo = std::make_unique<QLabel>();
    // The size is fixed even when no image is found, so the row keeps the 60 points that badgeRoom
    // subtracts for the logo.
    logo->setFixedSize(kLogoWidth, kLogoHeight);
    logo->setAlignment(Qt::AlignCenter);
    const QImage logoImage = ImageUtils::imageNamed(kLogoImage);
    if (!logoImage.isNull()) {
        // The proportions are kept: an image of 120 x 40 becomes 60 x 20 and is centred in the 60
        // x 24 label.
        logo->setPixmap(QPixmap::fromImage(
            logoImage.scaled(kLogoWidth, kLogoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    m_companyLogo = adoptByParent(std::move(logo), this);

    auto search = std::make_unique<QLineEdit>();
    search->setPlaceholderText(localizedText("代码/拼音/汉字"));
    search->setClearButtonEnabled(true);
    search->setFixedSize(kSearchFieldWidth, kSearchFieldHeight);
    applySearchFieldLook(*search);
    m_searchField = adoptByParent(std::move(search), this);

    auto notice = std::make_unique<QLabel>(localizedText(kDelayText));
    notice->setFont(Fonts::labelFontOfSize(kTipsFontSize));
    notice->setStyleSheet(colorRule("g-red"));
    m_noticeLabel = adoptByParent(std::move(notice), this);

    auto dalishi = XQButton::highlightButtonWithImage(ImageUtils::imageWithName(kFeaturesImage));
    dalishi->setToolTip(localizedText("功能栏"));
    // A fixed size takes effect at once, so badgeRoom can read this button's width before the
    // layout has run, as it does at the end of the constructor.
    dalishi->setFixedSize(dalishi->sizeHint());
    m_dalishiButton = adoptByParent(std::move(dalishi), this);

    // The stretch takes the spare width and so pushes the whole group to the right.
    layout->addStretch(1);
    // The badge: the label and the button share one place, and at most one of them shows.
    layout->addWidget(m_noticeLabel);
    layout->addWidget(m_trialButton);
    layout->addSpacing(kBadgeToVLine);
    layout->addWidget(m_vLineView);
    layout->addSpacing(kVLineToTips);
    layout->addWidget(m_tipsLabel);
    layout->addSpacing(kTipsToLogo);
    layout->addWidget(m_companyLogo);
    layout->addSpacing(kLogoToSearch);
    layout->addWidget(m_searchField);
    layout->addSpacing(kSearchToFeatures);
    layout->addWidget(m_dalishiButton);
    setLayout(layout.release());  // the view owns its layout
    // The badge starts in its trial look, hidden until the user's quote rights call for it.
    changeToTrialButton(localizedText(kTrialPlaceholder).toStdString());
    // Must come after changeToTrialButton, which shows the separator and the button.
    hiddenTips(true);
}

XQButton* KQWindowToolBarView::dalishiButton() const {
    return m_dalishiButton;
}

// Turning a KQLineView* into a QWidget* needs the full class, which the header only declares, so
// this getter and lineView are defined here.
QWidget* KQWindowToolBarView::vLineView() const {
    return m_vLineView;
}

QWidget* KQWindowToolBarView::lineView() const {
    return m_lineView;
}

void KQWindowToolBarView::setNoticeView(QWidget* noticeView) {
    if (!noticeView || noticeView == m_noticeView) {
        return;
    }
    m_noticeView = noticeView;
    noticeView->setParent(this);
    noticeView->setFixedSize(kNoticeWidth, kNoticeHeight);
    layoutNoticeView();
    // setParent hides a widget, so it has to be shown again.
    noticeView->show();
    fitBadge();
}

void KQWindowToolBarView::setLinkStateMark(QWidget* mark) {
    if (!mark || mark == m_linkStateMark) {
        return;
    }
    m_linkStateMark = mark;
    auto* row = static_cast<QHBoxLayout*>(layout());
    const int at = row->indexOf(m_noticeLabel);
    // Both insertions use the same index, so the mark pushes the gap to its right. With the notice
    // label at 1, the gap goes in at 1, then the mark at 1, giving mark 1, gap 2, label 3.
    row->insertSpacing(at, kSpacing);
    row->insertWidget(at, mark);
    fitBadge();
}

void KQWindowToolBarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_lineView->setGeometry(0, height() - 1, width(), 1);
    m_lineView->raise();
    // Title and notice bar come before fitBadge, which would otherwise measure from their old
    // positions.
    layoutTitle();
    layoutNoticeView();
    fitBadge();
}

void KQWindowToolBarView::layoutTitle() {
    const QSizeF text = TextMeasure::sizeOfFont(m_titleField->text(), m_titleField->font());
    const QMargins margins = m_titleField->textMargins();
    const int natural =
        static_cast<int>(std::ceil(text.width())) + margins.left() + margins.right() + 2 * kTitleTextPadding;
    // A text 100.2 wide without margins needs 101 + 2 * 4 = 109, which in a bar 1000 wide puts the
    // title at x = 445. A longer title is held to the bar's width, so x never goes below 0.
    const int titleWidth = std::min(natural, width());
    const int titleHeight = m_titleField->sizeHint().height();
    m_titleField->setGeometry((width() - titleWidth) / 2, (height() - titleHeight) / 2, titleWidth,
                              titleHeight);
}

void KQWindowToolBarView::layoutNoticeView() {
    if (!m_noticeView) {
        return;
    }
    // Last in the drawing order: the notice bar stands over whatever it meets.
    m_noticeView->move(kNoticeLeft, (height() - kNoticeHeight) / 2);
    m_noticeView->raise();
}

// Example: with a bar 1000 wide, a feature button of 30, tips of 70 and a separator of 1,
// badgeRight is 618. A title at 445, 109 wide, sets left to 445 + 109 + 8 = 562, beyond the notice
// bar's 388, which leaves 56. A visible link mark 16 wide takes 16 + 8 more and leaves 32.
int KQWindowToolBarView::badgeRoom() const {
    // The right-hand group's fixed members, from the right edge to the separator before the badge.
    const int badgeRight = width() - kRightMargin - m_dalishiButton->width() - kSearchToFeatures -
                           kSearchFieldWidth - kLogoToSearch - kLogoWidth - kTipsToLogo -
                           m_tipsLabel->sizeHint().width() - kVLineToTips - m_vLineView->width() -
                           kBadgeToVLine;
    // The badge ends its room before the title and the notice bar, whichever reaches further right.
    int left = kLeftMargin;
    // An empty title still has a small box of padding in the middle of the bar, which must not
    // limit the badge. QRect::right() is the last column inside the box, hence the + 1.
    if (!m_titleField->text().isEmpty()) {
        left = std::max(left, m_titleField->geometry().right() + 1 + kSpacing);
    }
    if (m_noticeView) {
        left = std::max(left, m_noticeView->geometry().right() + 1 + kSpacing);
    }
    // isHidden() tells whether the mark itself is hidden; isVisible() would also be false while
    // the window is not yet on screen.
    if (m_linkStateMark && !m_linkStateMark->isHidden()) {
        left += m_linkStateMark->sizeHint().width() + kSpacing;
    }
    // Where the groups overlap the difference is negative, which is no valid maximum width.
    return std::max(0, badgeRight - left);
}

// Fits the label and the button alike, whichever is showing, so that switching between them finds
// both at the right width.
void KQWindowToolBarView::fitBadge() {
    const int room = badgeRoom();
    const bool badgeCut = m_trialButton->sizeHint().width() > room;
    // With a hint of 150 and a room of 56 the button is held to 56 and its full title moves to the
    // tooltip. With a room of 200 the earlier limit is lifted and the tooltip cleared.
    m_trialButton->setMaximumWidth(badgeCut ? room : QWIDGETSIZE_MAX);
    m_trialButton->setToolTip(badgeCut ? plainToolTip(m_trialButton->attributedTitle().string()) : QString());
    const QString notice = localizedText(kDelayText);
    // Elides the full notice each time, not the label's current text, so a wider bar brings the
    // cut words back.
    const QString shown = QFontMetrics(m_noticeLabel->font())
                              .elidedText(notice, Qt::ElideRight, room - 2 * m_noticeLabel->margin());
    m_noticeLabel->setText(shown);
    m_noticeLabel->setToolTip(shown == notice ? QString() : plainToolTip(notice));
    m_noticeLabel->setMaximumWidth(room);
    m_trialButton->update();
}

void KQWindowToolBarView::applySearchFieldLook(QLineEdit& field) {
    QPalette palette = field.palette();
    const QColor text = ThemeColors::colorWithName("g-appColor");
    const QColor placeholder = ThemeColors::colorWithName("g-appSecondColor");
    // The black and dark skins give the field a dark body; the white skin keeps the desktop's.
    const bool dark = AppSetting::defaultSetting().skinType() >= AppSetting::kSkinBlack;
    // A palette keeps its colours per group; setting all three keeps the look when the window
    // loses focus or the field is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
        if (dark) {
            palette.setColor(group, QPalette::Base, ThemeColors::colorWithName(kDarkSearchFieldKey));
        }
    }
    field.setPalette(palette);
}

void KQWindowToolBarView::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    QWidget* frame = window();
    // A bar without a parent is its own window, and then there is no frame to zoom.
    if (frame == this) {
        return;
    }
    if (frame->isMaximized()) {
        frame->showNormal();
    } else {
        frame->showMaximized();
    }
}

void KQWindowToolBarView::hiddenTips(bool hidden) {
    m_vLineView->setHidden(hidden);
    m_noticeLabel->setHidden(hidden);
    m_trialButton->setHidden(hidden);
}

// Needs no fitBadge: the label's text is the same in every look, and each earlier fit has already
// covered it.
void KQWindowToolBarView::changeToStaticTips() {
    m_vLineView->setHidden(false);
    m_noticeLabel->setHidden(false);
    m_trialButton->setHidden(true);
}

void KQWindowToolBarView::changeToDelayButton() {
    m_vLineView->setHidden(false);
    m_noticeLabel->setHidden(true);
    m_trialButton->setHidden(false);
    // Clears the fill that changeToTrialButton sets. Both button looks set fill, title and image
    // in full, so they can follow each other in any order.
    m_trialButton->updateNormalBackgroundColor(std::nullopt);
    m_trialButton->updateAttributedTitle(localizedText(kDelayText), badgeTitle(kDelayedTitleKey));
    m_trialButton->setImage(ImageUtils::imageWithName(kDelayedImage));
    // The new title and image change the wanted size, so the layout is told, and fitBadge then
    // compares the new size with the room.
    m_trialButton->updateGeometry();
    fitBadge();
}

// `text` is shown as given, so the caller passes it already localized, as the constructor does
// with the placeholder.
void KQWindowToolBarView::changeToTrialButton(const std::string& text) {
    m_vLineView->setHidden(false);
    m_noticeLabel->setHidden(true);
    m_trialButton->setHidden(false);
    m_trialButton->updateNormalBackgroundColor(ThemeColors::colorWithName(kTrialBadgeKey));
    m_trialButton->updateAttributedTitle(QString::fromStdString(text), badgeTitle(kTrialTitleKey));
    m_trialButton->setImage(ImageUtils::imageWithName(kTrialImage));
    m_trialButton->updateGeometry();
    fitBadge();
}

}  // namespace kq
