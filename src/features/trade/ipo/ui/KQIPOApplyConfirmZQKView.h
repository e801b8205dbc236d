#pragma once

#include <QWidget>

#include <vector>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"

class QLabel;
class QPushButton;

namespace kq {

// The confirmation panel of broker ZQK's edition: the application's rows as the broker shows them, with
// the date of application, its kind and the financing in rows of their own, and the note that the interest
// is estimated at the highest reference rate. Main thread.
class KQIPOApplyConfirmZQKView : public QWidget {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 530;
    static constexpr int kHeightInWUEWindow = 478;

    explicit KQIPOApplyConfirmZQKView(QWidget* parent = nullptr);

    void loadData(const KQDoveVideIPOApplyViewModel& model);
    // In the application's modal loop: true when confirmed. Broker WUE's window shows a shorter panel.
    static bool showConfirmView(const KQDoveVideIPOApplyViewModel& model, bool inWUEWindow);

    QString valueText(size_t index) const;
    QString captionText(size_t index) const;
    size_t rowCount() const { return m_values.size(); }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    std::vector<QLabel*> m_captions;
    std::vector<QLabel*> m_values;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kq
