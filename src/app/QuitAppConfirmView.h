#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kq {

// The question asked before a broker's edition quits from the main window: "是否退出" with the application's
// name, a "不再提示" box and the answers. The view ends the sheet it sits in with the answer code; the box
// saves the don't-ask-again choice at once, before any answer.
class QuitAppConfirmView : public QWidget {
public:
    static constexpr int kAnswerConfirm = 1000;
    static constexpr int kAnswerCancel = 1001;
    static constexpr int kPanelWidth = 420;
    static constexpr int kPanelHeight = 150;

    QuitAppConfirmView();

    QLabel* tipsTitleLabel() const { return m_tipsTitleLabel; }
    QLabel* tipsLabel() const { return m_tipsLabel; }
    QCheckBox* nolongerPromptCheckButton() const { return m_nolongerPromptCheckButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* OKButton() const { return m_OKButton; }

    void confirmButtonAction();
    void cancleButtonAction();
    void noLongerPromptAction();

private:
    // Ends the sheet this view sits in.
    void endSheet(int code);

    QLabel* m_tipsTitleLabel = nullptr;
    QLabel* m_tipsLabel = nullptr;
    QCheckBox* m_nolongerPromptCheckButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_OKButton = nullptr;
};

}  // namespace kq
