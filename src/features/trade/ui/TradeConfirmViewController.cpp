#include "features/trade/ui/TradeConfirmViewController.h"

#include "features/trade/core/ModifyOrderConfirmRules.h"
#include "features/trade/core/TradeConfirmSending.h"
#include "features/trade/core/TradeOrderTicket.h"
#include "features/trade/core/TradeRecentPlacements.h"
#include "features/trade/ui/CancelOrderConfirmView.h"
#include "features/trade/ui/ModifyOrderConfirmView.h"
#include "features/trade/ui/TradeConfirmPanel.h"
#include "features/trade/ui/TradeConfirmView.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/LocalizedText.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <map>
#include <optional>
#include <set>

namespace kq {

namespace {

using ModifyOrderConfirmRules::integerOf;

// Under an unknown outcome's text: nothing is asked of the broker until the next trade log-in reads its
// lists.
constexpr std::string_view kTextCheckedAfterTradeLogin = "重新登录交易后核实";

// The window an unknown outcome's prompt shows over: the active one, unless that is a modal alert of the same
// moment (the link's loss): as the alert's child the prompt would go with it. Then a window under it.
QWidget* promptOwner() {
    QWidget* active = QApplication::activeWindow();
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !active || active->window() != modal->window()) return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != modal->window() && window->isVisible() && window->windowType() == Qt::Window &&
            window->windowModality() == Qt::NonModal)
            return window;
    }
    return nullptr;
}

