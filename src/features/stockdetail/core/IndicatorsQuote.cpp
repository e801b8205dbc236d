/*
 * Copies a report into a plain quote that a fill can read without going back to the report. read()
 * does the work: it classifies the security, copies the figures and the order book and, for
 * categories 5 and 6, takes the warrant terms as ready-made texts. of() wraps it for a fresh
 * quote, and empty() shares one built from a blank report.
 */
#include "features/stockdetail/core/IndicatorsQuote.h"

#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/VQWarrantInfo.h"

namespace kq {

namespace {

IndicatorsQuote::WarrantTexts warrantTextsOf(const VQWarrantInfo& info) {
    IndicatorsQuote::WarrantTexts texts;
    texts.premium = info.strYJ(true);
    texts.impliedVolatility = info.strImplieVolitility();
    texts.callPrice = info.strSHJ();
    texts.equivalentPrice = info.strDHJ();
    texts.outOfMarketPer = info.strOutofMarketPer();
    texts.subscriptionPrice = info.strSubscripPrice();
    texts.hgbl = info.strHGBL();
    texts.ggbl = info.strGGBL();
    texts.delta = info.strDelta();
    texts.expiryDate = info.strExpiryDate();
    texts.lastTradeDate = info.strLastTradeDate();
    return texts;
}

}  // namespace

std::shared_ptr<const IndicatorsQuote> IndicatorsQuote::of(const QuoteReport& r) {
    auto quote = std::make_shared<IndicatorsQuote>();
    read(*quote, r);
    return quote;
}

// The target may still hold another security's figures, so each field has to be assigned on every
// path; a field added to the struct needs its line here too.
void IndicatorsQuote::read(IndicatorsQuote& into, const QuoteReport& r) {
    IndicatorsQuote* quote = &into;
    quote->code = r.stockCode();
    std::string bookCode;
    char bookType = 0;
    // Cleared first because nothing below sets it without base info; the book category then comes
    // from an empty code and type 0.
    quote->securityType.clear();
    if (const auto& base = r.baseInfo()) {
        quote->securityType = base->szSecurityType().value_or(std::string());
        bookCode = base->itemcode().value_or(std::string());
        // Only the low byte is kept as the letter: 0x141 would give 0x41, 'A'.
        bookType = static_cast<char>(base->marketType() & 0xFF);
    }
    quote->category = ReportBase::getStockAndMarketType(quote->securityType, quote->code);
    quote->bookCategory = ReportBase::typeOfStockWithStockCode(bookCode, bookType);
    quote->nominal = r.nominal();
    quote->prevclose = r.prevclose();
    quote->open = r.open();
    quote->high = r.high();
    quote->low = r.low();
    quote->avgPrice = r.avgPrice();
    quote->hsl = r.hsl();
    quote->ssl = r.ssl();
    quote->shakePer = r.shakePer();
    quote->mgsy = r.mgsy();
    quote->lb = r.lb();
    quote->lbKnown = r.lbKnown();
    quote->h52 = r.h52();
    quote->l52 = r.l52();
    quote->jzc = r.jzc();
    quote->fZtjg = r.fZtjg();
    quote->fDtjg = r.fDtjg();
    quote->fshijinglv = r.fshijinglv();
    quote->ltgb = r.ltgb();
    quote->zgb = r.zgb();
    quote->shares = r.shares();
    quote->turnover = r.turnover();
    quote->totalValue = r.totalValue();
    quote->ltTotalValue = r.ltTotalValue();
    quote->lp = r.lp();
    quote->wp = r.wp();
    quote->tickCount = r.tickCount();
    quote->lot = r.lot();
    quote->hgt = r.hgt();
    quote->csz = r.csz();
    quote->cxd = r.cxd();
    quote->cpp = r.cpp();
    quote->nzongbi = r.nzongbi();
    quote->hk_csz = r.hk_csz();
    quote->hk_cxd = r.hk_cxd();
    quote->hk_cpp = r.hk_cpp();
    r.copyBid_Ask(&quote->book);
    if (quote->category == 5 || quote->category == 6) {
        if (const auto& info = r.warrantInfo()) {
            quote->warrant = warrantTextsOf(*info);
        } else {
            // Without warrant info the texts come from a record built from the code alone, so that
            // record's own formatting decides how they read.
            quote->warrant = warrantTextsOf(VQWarrantInfo(quote->code));
        }
    } else {
        // Drops the terms that a reused quote may hold from an earlier warrant.
        quote->warrant = WarrantTexts();
    }
}

// Built on the first call and shared from then on, so the returned pointer is never null and
// callers need no check of their own.
const std::shared_ptr<const IndicatorsQuote>& IndicatorsQuote::empty() {
    static const std::shared_ptr<const IndicatorsQuote> none = of(QuoteReport());
    return none;
}

}  // namespace kq
