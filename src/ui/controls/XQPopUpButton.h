#pragma once

#include <QComboBox>

namespace kq {

// The pop-up of the stored screen layouts: a filled rounded face (another colour while the list is empty),
// the title in the application colour and the themed arrow at the right end. Main thread only.
class XQPopUpButton : public QComboBox {
public:
    static constexpr double kCornerRadius = 5;
    static constexpr int kTitleLeft = 8;
    static constexpr int kArrowRoom = 16;
    static constexpr int kArrowRightInset = 6;

    explicit XQPopUpButton(QWidget* parent = nullptr);

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

}  // namespace kq
