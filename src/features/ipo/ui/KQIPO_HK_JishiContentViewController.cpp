#include "features/ipo/ui/KQIPO_HK_JishiContentViewController.h"

#include "features/ipo/ui/DishRoadViewKit.h"
#include "features/ipo/ui/IpoPaneList.h"
#include "ui/Fonts.h"
#include "ui/TextMeasure.h"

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
    m_tableView = IpoPaneList::makeList(root, false);
    m_mProgressIndicator = IpoPaneList::makeSpinner(root, kSpinnerSize);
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
    IpoPaneList::startSpinner(*m_mProgressIndicator);
}

void KQIPO_HK_JishiContentViewController::stopLoading() {
    view();
    IpoPaneList::stopSpinner(*m_mProgressIndicator);
}

bool KQIPO_HK_JishiContentViewController::isLoading() const {
    return m_mProgressIndicator && m_mProgressIndicator->isLoading();
}

void KQIPO_HK_JishiContentViewController::reloadData() {
    view();
    m_tableView->setRowCount(static_cast<int>(m_dataSource.size()));
    for (size_t row = 0; row < m_dataSource.size(); ++row) {
        auto* cell =
            IpoPaneList::placedCell<KQIPO_HK_jishiContentViewCell>(*m_tableView, static_cast<int>(row));
        cell->showData(&m_dataSource[row]);
        m_tableView->setRowHeight(static_cast<int>(row),
                                  static_cast<int>(std::ceil(heightOfRow(m_dataSource[row]))));
    }
}

KQIPO_HK_jishiContentViewCell* KQIPO_HK_JishiContentViewController::cellAt(int row) const {
    return IpoPaneList::cellAt<KQIPO_HK_jishiContentViewCell>(m_tableView, row);
}

}  // namespace kq
