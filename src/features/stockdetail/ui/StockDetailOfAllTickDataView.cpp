#include "features/stockdetail/ui/StockDetailOfAllTickDataView.h"

#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kq {

namespace {

struct Column {
    int x;
    int width;
};
constexpr Column kTime{0, 52};
constexpr Column kPrice{52, 68};
constexpr Column kVolume{120, 58};
constexpr Column kMark{178, 10};
constexpr Column kTurnover{188, 62};

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

StockDetailOfAllTickDataView::StockDetailOfAllTickDataView(const std::string& code, const AppUser& user,
                                                           QWidget* parent)
    : QWidget(parent), m_user(user) {
    m_pager.onItemChangeWithStockCode(code);
    setFocusPolicy(Qt::StrongFocus);
}

void StockDetailOfAllTickDataView::showitemTradeTick(AllTickDataPager::TickList ticks, bool anpan) {
    const bool delayed = m_user.hkAuthority() == AppUser::kHkAuthorityDelayed;
    if (m_pager.showitemTradeTick(std::move(ticks), anpan, delayed)) {
        update();
    }
}

void StockDetailOfAllTickDataView::removeDataSource() {
    m_pager.removeDataSource();
    update();
}

bool StockDetailOfAllTickDataView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_L) {
            // Taken here, so no shortcut on the letter fires behind the window.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void StockDetailOfAllTickDataView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        m_pager.moveUp();
        update();
        break;
    case Qt::Key_Down:
        m_pager.moveDown();
        update();
        break;
    case Qt::Key_L:
    case Qt::Key_PageDown:
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void StockDetailOfAllTickDataView::wheelEvent(QWheelEvent* event) {
    if (m_pager.onScrollWheel(event->angleDelta().y())) {
        update();
    }
    event->accept();
}

void StockDetailOfAllTickDataView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background2"));
    const QColor flat = ThemeColors::colorWithName("g-appColor");
    const QColor separator = ThemeColors::colorWithName("g-seperator");

    QFont hintFont = font();
    hintFont.setPixelSize(11);
    painter.setFont(hintFont);
    painter.setPen(flat);
    painter.drawText(QRect(0, 0, width(), kHintHeight), Qt::AlignCenter,
                     text(LocalizedString("提示：使用上下健翻页！")));

    const int headerTop = kHintHeight;
    painter.fillRect(QRect(0, headerTop, width(), kHeaderHeight),
                     ThemeColors::colorWithName("g-background1"));
    QFont bold = font();
    bold.setPixelSize(12);
    bold.setBold(true);
    painter.setFont(bold);
    const Column headers[] = {kTime, kPrice, {kVolume.x, kVolume.width + kMark.width}, kTurnover};
    const char* const titles[] = {"时间", "成交价", "成交量", "成交额"};
    for (int group = 0; group < AllTickDataPager::kColumns; ++group) {
        const int x = kGroupWidth * group;
        for (size_t i = 0; i < 4; ++i) {
            painter.drawText(QRect(x + headers[i].x, headerTop, headers[i].width, kHeaderHeight),
                             Qt::AlignCenter, text(LocalizedString(titles[i])));
        }
    }

    const int tableTop = headerTop + kHeaderHeight;
    const auto& rows = m_pager.dataSource();
    const auto alternating = ThemeColors::controlAlternatingRowBackgroundColors();
    for (int row = 0; row < AllTickDataPager::kRows; ++row) {
        painter.fillRect(QRect(0, tableTop + row * kRowHeight, width(), kRowHeight),
                         alternating[static_cast<size_t>(row % 2)]);
    }
    QFont small = font();
    small.setPixelSize(11);
    QFont label = font();
    label.setPixelSize(12);
    for (int group = 0; group < AllTickDataPager::kColumns && !rows.empty(); ++group) {
        const int x = kGroupWidth * group;
        for (int row = 0; row < AllTickDataPager::kRows; ++row) {
            const All_TickDataModel* model = m_pager.modelAt(row, group);
            if (!model) {
                continue;
            }
            const int y = tableTop + row * kRowHeight;
            const auto cell = [&](const Column& column) {
                return QRect(x + column.x, y, column.width, kRowHeight);
            };
            painter.setFont(small);
            painter.setPen(flat);
            painter.drawText(cell(kTime), Qt::AlignCenter, text(model->timeText()));
            painter.setFont(label);
            painter.setPen(ThemeColors::toQColor(
                Preferences::getUPDOWNKEEPColourWithNomailPrice(model->price, model->preClosePrice)));
            painter.drawText(cell(kPrice), Qt::AlignCenter, text(model->priceText()));
            painter.setPen(ThemeColors::toQColor(
                Preferences::getColourWithInOutFlag(model->inOutFlagall, model->Efloat, model->price)));
            painter.drawText(cell(kVolume), Qt::AlignRight | Qt::AlignVCenter, text(model->volumeText()));
            painter.setPen(ThemeColors::toQColor(Preferences::getColourWithInOutFlag(model->inOutFlagall)));
            painter.drawText(cell(kMark), Qt::AlignRight | Qt::AlignVCenter, text(model->markText()));
            painter.setPen(flat);
            painter.drawText(cell(kTurnover), Qt::AlignRight | Qt::AlignVCenter, text(model->turnoverText()));
        }
    }
    painter.setPen(separator);
    for (const int x : {kGroupWidth, 2 * kGroupWidth + 1}) {
        painter.drawLine(x, headerTop, x, height());
    }
}

}  // namespace kq
