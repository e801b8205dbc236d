#pragma once

// The reply classes of the money, IPO and sub-account family, as the store holds them.
#include "trade/messages/KQBankTransferRes.h"
#include "trade/messages/KQCashIORes.h"
#include "trade/messages/KQQueryBankAccountRes.h"
#include "trade/messages/KQQueryCashInRes.h"
#include "trade/messages/KQQueryCashOutRes.h"
#include "trade/messages/KQQueryHisTransferRes.h"
#include "trade/messages/KQStockIORes.h"
#include "trade/messages/KQUnbindDeviceRes.h"
#include "trade/messages/KQ_reset_pwd_Res.h"
#include "trade/messages/ResEIPOQueryList.h"
#include "trade/messages/ResEIpoCancleorder.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/ResEIpoModifyOrder.h"
#include "trade/messages/ResEIpoPlaceorder.h"
#include "trade/messages/ResEIpoQueryOrder.h"
#include "trade/messages/ResQueryAccountInfor.h"
