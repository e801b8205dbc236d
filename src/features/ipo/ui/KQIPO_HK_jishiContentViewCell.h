#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace kq {

// One row of the cornerstone investor table: name, shares subscribed and percentage; "--" for what a row
// lacks.
class KQIPO_HK_jishiContentViewCell : public QWidget {
public:
    static constexpr int kInset = 6;
    static constexpr int kNameWidth = 150;
    static constexpr int kPercentWidth = 44;

    explicit KQIPO_HK_jishiContentViewCell(QWidget* parent = nullptr);
    void showData(const ANewStockInstitutioninfoModel* row);

    QLabel* keyLabel() const { return m_keyLabel; }
    QLabel* volueLabel() const { return m_volueLabel; }
    QLabel* chgLabel() const { return m_chgLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QLabel> m_keyLabel;
    QPointer<QLabel> m_volueLabel;
    QPointer<QLabel> m_chgLabel;
};

}  // namespace kq
