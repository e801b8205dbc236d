/*
 * Registers the funds pages of the trading window, picks the notice form for a broker and opens
 * the bank-transfer tabs window. Each page is registered as a maker that runs when the window asks
 * for the page, and a shared hold on the session travels with the maker and then with the widget
 * it made. The transfer form carries a callback that opens the tabs window above whichever window
 * the form is in. The form inside the tabs window has the same callback, which there finds its own
 * window and raises it.
 */
#include "features/trade/funds/ui/FundsTradeWindowParts.h"

#include <QPointer>
#include <QTabWidget>

#include "features/trade/funds/core/FundsSession.h"
#include "features/trade/funds/core/VoucherFtpSettings.h"
#include "features/trade/funds/ui/AyersQVBNoticeForms.h"
#include "features/trade/funds/ui/FundsCurrencyView.h"
#include "features/trade/funds/ui/FundsListView.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "features/trade/funds/ui/KQBankTransferContainerVC.h"
#include "features/trade/funds/ui/KQBankTransferViewController.h"
#include "features/trade/funds/ui/KQCashOINoticeViewController.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"

namespace kq {

namespace {

using Form = TradeLowerTabs::NoticeForm;

// The form kind is captured by value, so one function serves the five kinds that share this view
// class.
NoticeFormMaker fundsNoticeFormMaker(Form form) {
    return [form](QWidget* parent, TradeWindowSelection& selection, FundsSession& session) -> QWidget* {
        auto* view = new KQCashOINoticeViewController(form, session, parent);
        view->setSelection(&selection);
        return view;
    };
}

// View is named at each call because it cannot be deduced from a lambda through std::function. The
// concrete type is needed for setSelection, which is called before the page is handed over as a
// plain QWidget.
template <typename View>
void addFundsPage(TradeWindowParts& parts, std::string identifier, std::shared_ptr<FundsSession> session,
                  std::function<View*(QWidget*)> make) {
    parts.setLowerTabPage(std::move(identifier),
                          [make, session](QWidget* parent, TradeWindowSelection& selection) -> QWidget* {
                              View* view = make(parent);
                              view->setSelection(&selection);
                              return keepingAlive(view, session);
                          });
}

}  // namespace

FundsNoticeForms::FundsNoticeForms() {
    for (const Form form : {Form::Standard, Form::QJV, Form::WJX, Form::ZVQ, Form::KJQ}) {
        m_makers[form] = fundsNoticeFormMaker(form);
    }
    // The Ayers and QVB makers leave the selection unused and reach the broker through a session
    // source built from the funds session.
    m_makers[Form::Ayers] = [](QWidget* parent, TradeWindowSelection&, FundsSession& funds) {
        return makeAyersCashOINoticeForm(parent, AyersQVBNoticeLink::sessionSourceOf(funds));
    };
    m_makers[Form::QVB] = [](QWidget* parent, TradeWindowSelection&, FundsSession& funds) {
        return makeQVBCashOINoticeForm(parent, AyersQVBNoticeLink::sessionSourceOf(funds));
    };
}

// Replaces the maker of that kind. An empty maker is accepted and sends the kind to the default
// form: after set(Form::QVB, {}) a QVB organisation gets the Standard one.
void FundsNoticeForms::set(Form form, NoticeFormMaker maker) {
    m_makers[form] = std::move(maker);
}

QWidget* FundsNoticeForms::makeForOrg(std::string_view org, QWidget* parent, TradeWindowSelection& selection,
                                      FundsSession& session) const {
    const auto it = m_makers.find(TradeLowerTabs::noticeFormForOrg(org));
    if (it != m_makers.end() && it->second) {
        // A maker may decline by returning null, which leads to the default form just as a missing
        // or empty maker does.
        if (QWidget* form = it->second(parent, selection, session)) {
            return form;
        }
    }
    // The fallback is built directly and not looked up, so a maker set for Form::Standard serves
    // the organisations of that kind but not the other kinds that fall through to here.
    return fundsNoticeFormMaker(Form::Standard)(parent, selection, session);
}

namespace {

// The tabs window a window opened, among that window's children; null when it has none.
Panel* bankTransferTabsWindowOf(const QWidget* owner) {
    // A null owner has no children to search, so the result is null. The panel is recognised by
    // the type of its content, which passes over other panels of the same owner.
    for (QObject* child : owner ? owner->children() : QObjectList()) {
        auto* panel = dynamic_cast<Panel*>(child);
        if (panel && dynamic_cast<KQBankTransferContainerVC*>(panel->contentView())) return panel;
    }
    return nullptr;
}

}  // namespace

void showBankTransferTabsWindow(std::shared_ptr<const ReferencePort> reference,
                                std::shared_ptr<FundsSession> session, QWidget* owner) {
    // Its own form offers the same entry, which brings it to the front.
    if (auto* self = dynamic_cast<Panel*>(owner);
        self && dynamic_cast<KQBankTransferContainerVC*>(self->contentView())) {
        // Without this early return the search below would look among the tabs window's own
        // children, find none and open a second window above it.
        self->raise();
        self->activateWindow();
        return;
    }
    // One for each window that opens it, a window of its own above that one: it goes with it, open or not.
    // A panel: its close control and title where no window manager draws them, Escape and Ctrl+W close it.
    Panel* window = bankTransferTabsWindowOf(owner);
    // The reference and session passed in are used only when a window is made; one that is found
    // keeps those it was made with.
    if (!window) {
        auto tabs = std::make_unique<KQBankTransferContainerVC>(*session, reference);
        if (auto* form = dynamic_cast<KQBankTransferViewController*>(tabs->tabView()->widget(0))) {
            // The owner is worked out when the entry is used, not now, as the form has yet to be
            // placed in its panel. QPointer turns null if the form is deleted first.
            form->setTabsWindowOpener([reference, session, form = QPointer<QWidget>(form)] {
                showBankTransferTabsWindow(reference, session, form ? form->window() : nullptr);
            });
        }
        // The session is moved from here, so this has to follow the opener above, which copies it.
        // It also has to precede setContentView, which takes the tabs and leaves the pointer
        // empty.
        keepingAlive(tabs.get(), std::move(session));
        auto made = std::make_unique<Panel>(Panel::kStyleTitled | Panel::kStyleClosable |
                                            Panel::kStyleMiniaturizable | Panel::kStyleResizable);
        made->closedButtonOnly(false);
        made->setContentView(std::move(tabs));
        made->setAttribute(Qt::WA_DeleteOnClose);
        made->setWindowTitle(FundsMessages::text("银证转账"));
        made->resize(900, 520);
        // Becoming the owner's child is what lets the next call find this window. Without an owner
        // nothing is found, and each call makes another window.
        window = owner ? adoptWindowByParent(std::move(made), owner) : made.release();  // deleted on close
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void addFundsTradeWindowPages(TradeWindowParts& parts, std::shared_ptr<const ReferencePort> reference,
                              std::shared_ptr<FundsSession> session, FundsNoticeForms forms) {
    reference = requirePort(std::move(reference), "addFundsTradeWindowPages");
    VoucherFtpSettings::read(VoucherFtpSettings::defaultPath());
    // The makers below can hold a bare reference, because addFundsPage stores the shared session
    // in the same closure as the maker.
    FundsSession& funds = *session;
    addFundsPage<FundsListView>(parts, "cashIO", session, [reference, &funds](QWidget* parent) {
        return new FundsListView(FundsListView::Kind::Cash, funds, reference, parent);
    });
    addFundsPage<FundsListView>(parts, "stockIO", session, [reference, &funds](QWidget* parent) {
        return new FundsListView(FundsListView::Kind::Stock, funds, reference, parent);
    });
    addFundsPage<FundsListView>(
        parts, "historyBankTransferVC", session, [reference, &funds](QWidget* parent) {
            return new FundsListView(FundsListView::Kind::Transfers, funds, reference, parent);
        });
    addFundsPage<FundsCurrencyView>(parts, "mutipleCCY", session, [&funds](QWidget* parent) {
        return new FundsCurrencyView(funds, parent);
    });
    addFundsPage<KQBankTransferViewController>(
        parts, "bankTransferCVC", session, [reference, session](QWidget* parent) {
            // This maker captures the shared pointer and not the bare reference, since the opener
            // passes the session on to a tabs window that keeps its own hold on it.
            auto* form = new KQBankTransferViewController(*session, parent);
            form->setTabsWindowOpener([reference, session, form = QPointer<QWidget>(form)] {
                showBankTransferTabsWindow(reference, session, form ? form->window() : nullptr);
            });
            return form;
        });
    // Registered directly and not through addFundsPage: the form's type depends on the broker, and
    // the selection goes to its maker instead of being set afterwards.
    parts.setLowerTabPage(
        "CashOINotice",
        [session, forms = std::move(forms)](QWidget* parent, TradeWindowSelection& selection) -> QWidget* {
            // The form is chosen once, for the broker current when the tab list is built.
            return keepingAlive(forms.makeForOrg(session->currTradeOrg(), parent, selection, *session),
                                session);
        });
}

}  // namespace kq
