#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"
#include "features/ipo/ui/KQIPO_HK_jishiContentViewCell.h"
#include "ui/KQBaseViewController.h"
#include "ui/controls/KQIndicatorView.h"

#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace kq {

// The cornerstone investors of a Hong Kong new stock as a table of their own: the rows it is given, in
// their order, neither selectable nor clickable. It asks for nothing itself. Main thread only.
class KQIPO_HK_JishiContentViewController : public KQBaseViewController {
public:
    static constexpr double kLinkRowHeight = 20;
    static constexpr double kRowPadding = 6;
    static constexpr double kWrapWidth = 150;
    static constexpr int kSpinnerSize = 60;

    // A missing list keeps the rows; an empty one empties the table.
    void showData(const std::optional<std::vector<ANewStockInstitutioninfoModel>>& rows);
    void removeDataSource();
    void startLoading();
    void stopLoading();
    bool isLoading() const;

    // 20 for a link, else 6 and the value's height wrapped at 150 in the 12-point system font.
    static double heightOfRow(const ANewStockInstitutioninfoModel& row);

    const std::vector<ANewStockInstitutioninfoModel>& dataSource() const { return m_dataSource; }
    QTableWidget* tableView() const { return m_tableView; }
    KQIPO_HK_jishiContentViewCell* cellAt(int row) const;

protected:
    void addSubViews() override;

private:
    void reloadData();

    std::vector<ANewStockInstitutioninfoModel> m_dataSource;
    QPointer<QTableWidget> m_tableView;
    QPointer<KQIndicatorView> m_mProgressIndicator;
};

}  // namespace kq
