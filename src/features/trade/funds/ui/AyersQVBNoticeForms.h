#pragma once

#include "features/trade/funds/core/AyersQVBNoticeLink.h"

class QWidget;

namespace kq {

// The makers of the notice forms for the tab "存取款通知": the Ayers-family form (not ZVQ) and broker QVB's.
// The tab's chooser calls the one that fits the current trading broker; each form finds its session through
// `source`.
QWidget* makeAyersCashOINoticeForm(QWidget* parent, AyersQVBNoticeLink::SessionSource source);
QWidget* makeQVBCashOINoticeForm(QWidget* parent, AyersQVBNoticeLink::SessionSource source);
// The form for an organisation: the Ayers-family one, QVB's, or null for any other broker.
QWidget* makeAyersQVBNoticeFormForOrg(const char* org, QWidget* parent,
                                      AyersQVBNoticeLink::SessionSource source);

}  // namespace kq
