#pragma once

#include "features/warrant/core/VQTermsDataModel.h"

#include <QWidget>

#include <vector>

class QLabel;
class QTableWidget;

namespace kq {

class KQWindowFrameView;
class VQWarrantTableViewModel;

// The terms panel of one warrant or CBBC: a title strip over the terms table and the live-figures table,
// each row two title-and-value pairs. It shows the row lists it is given and computes nothing.
class VQTermsDataViewController : public QWidget {
public:
    static constexpr int kWidth = 574;
    static constexpr int kWidthEnglish = 750;
    static constexpr int kHeight = 570;
    static constexpr int kFrameHeight = 22;
    static constexpr int kTermsHeight = 185;
    static constexpr int kBottomMargin = 24;
    static constexpr int kRowHeight = 26;

    explicit VQTermsDataViewController(QWidget* parent = nullptr);

    // Fills both tables from the contract's row model, its underlying's (may be null) and the page type.
    void setModel(VQWarrantTableViewModel& model, const VQWarrantTableViewModel* corrStockModel, int type,
                  const VQTermsDataRows::Lookups& lookups);
    KQWindowFrameView* windowFrameView() const { return m_windowFrameView; }
    QTableWidget* topView() const { return m_topTable; }
    QTableWidget* bottomView() const { return m_bottomTable; }

private:
    static void showRows(QTableWidget* table, QLabel* title, const QString& text,
                         const std::vector<VQTermsDataModel>& rows);

    KQWindowFrameView* m_windowFrameView;
    QLabel* m_topTitle;
    QTableWidget* m_topTable;
    QLabel* m_bottomTitle;
    QTableWidget* m_bottomTable;
};

}  // namespace kq
