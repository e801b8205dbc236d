#pragma once

#include <QString>
#include <QWidget>

namespace kq {

// The title bar of a stock page list card: the card's name in 12-point "g-appColor", 4 points in from the
// left and centred vertically, on "g-background3" inside a 1-point "g-seperator" border.
class DetailCardTitleView : public QWidget {
public:
    static constexpr int kPaddingLeft = 4;
    static constexpr double kFontSize = 12;

    explicit DetailCardTitleView(QString text, QWidget* parent = nullptr);
    const QString& text() const { return m_text; }
    void setText(QString text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

}  // namespace kq
