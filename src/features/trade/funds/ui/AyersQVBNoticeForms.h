#pragma once

class QWidget;

namespace kq {

class TradeWindowSelection;

// The makers of the notice forms for the tab "存取款通知": the Ayers-family form (not ZVQ) and broker QVB's.
// The tab's chooser calls the one that fits the current trading broker; each form finds its session through
// the application's current trading organisation.
QWidget* makeAyersCashOINoticeForm(QWidget* parent, TradeWindowSelection& selection);
QWidget* makeQVBCashOINoticeForm(QWidget* parent, TradeWindowSelection& selection);
// The form for an organisation: the Ayers-family one, QVB's, or null for any other broker.
QWidget* makeAyersQVBNoticeFormForOrg(const char* org, QWidget* parent, TradeWindowSelection& selection);

}  // namespace kq