// Outcomes over the main window: a success prompt, or an alert titled "提示" raised without waiting.
class ScreenPresenter final : public TradeConfirmSending::Presenter,
                              public std::enable_shared_from_this<ScreenPresenter> {
public:
    void showSuccess(const std::string& text) override {
        XQPromptView::showSuccess(QString::fromStdString(text));
    }
    void showAlert(const std::string& text) override {
        MainQueue::shared().async([text] {
            JZVConfirmView::runAlertWithTitle(localizedText("提示"), QString::fromStdString(text));
        });
    }
    // Main thread, as the fates that follow.
    // While its fate is unknown the prompt offers to stop waiting for it; the fate takes its text and the
    // offer away. It holds no loop of its own: the trade log-in, after which the broker's lists tell the
    // fate, stays at hand while it shows.
    uint64_t showPending(const std::string& text, std::function<void()> dismiss) override {
        const uint64_t key = ++m_lastKey;
        m_prompts[key];
        const QString content =
            QString::fromStdString(text) + QStringLiteral("\n") + localizedText(kTextCheckedAfterTradeLogin);
        MainQueue::shared().async([weak = weak_from_this(), key, content, dismiss = std::move(dismiss)] {
            const auto self = weak.lock();
            if (!self || !self->m_prompts.contains(key)) return;
            auto stopWaiting = std::make_shared<bool>(false);
            const QPointer<JZVConfirmView> view = JZVConfirmView::showWithTitle(
                localizedText("提示"), content, !dismiss,
                dismiss ? std::optional(localizedText(TradeConfirmSending::kTextStopWaiting)) : std::nullopt,
                std::nullopt, promptOwner(), [weak, key, dismiss, stopWaiting](int) {
                    const auto kept = weak.lock();
                    if (!kept) return;
                    const auto found = kept->m_prompts.find(key);
                    const bool fated = found != kept->m_prompts.end() && found->second.fate.has_value();
                    if (found != kept->m_prompts.end()) kept->m_prompts.erase(found);
                    if (*stopWaiting && !fated && dismiss) dismiss();
                });
            if (!view) return;
            view->setPanelHeight(promptHeight(content));
            // A modal alert holds every click: it stays above the prompt, never hidden under it.
            if (QWidget* modal = QApplication::activeModalWidget()) modal->window()->raise();
            // Pressed before its click answers: only this button stops the waiting, not Escape or the close.
            if (view->cancelButton())
                QObject::connect(view->cancelButton(), &QAbstractButton::pressed, view,
                                 [stopWaiting] { *stopWaiting = true; });
            // Gone with the window it showed over, unanswered: the fate is then a message of its own.
            QObject::connect(view, &QObject::destroyed, [weak, key] {
                if (const auto kept = weak.lock()) {
                    const auto found = kept->m_prompts.find(key);
                    if (found != kept->m_prompts.end() && !found->second.view) kept->m_prompts.erase(found);
                }
            });
            Prompt& prompt = self->m_prompts[key];
            prompt.view = view;
            if (prompt.fate) showFateIn(*view, *prompt.fate);
        });
        return key;
    }
    void showFate(uint64_t pending, const std::string& text, bool accepted) override {
        const auto found = m_prompts.find(pending);
        if (found == m_prompts.end()) {
            // Closed before the fate came: the fate is the one message left to show.
            Presenter::showFate(pending, text, accepted);
            return;
        }
        found->second.fate = QString::fromStdString(text);
        if (found->second.view) showFateIn(*found->second.view, *found->second.fate);
    }

    // Told once: in its prompt, or, the prompt answered, as a message of its own; the user's answer to it
    // counts as told, and only the fate, once settled, is told again.
    void showNotice(uint64_t pending, const std::string& text) override {
        if (!m_noticed.insert(pending).second) return;
        const auto found = m_prompts.find(pending);
        if (found == m_prompts.end() || !found->second.view) {
            Presenter::showNotice(pending, text);
            return;
        }
        // Still waiting: the offer to stop stays, for the user to decide.
        const QString content = QString::fromStdString(text);
        found->second.view->setContentString(content);
        found->second.view->setPanelHeight(promptHeight(content));
    }

private:
    static void showFateIn(JZVConfirmView& view, const QString& fate) {
        view.setContentString(fate);
        // Nothing is left to stop waiting for: OK alone, as an alert.
        view.becomeAlert();
        view.setPanelHeight(promptHeight(fate));
    }

    // The panels' rule measures the message whole; the prompt's lines each stand alone, so a prompt of
    // short lines is as tall as the short alert it often shows beside (the link's loss, in Chinese).
    static int promptHeight(const QString& content) {
        for (const QString& line : content.split(QLatin1Char('\n'))) {
            if (JZVConfirmView::panelHeightForLength(line.size()) != JZVConfirmView::kShortHeight)
                return JZVConfirmView::kTallHeight;
        }
        return JZVConfirmView::kShortHeight;
    }

    struct Prompt {
        QPointer<JZVConfirmView> view;
        std::optional<QString> fate;
    };
    uint64_t m_lastKey = 0;
    std::map<uint64_t, Prompt> m_prompts;
    std::set<uint64_t> m_noticed;
};

}  // namespace

TradeConfirmViewController::TradeConfirmViewController(
    TradeInstancetype& sessions, std::shared_ptr<MarketDataPort> port,
    std::shared_ptr<TradeConfirmSending::Presenter> presenter)
    : m_sessions(sessions),
      m_port(std::move(port)),
      m_outlet{std::move(presenter)},
      m_placements(std::make_shared<TradeRecentPlacements>()) {}

std::shared_ptr<TradeConfirmSending::Presenter> TradeConfirmViewController::makeScreenPresenter() {
    return std::make_shared<ScreenPresenter>();
}

std::unique_ptr<TradeConfirmPanel> TradeConfirmViewController::makePlaceOrder(
    const ReqOrderFee& order, std::shared_ptr<const ResQueryTradeFee> fee, int32_t accountType,
    QWidget* parent) {
    const auto context = TradeConfirmSending::currentContext(m_sessions);
    const int type = static_cast<int>(integerOf(order.trade_type()));
    const bool details = context.simulated || TraderTools::isShowDetailFees(context.org);
    // A buy of a "JQW" margin account is financed: the panel widens for the notes.
    const bool financed = context.org == "JQW" && order.order_side() == "1" &&
                          accountType == TradeOrderTicket::kAccountTypeMargin;
    const auto size = TradeConfirmGrid::placeOrderPanel(context.simulated, type, details, financed);
    auto panel = std::make_unique<TradeConfirmPanel>(localizedText("下单确认"), size, parent);
    auto* form = new TradeConfirmView(context.simulated, m_sessions, m_outlet, m_placements);
    panel->setForm(form);
    if (!context.simulated) {
        if (!details) form->setShowDetailsFees(false);
        form->passwordTextField()->setHidden(true);
    }
    form->setCompletion([](bool, const std::optional<std::string>&) {});
    form->loadData(order, std::move(fee));
    return panel;
}

