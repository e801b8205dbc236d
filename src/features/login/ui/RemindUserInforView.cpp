/*
 * Picks the banner sentence from the user's Hong Kong quote right and the list's type, then places
 * the label, buy link and close button by hand. The link starts where the label's measured width
 * ends, so each text change is followed by a layout pass. A resize runs the same pass to keep the
 * close button at the right end.
 */
#include "features/login/ui/RemindUserInforView.h"

#include "features/login/ui/LoginView.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <QLabel>

namespace kq {

namespace {

constexpr int kTextTop = 3;
constexpr int kTextLeft = 15;
constexpr QSize kBuySize{60, 18};
constexpr int kCloseTop = 3;
constexpr int kCloseRight = 12;
constexpr int kCloseSide = 12;
constexpr double kTextFontSize = 11;
constexpr double kBuyFontSize = 12;

// The sentence itself is the lookup key. An unknown type gives an empty key, which
// setRemindTextValue takes as leave the text alone.
std::string_view keyOfType(int32_t type) {
    switch (type) {
    case RemindUserInforView::kTypeHKBasicTwenty:
        return "据港交所要求，港股实时基本报价最多展示20只股票.如要享受极速串流实时行情，请点";
    case RemindUserInforView::kTypeHKDelayed: return "港股行情至少延迟15分钟.如要享受极速串流实时行情，请点";
    case RemindUserInforView::kTypeUS: return "当前行情暂无美股实时报价权限。如要享受极速串流实时行情，请点";
    case RemindUserInforView::kTypeWatchlistTwenty:
        return "据港交所要求，当前组合前20只港股为实时报价。如要享受极速串流实时行情，请点";
    default: return {};
    }
}

}  // namespace

bool RemindUserInforView::hkDelayed() const {
    // Read from the user on each call, so a changed right takes effect at the next
    // setRemindTextValue.
    return m_user.hkAuthority() == AppUser::kHkAuthorityDelayed;
}

RemindUserInforView::RemindUserInforView(const AppUser& user, QWidget* parent)
    : QWidget(parent), m_user(user) {
    ViewHelpers::setBackgroundColor(this, kBackground);
    m_closeButton = adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageWithName("userclose")), this);
    m_buylevelButton = adoptByParent(
        NSTrackingButton::buttonWithTitle(localizedText("立即购买"), LoginView::kAccentBlue, kBuyFontSize), this);
    m_buylevelButton->addTarget([this] { onBuyLevelButtonClicked(); });
    m_remindText = new QLabel(this);  // a child of the strip
    m_remindText->setFont(Fonts::labelFontOfSize(kTextFontSize));
    m_remindText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_remindText->setStyleSheet(QStringLiteral("color: %1; background: %2;")
                                    .arg(kTextColor.name(), kBackground.name()));
    m_remindText->setText(localizedText(hkDelayed() ? kDelayInfoKey : kBasicInfoKey));
    layoutControls();
}

void RemindUserInforView::setRemindTextValue(int32_t type) {
    // The delayed right overrides types 1, 2 and 4: a delayed user on the watchlist type still
    // reads kDelayInfoKey, while type 3 goes on to keyOfType.
    if (hkDelayed() && type != kTypeUS) {
        m_remindText->setText(localizedText(kDelayInfoKey));
    } else if (const std::string_view key = keyOfType(type); !key.empty()) {
        m_remindText->setText(localizedText(key));
    }
    layoutControls();
}

void RemindUserInforView::onBuyLevelButtonClicked() {
    if (m_buyAction) {
        m_buyAction();
    }
}

void RemindUserInforView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void RemindUserInforView::layoutControls() {
    const QSize textSize = m_remindText->sizeHint();
    m_remindText->setGeometry(kTextLeft, kTextTop, textSize.width(), textSize.height());
    // With a label 300 wide the link starts at 15 + 300 = 315.
    m_buylevelButton->setGeometry(kTextLeft + textSize.width(), 0, kBuySize.width(), kBuySize.height());
    // In a strip 600 wide the button starts at 600 - 12 - 12 = 576, leaving 12 to its right.
    m_closeButton->setGeometry(width() - kCloseRight - kCloseSide, kCloseTop, kCloseSide, kCloseSide);
}

}  // namespace kq
