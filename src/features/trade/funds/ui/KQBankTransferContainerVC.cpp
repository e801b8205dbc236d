/*
 * Fills the widget with a tab view whose first page, the one shown at the start, is the transfer
 * form and whose second is the list of records. addTab() takes ownership of both pages, so they
 * are created without a parent. The form keeps `session` by reference, so it must outlive this
 * widget.
 */
#include "features/trade/funds/ui/KQBankTransferContainerVC.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "features/trade/funds/ui/FundsListView.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "features/trade/funds/ui/FundsWidgets.h"
#include "features/trade/funds/ui/KQBankTransferViewController.h"

namespace kq {

KQBankTransferContainerVC::KQBankTransferContainerVC(FundsSession& session,
                                                     std::shared_ptr<const ReferencePort> reference,
                                                     QWidget* parent)
    : QWidget(parent) {
    FundsWidgets::paintBackground(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabView = new QTabWidget(this);
    m_tabView->addTab(new KQBankTransferViewController(session), FundsMessages::text("存取款操作"));
    m_tabView->addTab(new FundsListView(FundsListView::Kind::Transfers, session, std::move(reference)),
                      FundsMessages::text("提款记录"));
    layout->addWidget(m_tabView);
}

}  // namespace kq
