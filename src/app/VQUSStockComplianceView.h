#pragma once

#include <QWidget>

#include <string_view>

class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace kq {

// The US-stock market-data usage agreement: accept or decline, then confirm. The choice takes effect when an
// option is clicked: accepting turns the signed-in user's US compliance on and stores the acceptance in the
// user's preferences; declining turns it off and stores nothing, so the next log-in asks again. Closing the
// panel before choosing declines and keeps it open once. Main thread only.
class VQUSStockComplianceView : public QWidget {
public:
    static constexpr int kPanelWidth = 480;
    static constexpr int kPanelHeight = 467;
    static constexpr std::string_view kPanelTitle = "美股行情使用协议";

    VQUSStockComplianceView();

    // Whether this log-in must ask: not for a user limited to the US basic price, not for one who accepted
    // before (whose compliance is turned on here).
    static bool needsToAsk();
    // The modal panel; returns once it has closed.
    static void runModal();

    QLabel* title2TextField() const { return m_title2TextField; }
    QTextEdit* bottomTextView() const { return m_bottomTextView; }
    QRadioButton* radioButton1() const { return m_radioButton1; }
    QRadioButton* radioButton2() const { return m_radioButton2; }
    QLabel* errorTipsTextField() const { return m_errorTipsTextField; }
    QPushButton* confirmButton() const { return m_confirmButton; }

    void radioButtonAction(QRadioButton* sender);
    void confirmButtonAction();
    void agree();
    void disAgree();
    // The close rule of the title bar: closes once a choice is made, else declines and stays open.
    bool windowShouldClose();

private:
    QLabel* m_title2TextField = nullptr;
    QTextEdit* m_bottomTextView = nullptr;
    QRadioButton* m_radioButton1 = nullptr;
    QRadioButton* m_radioButton2 = nullptr;
    QLabel* m_errorTipsTextField = nullptr;
    QPushButton* m_confirmButton = nullptr;
};

}  // namespace kq
