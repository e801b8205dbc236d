#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace kq {

// One row of the ex-rights table: the event's one-line description, left-aligned 13 points in, in the
// digit-aligned system font of 12 points. A description wider than the row wraps inside the row's height;
// what does not fit is cut off.
class VQPowerDataTableCellView : public QWidget {
public:
    static constexpr int kLeftInset = 13;
    static constexpr double kFontSize = 12;

    explicit VQPowerDataTableCellView(QWidget* parent = nullptr);

    const QString& identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    QLabel* contentLabel() const { return m_contentLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addSubViews();
    void layoutSubViews();

    QString m_identifier;
    QLabel* m_contentLabel = nullptr;  // owned as a child
};

}  // namespace kq
