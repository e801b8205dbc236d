#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace kq {

// A row with one label at its left edge and one at its right edge, both vertically centred. Main thread only.
class KQDoubleLabelView : public QWidget {
public:
    static constexpr double kFontSize = 12;
    static inline const QColor kTextColor = QColor::fromRgbF(0.2f, 0.2f, 0.2f);

    explicit KQDoubleLabelView(QWidget* parent = nullptr);

    QLabel* leftLabel() const { return m_leftLabel; }
    QLabel* rightLabel() const { return m_rightLabel; }

private:
    QLabel* m_leftLabel = nullptr;
    QLabel* m_rightLabel = nullptr;
};

}  // namespace kq
