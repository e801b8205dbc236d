/*
 * Builds a one-line banner from a stretching label and a small close button, and fills the label
 * with a notice picked by type. The label stays empty and the type 0 until SetRemindTextValue is
 * called. Clicks are not handled here; the owner reaches the button through mCloseButton().
 */
#include "features/marketlists/ui/RemindUserInforView.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kq {

namespace {

constexpr double kFontSize = 12;
constexpr int kCloseSide = 16;

constexpr int64_t kDelayedDataLevel = 2;
constexpr int32_t kUSNotice = 3;

// Banner texts by type: 1 the real-time basic package, 2 delayed quotes, 3 no US real-time quotes, 4 the
// first 20 Hong Kong stocks of a portfolio in real time.
const char* textKey(int32_t type) {
    switch (type) {
    case 1: return "据港交所要求，港股实时基本报价最多展示20只股票.如要享受极速串流实时行情，请点";
    case 2: return "港股行情至少延迟15分钟.如要享受极速串流实时行情，请点";
    case 3: return "当前行情暂无美股实时报价权限。如要享受极速串流实时行情，请点";
    case 4: return "据港交所要求，当前组合前20只港股为实时报价。如要享受极速串流实时行情，请点";
    default: return nullptr;
    }
}

}  // namespace

lists::RemindUserInforView::RemindUserInforView(std::function<int64_t()> hkAuthority, QWidget* parent)
    : QWidget(parent), m_hkAuthority(std::move(hkAuthority)) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background2"));
    auto* layout = new QHBoxLayout(this);  // owned by this widget
    layout->setContentsMargins(8, 0, 4, 0);
    m_label = adoptByParent(std::make_unique<QLabel>(), this);
    m_label->setFont(Fonts::systemFontOfSize(kFontSize));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appSecondColor"));
    m_label->setPalette(palette);
    m_closeButton = adoptByParent(std::make_unique<QPushButton>(QStringLiteral("×")), this);
    m_closeButton->setFlat(true);
    m_closeButton->setCheckable(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setFixedSize(kCloseSide, kCloseSide);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_closeButton);
}

void lists::RemindUserInforView::SetRemindTextValue(int32_t type) {
    // The lookup doubles as the range check: an unknown type returns before m_type changes, so
    // remindType() and the shown text both stay as the last accepted call left them.
    const char* key = textKey(type);
    if (!key) {
        return;
    }
    m_type = type;
    // The level is read anew on each call, so a change of level shows only at the next one. At
    // level 2, type 1 shows the delay notice while remindType() still returns 1. Without an
    // m_hkAuthority the type's own text is used.
    if (type != kUSNotice && m_hkAuthority && m_hkAuthority() == kDelayedDataLevel) {
        key = "HKDelayInfo";
    }
    m_label->setText(QString::fromStdString(LocalizedString(key)));
}

}  // namespace kq
