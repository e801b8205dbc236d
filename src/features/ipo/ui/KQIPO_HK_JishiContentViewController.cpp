#include "features/ipo/ui/KQIPO_HK_JishiContentViewController.h"

#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QEvent>
#include <QHeaderView>

#include <cmath>

namespace kq {

double KQIPO_HK_JishiContentViewController::heightOfRow(const ANewStockInstitutioninfoModel& row) {
    if (!row.value) return kRowPadding;
    if (row.value->starts_with("http:") || row.value->starts_with("https:")) return kLinkRowHeight;
    return kRowPadding + TextMeasure::sizeOfFont(QString::fromStdString(*row.value),
                                                 Fonts::systemFontOfSize(12),
                                                 QSizeF(kWrapWidth, TextMeasure::kUnlimited), 0)
                             .height();
}

void KQIPO_HK_JishiContentViewController::addSubViews() {
    QWidget* root = view();
    m_tableView = new QTableWidget(0, 1, root);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    QPalette palette = m_tableView->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::AlternateBase, ThemeColors::colorWithName("g-background2"));
    m_tableView->setPalette(palette);
    m_tableView->viewport()->setAutoFillBackground(false);
    // Rows are neither selected nor clicked.
    m_tableView->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    ViewHelpers::addFullSubview(root, m_tableView);
    m_mProgressIndicator = new KQIndicatorView(root);
    m_mProgressIndicator->setDrawBackground(false);
    m_mProgressIndicator->hide();
}

void KQIPO_HK_JishiContentViewController::layoutSubViews() {
    m_mProgressIndicator->setFixedSize(kSpinnerSize, kSpinnerSize);
    view()->installEventFilter(this);
}

bool KQIPO_HK_JishiContentViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize && m_mProgressIndicator) {
        m_mProgressIndicator->move((view()->width() - kSpinnerSize) / 2,
                                   (view()->height() - kSpinnerSize) / 2);
    }
    return KQBaseViewController::eventFilter(watched, event);
}

void KQIPO_HK_JishiContentViewController::showData(
    const std::optional<std::vector<ANewStockInstitutioninfoModel>>& rows) {
    if (!rows) return;
    m_dataSource = *rows;
    reloadData();
}

void KQIPO_HK_JishiContentViewController::removeDataSource() {
    m_dataSource.clear();
    reloadData();
}

void KQIPO_HK_JishiContentViewController::startLoading() {
    view();
    if (m_mProgressIndicator->isLoading()) return;
    m_mProgressIndicator->show();
    m_mProgressIndicator->raise();
    m_mProgressIndicator->startLoading();
}

void KQIPO_HK_JishiContentViewController::stopLoading() {
    view();
    m_mProgressIndicator->stopLoading();
    m_mProgressIndicator->hide();
}

bool KQIPO_HK_JishiContentViewController::isLoading() const {
    return m_mProgressIndicator && m_mProgressIndicator->isLoading();
}

void KQIPO_HK_JishiContentViewController::reloadData() {
    view();
    m_tableView->setRowCount(static_cast<int>(m_dataSource.size()));
    for (size_t row = 0; row < m_dataSource.size(); ++row) {
        auto* cell = cellAt(static_cast<int>(row));
        if (!cell) {
            cell = new KQIPO_HK_jishiContentViewCell;
            m_tableView->setCellWidget(static_cast<int>(row), 0, cell);
        }
        cell->showData(&m_dataSource[row]);
        m_tableView->setRowHeight(static_cast<int>(row),
                                  static_cast<int>(std::ceil(heightOfRow(m_dataSource[row]))));
    }
}

KQIPO_HK_jishiContentViewCell* KQIPO_HK_JishiContentViewController::cellAt(int row) const {
    if (!m_tableView) return nullptr;
    return dynamic_cast<KQIPO_HK_jishiContentViewCell*>(m_tableView->cellWidget(row, 0));
}

}  // namespace kq
