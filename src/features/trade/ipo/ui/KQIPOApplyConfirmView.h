#pragma once

#include <QWidget>

#include <vector>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"

class QLabel;
class QPushButton;

namespace kq {

// The confirmation panel of an application: the offer, the quantity, the cash put up, the financing (its
// ratio or amount by the application's kind), interest, fee and the amount payable. Main thread.
class KQIPOApplyConfirmView : public QWidget {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 370;

    explicit KQIPOApplyConfirmView(QWidget* parent = nullptr);

    void loadData(const KQDoveVideIPOApplyViewModel& model);
    // In the application's modal loop: true when confirmed.
    static bool showConfirmView(const KQDoveVideIPOApplyViewModel& model);

    // The value shown in row `index` (for the caption and value pairs in display order).
    QString valueText(size_t index) const;
    QString captionText(size_t index) const;
    size_t rowCount() const { return m_values.size(); }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLabel* m_title = nullptr;
    std::vector<QLabel*> m_captions;
    std::vector<QLabel*> m_values;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kq
