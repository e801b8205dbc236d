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

// Banner texts by type: 1 the real-time basic package, 2 delayed quotes, 3 no US real-time quotes.
const char* textKey(int32_t type) {
    switch (type) {
    case 1: return "当前为实时基础行情，仅可查看20只股票实时行情";
    case 2: return "当前为延时行情，延时15分钟";
    case 3: return "当前无美股实时行情权限";
    default: return "";
    }
}

}  // namespace

RemindUserInforView::RemindUserInforView(QWidget* parent) : QWidget(parent) {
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

void RemindUserInforView::SetRemindTextValue(int32_t type) {
    m_type = type;
    m_label->setText(QString::fromStdString(LocalizedString(textKey(type))));
}

}  // namespace kq
