#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "features/trade/ipo/core/IpoSession.h"
#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/TradeStuctData.h"

class QLabel;

namespace kq {

struct IpoScreenHooks;
class KQCommonIPOApplyView;
class KQIPOApplyFormView;
class TradeProxy;

// The apply window: it asks the broker for the offer's terms and hands them with the row to the form, then
// runs the user-confirmation page and the confirmation panel and sends the application or the change, and
// shows the broker's answer, or that none came in time. Main thread.
class KQIPOApplyViewController : public QWidget {
public:
    // The window runs its modal steps and prompts through `hooks`; its form opens pages on their hosts.
    KQIPOApplyViewController(IpoSession& session, std::shared_ptr<IpoScreenHooks> hooks,
                             QWidget* parent = nullptr);

    void setApplyInfoData(std::shared_ptr<TradeStuctData> row) { m_applyInfoData = std::move(row); }
    const std::shared_ptr<TradeStuctData>& applyInfoData() const { return m_applyInfoData; }
    void setBeginDate(std::string date) { m_beginDate = std::move(date); }
    void setEndDate(std::string date) { m_endDate = std::move(date); }
    void setTitle(const QString& title);
    // Ends the window (the opener stops its modal loop and closes the panel).
    std::function<void()> closeWindow;

    // The form of the trading broker, chosen when the window is made.
    KQIPOApplyFormView* IPOApplyView() const { return m_form; }
    // The form as the common one; null when the broker has another.
    KQCommonIPOApplyView* commonForm() const;
    QLabel* titleLabel() const { return m_title; }

    virtual void queryEIPOdetailList();
    void confirmButtonClick(KQDoveVideIPOApplyViewModel& model);
    virtual bool placeOrderEIPO(const KQDoveVideIPOApplyViewModel& model);
    bool EIPOModifyOrder(const KQDoveVideIPOApplyViewModel& model);

protected:
    using FormMaker = std::function<KQIPOApplyFormView*(const std::string& org, QWidget* parent)>;
    // A window whose form another maker than the trading broker's choice makes.
    KQIPOApplyViewController(IpoSession& session, std::shared_ptr<IpoScreenHooks> hooks, QWidget* parent,
                             const FormMaker& makeForm);

    void showEvent(QShowEvent* event) override;
    // The confirmation panel of the edition; true when the user confirmed.
    virtual bool showConfirmView(const KQDoveVideIPOApplyViewModel& model);
    void close();
    void requestDetail();
    // The session's latest cash record of the offer's currency; none before a cash reply.
    static std::shared_ptr<TradeStuctData> applyCashRecord(TradeProxy& link,
                                                           const std::optional<std::string>& marketCode);
    IpoSession& session() const { return m_session; }
    const std::shared_ptr<IpoScreenHooks>& hooks() const { return m_hooks; }

private:
    IpoSession& m_session;
    std::shared_ptr<IpoScreenHooks> m_hooks;
    std::shared_ptr<TradeStuctData> m_applyInfoData;
    std::string m_beginDate;
    std::string m_endDate;
    QLabel* m_title = nullptr;
    KQIPOApplyFormView* m_form = nullptr;
};

}  // namespace kq
