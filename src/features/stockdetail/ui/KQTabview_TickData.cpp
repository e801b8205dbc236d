#include "features/stockdetail/ui/KQTabview_TickData.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSSelectedButton.h"

#include <QPainter>

namespace kq {

KQTabview_TickData::KQTabview_TickData(const AppSetting& setting, QWidget* parent)
    : QWidget(parent),
      m_setting(setting),
      m_leftButton(buttonOfTitle("成交明细", 101)),
      m_rightButton(buttonOfTitle("成交统计", 102)),
      m_thirdButton(buttonOfTitle("成交分析", 103)),
      m_line1(new KQLineView(this)),  // the lines are owned by the bar
      m_line2(new KQLineView(this)),
      m_line3(new KQLineView(this)) {}

NSSelectedButton* KQTabview_TickData::buttonOfTitle(const char* title, int tag) {
    auto button = std::make_unique<NSSelectedButton>(this);
    const bool white = m_setting.skinType() < 1;
    const QColor normal = ThemeColors::colorWithName(white ? "g-background2" : "main-tabSelection");
    const QColor selected = ThemeColors::colorWithName(white ? "main-tabSelection" : "g-background2");
    button->setNormalBackgroundColor(normal);
    button->setSelectedBackgroundColor(selected);
    const QString text = QString::fromStdString(LocalizedString(title));
    button->setNormalTitle(text);
    button->setSelectedTitle(text);
    button->setProperty("tag", tag);
    button->setSelected(false);
    return button.release();  // owned by the bar
}

void KQTabview_TickData::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    NSSelectedButton* const buttons[] = {m_leftButton, m_rightButton, m_thirdButton};
    KQLineView* const lines[] = {m_line1, m_line2, m_line3};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setGeometry(kTabWidth * i, 0, kTabWidth, height());
        lines[i]->setGeometry(kTabWidth * (i + 1) - 1, 0, 1, height());
    }
}

void KQTabview_TickData::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background3"));
    painter.setPen(ThemeColors::colorWithName("g-seperator"));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace kq
