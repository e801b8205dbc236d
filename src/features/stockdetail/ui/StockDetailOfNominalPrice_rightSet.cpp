/*
 * Shows the cards as rows and turns mouse gestures into edits. The list keeps no copy of the
 * cards: painting, hit tests and drops read the editor's array at that moment, so after an edit a
 * repaint is enough. A press only remembers where it began; the release decides between a switch
 * click and a move, and passes either to the editor. The dialog makes the editor first and lends
 * it to the list and the reset button when its view is loaded.
 */
#include "features/stockdetail/ui/StockDetailOfNominalPrice_rightSet.h"

#include "features/stockdetail/core/RightSetEditor.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace kq {

namespace {

constexpr int kIconSize = 20;
constexpr int kTop = 11;
// How close to the line between two rows a drop must land.
constexpr int kDropSlack = 10;

}  // namespace

RightSetListView::RightSetListView(RightSetEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    // The list keeps the height of its rows at opening.
    setFixedSize(kWidth, static_cast<int>(m_editor.dataArray().size()) * kRowHeight);
}

QRect RightSetListView::switchRect(int row) {
    // Measured from the right edge: x is 220 - 8 - 20 = 192, and row 2 starts at 2 * 42 + 11 = 95.
    // Painting and the click test share this rectangle, so the icon and its hit area cannot drift
    // apart.
    return QRect(kWidth - 8 - kIconSize, row * kRowHeight + kTop, kIconSize, kIconSize);
}

int RightSetListView::dropLineAt(int y) const {
    const int rows = static_cast<int>(m_editor.dataArray().size());
    const int line = (y + kRowHeight / 2) / kRowHeight;
    if (line < 0 || line > rows || std::abs(y - line * kRowHeight) > kDropSlack) {
        return -1;
    }
    return line;
}

void RightSetListView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("stocks-StockDetailOfNominalPrice_rightSet-backColor"));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const auto& rows = m_editor.dataArray();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        const int top = row * kRowHeight + kTop;
        const QImage icon = ImageUtils::imageWithName(rows[i].imageName);
        if (!icon.isNull()) {
            painter.drawImage(QRect(14, top, kIconSize, kIconSize), icon);
        }
        painter.setPen(ThemeColors::colorWithName("g-appColor"));
        painter.drawText(QRect(14 + kIconSize + 12, top, 123, 17), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(rows[i].setName));
        const QImage drag = ImageUtils::imageWithName("Drag");
        if (!drag.isNull()) {
            painter.drawImage(QRect(kWidth - 28 - kIconSize, top, kIconSize, kIconSize), drag);
        }
        const QImage button = ImageUtils::imageWithName(rows[i].isSelect ? "r-close" : "r-add");
        if (!button.isNull()) {
            painter.drawImage(switchRect(row), button);
        }
    }
}

void RightSetListView::mousePressEvent(QMouseEvent* event) {
    const int y = event->position().toPoint().y();
    m_pressedRow = y / kRowHeight;
    m_pressedY = y;
}

void RightSetListView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = m_pressedRow;
    // Forgotten before any return, so a release without its own press does nothing.
    m_pressedRow = -1;
    if (row < 0 || row >= static_cast<int>(m_editor.dataArray().size())) {
        return;
    }
    // Under 4 pixels of vertical travel is a click, even if the pointer moved sideways; a click
    // outside the switch changes nothing.
    if (std::abs(at.y() - m_pressedY) < 4) {
        if (switchRect(row).contains(at)) {
            // The switch turns on when the card becomes hidden.
            m_editor.cellButionAction(row, m_editor.dataArray()[static_cast<size_t>(row)].isSelect);
            update();
        }
        return;
    }
    const int line = dropLineAt(at.y());
    if (line >= 0) {
        m_editor.exChangeOne(row, line);
        update();
    }
}

StockDetailOfNominalPrice_rightSet::StockDetailOfNominalPrice_rightSet(int32_t stockType,
                                                                       std::shared_ptr<const StockBaseInfor> stock,
                                                                       bool hiddenKline, NotificationCenter* center)
    : m_editor(std::make_unique<RightSetEditor>(stockType, std::move(stock), hiddenKline, center)) {}

// Defined here because the header only forward-declares the editor, and its unique_ptr needs the
// full type to delete it.
StockDetailOfNominalPrice_rightSet::~StockDetailOfNominalPrice_rightSet() = default;

std::unique_ptr<QWidget> StockDetailOfNominalPrice_rightSet::loadView() {
    auto view = std::make_unique<QWidget>();
    view->setFixedWidth(RightSetListView::kWidth);
    auto* layout = new QVBoxLayout(view.get());  // owned by the view
    layout->setContentsMargins(0, 0, 0, 8);
    m_list = new RightSetListView(*m_editor);
    layout->addWidget(m_list);
    m_backMoren = new QPushButton(QString::fromStdString(LocalizedString("恢复默认设置")));
    layout->addWidget(m_backMoren, 0, Qt::AlignHCenter);
    // The list is the connection's context, so the connection ends when the list is destroyed.
    QObject::connect(m_backMoren, &QPushButton::clicked, m_list, [this] {
        m_editor->backMoren();
        m_list->update();
    });
    return view;
}

}  // namespace kq
