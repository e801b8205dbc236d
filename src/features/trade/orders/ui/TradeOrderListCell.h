#pragma once

#include <QColor>
#include <QWidget>

#include <string>

class QLabel;

namespace kq {

class NSTrackingButton;

// The cell of one column in one row of an order table (the IPO applications table uses it too): either one
// centred text, or an order's status text followed by the cancel and modify buttons. Its owner hides what
// the row does not use. It can flash its background in the rise or fall colour for 0.3 s.
class TradeOrderListCell : public QWidget {
public:
    static constexpr int kFlashMilliseconds = 300;
    static constexpr int kStatusWidth = 56;
    static constexpr int kButtonWidth = 30;
    // Between the English status and buttons, which take their titles' width.
    static constexpr int kEnglishGap = 10;

    TradeOrderListCell(std::string identifier, bool isfinish, QWidget* parent = nullptr);

    QLabel* textField() const { return m_textField; }
    QLabel* statustextField() const { return m_statustextField; }
    NSTrackingButton* mCancleOrderButton() const { return m_cancelButton; }
    NSTrackingButton* mModifyOrderButton() const { return m_modifyButton; }
    const std::string& identifier() const { return m_identifier; }
    bool isfinish() const { return m_isfinish; }

    void startFlashByRise(bool rise);
    // The flash colour now; transparent when none shows.
    const QColor& flashColor() const { return m_flash; }
    static QColor riseColor();
    static QColor fallColor();
    // The width its shown texts and buttons take, so that a column fitted to its contents shows them whole.
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    std::string m_identifier;
    bool m_isfinish;
    bool m_english;
    QLabel* m_textField = nullptr;
    QLabel* m_statustextField = nullptr;
    NSTrackingButton* m_cancelButton = nullptr;
    NSTrackingButton* m_modifyButton = nullptr;
    QColor m_flash{Qt::transparent};
};

}  // namespace kq
