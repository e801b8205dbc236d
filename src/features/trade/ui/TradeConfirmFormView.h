#pragma once

#include "features/trade/core/TradeConfirmGrid.h"
#include "features/trade/core/TradeConfirmSending.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

namespace kq {

class NSLabel;
class StockBaseInfroManager;
class TradeStuctData;
class XQButton;

// The name of a security of the record: its market and code through `master`; empty when unknown.
QString tradeConfirmStockName(const TradeStuctData& order, const StockBaseInfroManager& master);
// The record's side in its colour: buy red, sell (2 and above) blue.
QColor tradeConfirmSideColour(int64_t side);

// What the place-order, cancel-order and modify-order forms share: captions and values by their names, the
// trade-password row with its "enter every time" option, the OK and Cancel buttons, the password check, and
// the placing of every subview by its form's grid. A subview the grid leaves out keeps an empty frame.
// Main thread only.
class TradeConfirmFormView : public QWidget {
public:
    static constexpr std::string_view kCaptionKey = "g-appSecondColor";
    static constexpr std::string_view kValueKey = "g-appColor";
    static inline const QColor kOKColor{42, 126, 225};
    static inline const QColor kPasswordTextColor{51, 51, 51};
    static inline const QColor kPlaceholderColor{153, 153, 153};

    // The broker's session comes from `sessions`, which outlives the form; the outcomes go to `outlet`.
    TradeConfirmFormView(TradeInstancetype& sessions, TradeConfirmSending::Outlet outlet,
                         QWidget* parent = nullptr);

    // The subview of that property name; null when the form has none.
    QWidget* subview(const std::string& name) const;
    template <class T>
    T* subviewAs(const std::string& name) const {
        return dynamic_cast<T*>(subview(name));
    }
    QLineEdit* passwordTextField() const { return m_password; }
    XQButton* remindPasswordButton() const { return m_remind; }

    // Ends the dialog: the panel's modal session stops and it closes.
    void setCloser(std::function<void()> closer) { m_closer = std::move(closer); }
    // OK, from the button or Return anywhere in the dialog; a second press after the hand-over does nothing.
    virtual void okPressed() = 0;
    // Places the subviews by the grid for the form's size; a hidden form gets no resize events of its own.
    virtual void relayout() = 0;
    void cancelPressed();
    // The request went to the broker: the dialog ends, and nothing is sent twice.
    bool handedOver() const { return m_handedOver; }

protected:
    NSLabel* caption(const std::string& name, std::string_view key, bool hidden = false);
    NSLabel* value(const std::string& name, const QString& sample);
    // The password caption and field, the option and its caption, OK and Cancel.
    void addPasswordRow(const std::string& captionName, const std::string& optionCaptionName,
                        bool optionSelected);
    void addButtons();
    void addSubview(const std::string& name, QWidget* view);
    void applyFrames(const TradeConfirmGrid::Frames& frames);

    // Password row state: hidden when the account remembers its password or the broker asks for none.
    void setPasswordRowState(const UserTradeAccountInfor& account, const std::string& org);
    // The "enter every time" option: refused without a logged-in account (and, when asked, a locked one).
    void toggleRemind(std::string_view notLoggedInKey, bool refuseLocked);
    // The check of OK: false after its prompt (empty or wrong password).
    bool checkPassword(const TradeConfirmSending::Context& context);
    // The first checks of OK in their order (account, session, password); nothing when one failed after its
    // prompt, or when the request has gone already.
    std::optional<TradeConfirmSending::Context> readyToSend();
    // The read-only rows of an open order (cancel and modify): account, broker, market, type, side in its
    // colour, code and name.
    void fillOrderRows(const TradeStuctData& order, const TradeConfirmSending::Context& context,
                       const StockBaseInfroManager& master);
    void setLabelText(const std::string& name, const QString& text);
    // What the request carries: the kept password when the field is hidden, else the typed text.
    std::string passwordForRequest(const UserTradeAccountInfor& account) const;
    // The pending state of a hand-over; the field is wiped as the request leaves.
    TradeConfirmSending::Pending pendingFor(TradeConfirmSending::Kind kind,
                                            const TradeConfirmSending::Context& context);
    // After a hand-over: wipe the field and close; NotSent says so and keeps the dialog open.
    void finishHandover(TradeConfirmSending::Handover handover);

    void showError(std::string_view key);
    void showErrorText(const std::string& text);
    // While the order ledger cannot write, each confirmation says so as it opens: the fate of what is
    // confirmed now does not outlive a restart.
    void showEvent(QShowEvent* event) override;

    TradeInstancetype& sessions() const { return m_sessions; }

    bool m_handedOver = false;
    // The remember option's refusal text, and whether a locked account is refused too.
    std::string_view m_notLoggedInKey = TradeConfirmSending::kTextLoginFirst;
    bool m_refuseLocked = false;

private:
    void remindClicked();
    void fitCaptions();
    static void tipIfCut(NSLabel& label);

    TradeInstancetype& m_sessions;
    TradeConfirmSending::Outlet m_outlet;

    std::map<std::string, QWidget*> m_subviews;
    std::vector<std::string> m_captions;
    QLineEdit* m_password = nullptr;
    XQButton* m_remind = nullptr;
    std::string m_captionName;
    std::string m_optionCaptionName;
    std::function<void()> m_closer;
};

}  // namespace kq
