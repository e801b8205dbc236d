#include "features/trade/funds/ui/FundsTradeWindowParts.h"

#include <QPointer>

#include <map>

#include "features/trade/funds/core/FundsSession.h"
#include "features/trade/funds/core/VoucherFtpSettings.h"
#include "features/trade/funds/ui/AyersQVBNoticeForms.h"
#include "features/trade/funds/ui/FundsCurrencyView.h"
#include "features/trade/funds/ui/FundsListView.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "features/trade/funds/ui/KQBankTransferContainerVC.h"
#include "features/trade/funds/ui/KQBankTransferViewController.h"
#include "features/trade/funds/ui/KQCashOINoticeViewController.h"
#include "features/trade/ui/TradeLowerTabPages.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"

namespace kq {

namespace {

using Form = TradeLowerTabs::NoticeForm;

std::map<Form, NoticeFormMaker>& fundsNoticeMakers() {
    static std::map<Form, NoticeFormMaker> instance;
    return instance;
}

NoticeFormMaker fundsNoticeFormMaker(Form form) {
    return [form](QWidget* parent, TradeWindowSelection& selection) -> QWidget* {
        auto* view = new KQCashOINoticeViewController(form, FundsSession::app(), parent);
        view->setSelection(&selection);
        return view;
    };
}

template <typename View>
void installFundsPage(std::string identifier, std::function<View*(QWidget*)> make) {
    installTradeLowerTabPage(std::move(identifier), [make](QWidget* parent, TradeWindowSelection& selection) {
        View* view = make(parent);
        view->setSelection(&selection);
        return static_cast<QWidget*>(view);
    });
}

}  // namespace

void registerNoticeFormMaker(Form form, NoticeFormMaker maker) {
    fundsNoticeMakers()[form] = std::move(maker);
}

QWidget* makeNoticeFormForOrg(std::string_view org, QWidget* parent, TradeWindowSelection& selection) {
    const auto it = fundsNoticeMakers().find(TradeLowerTabs::noticeFormForOrg(org));
    if (it != fundsNoticeMakers().end() && it->second) {
        if (QWidget* form = it->second(parent, selection)) {
            return form;
        }
    }
    return fundsNoticeFormMaker(Form::Standard)(parent, selection);
}

void showBankTransferTabsWindow(std::shared_ptr<const ReferencePort> reference) {
    static QPointer<KQBankTransferContainerVC> window;
    if (!window) {
        window = new KQBankTransferContainerVC(FundsSession::app(), std::move(reference));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(FundsMessages::text("银证转账"));
        window->resize(900, 520);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void installFundsTradeWindowParts(std::shared_ptr<const ReferencePort> reference) {
    reference = requirePort(std::move(reference), "installFundsTradeWindowParts");
    VoucherFtpSettings::read(VoucherFtpSettings::defaultPath());
    for (const Form form : {Form::Standard, Form::QJV, Form::WJX, Form::ZVQ, Form::KJQ}) {
        if (!fundsNoticeMakers().count(form)) {
            registerNoticeFormMaker(form, fundsNoticeFormMaker(form));
        }
    }
    if (!fundsNoticeMakers().count(Form::Ayers))
        registerNoticeFormMaker(Form::Ayers, makeAyersCashOINoticeForm);
    if (!fundsNoticeMakers().count(Form::QVB)) registerNoticeFormMaker(Form::QVB, makeQVBCashOINoticeForm);
    installFundsPage<FundsListView>("cashIO", [reference](QWidget* parent) {
        return new FundsListView(FundsListView::Kind::Cash, FundsSession::app(), reference, parent);
    });
    installFundsPage<FundsListView>("stockIO", [reference](QWidget* parent) {
        return new FundsListView(FundsListView::Kind::Stock, FundsSession::app(), reference, parent);
    });
    installFundsPage<FundsListView>("historyBankTransferVC", [reference](QWidget* parent) {
        return new FundsListView(FundsListView::Kind::Transfers, FundsSession::app(), reference, parent);
    });
    installFundsPage<FundsCurrencyView>(
        "mutipleCCY", [](QWidget* parent) { return new FundsCurrencyView(FundsSession::app(), parent); });
    installFundsPage<KQBankTransferViewController>("bankTransferCVC", [](QWidget* parent) {
        return new KQBankTransferViewController(FundsSession::app(), parent);
    });
    installTradeLowerTabPage("CashOINotice", [](QWidget* parent, TradeWindowSelection& selection) {
        // The form is chosen once, for the broker current when the tab list is built.
        return makeNoticeFormForOrg(FundsSession::app().currTradeOrg(), parent, selection);
    });
    KQBankTransferViewController::openTabsWindow = [reference] { showBankTransferTabsWindow(reference); };
}

}  // namespace kq
