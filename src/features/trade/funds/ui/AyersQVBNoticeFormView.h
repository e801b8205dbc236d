#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "features/trade/funds/core/AyersQVBNoticeForm.h"

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kq {

// What both notice forms draw alike: the two page radios over two boxes (the shown one 15 points in and 30
// down, 800 × 300; the other collapsed), rows of label and control in each box, the required-field stars,
// and the toasts, prompts and message boxes the forms' rules ask for. Main thread only.
class AyersQVBNoticeFormView : public QWidget, public AyersQVBNoticeScreen {
public:
    static constexpr int kBoxLeft = 15;
    static constexpr int kBoxTop = 30;
    static constexpr int kBoxWidth = 800;
    static constexpr int kBoxHeight = 300;

    explicit AyersQVBNoticeFormView(QWidget* parent);

    // AyersQVBNoticeScreen: toasts and prompts on this form; message boxes through the application's alerts
    // unless a test hook takes them.
    void showToast(const std::string& text) override;
    void showProgress(double fraction, const std::string& text) override;
    void showError(const std::string& text) override;
    void showAlert(const std::string& text, const std::string& button) override;

    // Takes the message boxes instead of the modal alert (tests).
    std::function<void(const std::string&)> alertHook;
    // The last texts shown, for tests and the developer console.
    const std::string& lastToast() const { return m_lastToast; }
    const std::string& lastError() const { return m_lastError; }
    const std::string& lastAlert() const { return m_lastAlert; }
    const std::string& lastProgress() const { return m_lastProgress; }

    QRadioButton* RadioCashIn() const { return m_radioIn; }
    QRadioButton* RadioCashOut() const { return m_radioOut; }
    QFrame* CashInBoxView() const { return m_inBox; }
    QFrame* CashOutBoxView() const { return m_outBox; }

protected:
    // Lays out the boxes for the page shown.
    void placeBoxes(bool withdraw);
    // A row of a box: a label (the key's text) and a control, with an optional star.
    QLabel* addRow(QGridLayout* grid, int row, std::string_view labelKey, QWidget* control,
                   QLabel* star = nullptr);
    QLabel* makeStar(QWidget* parent);
    static void colourStar(QLabel* star, bool green);
    QLineEdit* makeReadOnlyField(QWidget* parent);
    QPushButton* makeSubmit(QWidget* parent, std::string_view titleKey);
    // The grid of a page's rows, filling its box.
    static QGridLayout* makeBoxGrid(QFrame* box, int verticalSpacing);
    // The voucher's picture button (120 × 40) and its upload button, in one row.
    struct VoucherRow {
        QWidget* row;
        QPushButton* picture;
        QPushButton* upload;
    };
    VoucherRow makeVoucherRow(QWidget* parent);
    // A page's submit and reset buttons, in one row.
    struct PageButtons {
        QWidget* row;
        QPushButton* submit;
        QPushButton* reset;
    };
    PageButtons makePageButtons(QWidget* parent, std::string_view submitKey);
    // The withdrawal amount and its button that asks for the whole balance, in one row.
    struct AmountRow {
        QWidget* row;
        QLineEdit* amount;
        QPushButton* whole;
    };
    AmountRow makeAmountRow(QWidget* parent);
    // The text of `key` in the forms' string table (AyersQVBNoticeForm::kTable), in the interface language.
    static QString localized(std::string_view key);
    static void fillCombo(QComboBox* combo, const std::vector<std::string>& keys, bool localize);
    // Sets a line edit's text without reporting it as typing.
    static void setQuietly(QLineEdit* field, const std::string& text);
    static void setEntries(QComboBox* combo, const std::vector<std::string>& titles, int shown);
    // The voucher button shows the picture, or its title without one.
    static void showPicture(QPushButton* button, const std::optional<Bytes>& picture);

    QRadioButton* m_radioIn = nullptr;
    QRadioButton* m_radioOut = nullptr;
    QFrame* m_inBox = nullptr;
    QFrame* m_outBox = nullptr;

private:
    std::string m_lastToast;
    std::string m_lastError;
    std::string m_lastAlert;
    std::string m_lastProgress;
};

}  // namespace kq
