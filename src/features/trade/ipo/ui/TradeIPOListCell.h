#pragma once

#include <QWidget>

#include <string>

class QLabel;
class QPainter;

namespace kq {

class NSTrackingButton;

// The cell of one column of the offers table: a one-line text, cut at its end where the column is too
// narrow, and the centred subscribe button. The table shows the button in the subscribe column and the text
// in every other, and sets what shows each time it hands the cell out; the hidden one keeps what it had.
class TradeIPOListCell : public QWidget {
public:
    static constexpr double kButtonFontSize = 12;
    static inline const QColor kButtonTitleColor{48, 143, 255};

    TradeIPOListCell(std::string identifier, bool isfinish, QWidget* parent = nullptr);

    QLabel* textField() const { return m_textField; }
    NSTrackingButton* mDetailOrderButton() const { return m_button; }
    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(std::string identifier) { m_identifier = std::move(identifier); }
    bool isfinish() const { return m_isfinish; }
    void setIsfinish(bool isfinish) { m_isfinish = isfinish; }

    // The whole text; the field shows as much of it as the cell's width holds.
    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // Shows the button (the subscribe column) or the text.
    void showButton(bool button);
    // The button's size: its title with a little room around it.
    QSize buttonSize() const;
    // Where the button lies in a cell of `rect`: centred.
    QRect buttonRect(const QRect& rect) const;
    // Sizes the cell and lays its subviews out at once, shown or not.
    void setCellSize(const QSize& size);
    // Draws what the cell shows (the text field or the button's title) into `rect` of a table's painter:
    // a table draws its rows with one cell a column instead of a widget per row.
    void drawInto(QPainter& painter, const QRect& rect) const;
    bool showsButton() const { return m_showsButton; }
    // The row the button subscribes to.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    std::string m_identifier;
    bool m_isfinish;
    int m_tag = -1;
    bool m_showsButton = false;
    QString m_text;
    QLabel* m_textField = nullptr;
    NSTrackingButton* m_button = nullptr;
};

}  // namespace kq
