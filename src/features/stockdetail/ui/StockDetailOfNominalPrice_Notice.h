#pragma once

#include "features/stockdetail/core/StockNoticStore.h"
#include "marketdata/quotes/SecurityQuote.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

class AppUser;
class NSSelectedButton;

// The older per-stock alert form: the stock's name, code, last price and change, a rise-to price, a fall-to
// price and a day-change threshold behind their check boxes, and a remind switch that stays on only with a
// threshold on. Confirm keeps the numbers in the user's alert settings for the rest of the run; nothing is
// checked and nothing reaches the server.
class StockDetailOfNominalPrice_Notice : public QWidget {
public:
    static constexpr int kWidth = 246;
    static constexpr int kHeight = 250;

    // Keeps the settings in `user`'s (the signed-in one, which outlives the form). `buttonViewNotice`, when
    // given, is selected while the remind switch is on.
    StockDetailOfNominalPrice_Notice(std::string stockCode, AppUser& user,
                                     NSSelectedButton* buttonViewNotice = nullptr, QWidget* parent = nullptr);

    // Called when confirm or cancel is done with the form.
    void setCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }
    void showData(const SecurityQuote& quote);

    void noticeRemidAction();
    void SUREAction();
    void CANELAction();

    QLabel* stockNameTextField() const { return m_stockNameTextField; }
    QLabel* stockUpOrDownTextField() const { return m_stockUpOrDownTextField; }
    QLabel* stockCodeTextField() const { return m_stockCodeTextField; }
    QLabel* stockEduFduTextField() const { return m_stockEduFduTextField; }
    QCheckBox* stockUpTOButton() const { return m_stockUpTOButton; }
    QCheckBox* stockDownTOButton() const { return m_stockDownTOButton; }
    QCheckBox* stockDayUporDownButton() const { return m_stockDayUporDownButton; }
    QCheckBox* NoticeToRemidButton() const { return m_NoticeToRemidButton; }
    QLineEdit* stockUpTOTextField() const { return m_stockUpTOTextField; }
    QLineEdit* stockDownTOTextField() const { return m_stockDownTOTextField; }
    QLineEdit* stockDayUporDownTextField() const { return m_stockDayUporDownTextField; }
    QPushButton* sureButton() const { return m_sureButton; }
    QPushButton* canelButton() const { return m_canelButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void finish();
    void setAlertSelected(bool selected);

    std::string m_stockCode;
    AppUser& m_user;
    QPointer<NSSelectedButton> m_buttonViewNotice;
    std::function<void()> m_onClose;
    QLabel* m_stockNameTextField = nullptr;
    QLabel* m_stockUpOrDownTextField = nullptr;
    QLabel* m_stockCodeTextField = nullptr;
    QLabel* m_stockEduFduTextField = nullptr;
    QCheckBox* m_stockUpTOButton = nullptr;
    QCheckBox* m_stockDownTOButton = nullptr;
    QCheckBox* m_stockDayUporDownButton = nullptr;
    QCheckBox* m_NoticeToRemidButton = nullptr;
    QLineEdit* m_stockUpTOTextField = nullptr;
    QLineEdit* m_stockDownTOTextField = nullptr;
    QLineEdit* m_stockDayUporDownTextField = nullptr;
    QPushButton* m_sureButton = nullptr;
    QPushButton* m_canelButton = nullptr;
};

}  // namespace kq