void TradeConfirmViewController::openConfirmation(const ReqOrderFee& order,
                                                  const std::shared_ptr<const ResQueryTradeFee>& fee,
                                                  const std::string&, int32_t accountType) {
    makePlaceOrder(order, fee, accountType)->exec();
}

std::unique_ptr<TradeConfirmPanel> TradeConfirmViewController::makeCancelOrder(
    const std::shared_ptr<TradeStuctData>& order, std::shared_ptr<const ReferencePort> reference,
    QWidget* parent) {
    const auto context = TradeConfirmSending::currentContext(m_sessions);
    if (!context.account) {
        XQPromptView::showError(localizedText(TradeConfirmSending::kTextNotLoggedIn));
        return nullptr;
    }
    if (!context.proxy || !order) return nullptr;
    const int type = static_cast<int>(integerOf(order->trade_type()));
    auto panel = std::make_unique<TradeConfirmPanel>(
        localizedText("撤单确认"), TradeConfirmGrid::cancelOrderPanel(context.simulated, type), parent);
    auto* form = new CancelOrderConfirmView(context.simulated, std::move(reference), m_sessions, m_outlet);
    panel->setForm(form);
    form->loadData(order);
    return panel;
}

std::unique_ptr<TradeConfirmPanel> TradeConfirmViewController::makeModifyOrder(
    const std::shared_ptr<TradeStuctData>& order, std::shared_ptr<MarketDataPort> port, QWidget* parent) {
    const auto context = TradeConfirmSending::currentContext(m_sessions);
    if (!context.proxy || !context.account) {
        XQPromptView::showError(localizedText(TradeConfirmSending::kTextNotLoggedIn));
        return nullptr;
    }
    if (!order) return nullptr;
    const int type = static_cast<int>(integerOf(order->trade_type()));
    const int width = TradeConfirmGrid::modifyOrderPanel(context.simulated, type).width;
    auto panel = std::make_unique<TradeConfirmPanel>(
        localizedText("改单确认"),
        TradeConfirmGrid::modifyOrderPanel(context.simulated, type,
                                           ModifyOrderConfirmView::stopNoteHeight(width)),
        parent);
    auto* form = new ModifyOrderConfirmView(context.simulated, std::move(port), m_sessions, m_outlet);
    panel->setForm(form);
    form->loadData(order);
    return panel;
}

void TradeConfirmViewController::QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order) {
    if (auto panel = makeCancelOrder(order, m_port, dialogParent())) panel->exec();
}

void TradeConfirmViewController::QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order) {
    if (auto panel = makeModifyOrder(order, m_port, dialogParent())) panel->exec();
}

void TradeConfirmViewController::setDialogParent(std::function<QWidget*()> window) {
    m_dialogParent = std::move(window);
}

std::shared_ptr<TradeConfirmViewController> makeTradeConfirmDialogs(TradeOrderLedger& ledger,
                                                                    TradeInstancetype& sessions,
                                                                    std::shared_ptr<MarketDataPort> port) {
    auto dialogs = std::make_shared<TradeConfirmViewController>(
        sessions, std::move(port), TradeConfirmViewController::makeScreenPresenter());
    TradeConfirmSending::tellRestoredFates(ledger, dialogs->presenter());
    TradeConfirmSending::tellLedgerWrites(ledger, dialogs->presenter());
    return dialogs;
}

}  // namespace kq
