/*
 * Builds the two tables of figures for one contract, as rows of two title-and-value pairs. Both
 * builders read the contract's info and snapshot through the row model, where either may be null,
 * and the underlying's code, name and price through the lookups. Missing parts travel as empty
 * optionals until modelWithLeftTitle turns them into "--", so the row lists need no tests of their
 * own. The page type picks some of the titles in the terms table and a different list of rows in
 * the live one.
 */
#include "features/warrant/core/VQTermsDataModel.h"

#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "platform/Bundle.h"

namespace kq {

namespace {

std::string termsText(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text : std::string("--");
}

std::string termsTitle(const char* key) {
    return LocalizedString(key);
}

// Both titles are keys that pass through LocalizedString. A right title to be shown literally goes
// through greekRow instead.
VQTermsDataModel termsRow(const char* leftKey, const std::optional<std::string>& leftValue,
                          const char* rightKey, const std::optional<std::string>& rightValue) {
    return VQTermsDataModel::modelWithLeftTitle(termsTitle(leftKey), leftValue, termsTitle(rightKey),
                                                rightValue);
}

// A row whose right title is used as it stands (the Greeks' names).
VQTermsDataModel greekRow(const char* leftKey, const std::optional<std::string>& leftValue, const char* greek,
                          const std::optional<std::string>& rightValue) {
    return VQTermsDataModel::modelWithLeftTitle(termsTitle(leftKey), leftValue, std::string(greek),
                                                rightValue);
}

// Formatting needs the code as well as the price, so without a code there is no text at all.
std::optional<std::string> priceOr(float price, const std::optional<std::string>& code) {
    if (!code) {
        return std::nullopt;
    }
    return ReportBase::formatPrice(static_cast<double>(price), *code);
}

}  // namespace

VQTermsDataModel VQTermsDataModel::modelWithLeftTitle(const std::optional<std::string>& leftTitle,
                                                      const std::optional<std::string>& leftValue,
                                                      const std::optional<std::string>& rightTitle,
                                                      const std::optional<std::string>& rightValue) {
    // The colours stay at kNoColor here; a builder that wants one sets it on the finished row.
    VQTermsDataModel row;
    row.leftTitle = termsText(leftTitle);
    row.leftValue = termsText(leftValue);
    row.rightTitle = termsText(rightTitle);
    row.rightValue = termsText(rightValue);
    return row;
}

std::vector<VQTermsDataModel> VQTermsDataRows::termsRows(VQWarrantTableViewModel& model, int type,
                                                         const Lookups& lookups) {
    const bool warrant = type == kWarrantPage;
    VQWarrantInfo* info = model.warrantInfo().get();
    SnapShotInternet* snap = model.snapShot().get();
    std::optional<std::string> name;
    // The name comes from the snapshot, so without one the code is left out too and the whole
    // value shows as "--".
    if (snap) {
        name = ReportBase::getRemovePrefixStockCode(model.stockCode()) + " " + snap->stockName();
    }
    std::optional<std::string> corr;
    // Here the code alone is enough: with a code but no name, the value is the code followed by a
    // space, not "--".
    if (lookups.corrStockCode) {
        corr = ReportBase::getRemovePrefixStockCode(*lookups.corrStockCode) + " " +
               lookups.corrStockName.value_or("");
    }
    // Runs the given reader at once on the info record, or yields an empty optional when there is
    // none. The readers take a reference and so never have to deal with null.
    const auto text = [info](auto read) -> std::optional<std::string> {
        return info ? std::optional<std::string>(read(*info)) : std::nullopt;
    };
    std::optional<std::string> lot;
    if (snap) {
        lot = std::to_string(snap->lot());
    }
    // The kind in the third row is the fixed word "标准" on both page types; it is not read from the
    // contract.
    return {
        termsRow(warrant ? "股证名称" : "牛熊证名称", name, "到期日(年/月/日)",
                 text([](VQWarrantInfo& i) { return i.strExpiryDateWithSeparator('/'); })),
        termsRow("相关股份", corr, "最后交易日(年/月/日)",
                 text([](VQWarrantInfo& i) { return i.strLastTradeDateWithSeparator('/'); })),
        termsRow(warrant ? "股证种类" : "牛熊证种类", LocalizedString("标准"), "距离到期日",
                 text([](VQWarrantInfo& i) { return i.strExpiryDays() + LocalizedString("日"); })),
        termsRow(warrant ? "认购/认沽" : "牛证/熊证", text([](VQWarrantInfo& i) { return i.strType(true); }),
                 "换股比率", text([](VQWarrantInfo& i) { return i.strHGBL(); })),
        termsRow("行使价", text([](VQWarrantInfo& i) { return i.strSubscripPrice(); }), "每手股数", lot),
    };
}

std::vector<VQTermsDataModel> VQTermsDataRows::liveRows(VQWarrantTableViewModel& model,
                                                        const VQWarrantTableViewModel* corrStockModel,
                                                        int type, const Lookups& lookups) {
    VQWarrantInfo* info = model.warrantInfo().get();
    SnapShotInternet* snap = model.snapShot().get();
    const auto text = [info](auto read) -> std::optional<std::string> {
        return info ? std::optional<std::string>(read(*info)) : std::nullopt;
    };
    const std::optional<std::string> own =
        snap ? priceOr(snap->nominal(), model.stockCode()) : std::optional<std::string>();
    // An underlying without a quote arrives as price 0 with its code still set, so it is formatted
    // as a price of 0. Only a missing code gives "--".
    const std::optional<std::string> corrPrice = priceOr(lookups.corrStockNominal, lookups.corrStockCode);
    // "%" goes after whatever the figure shows, "--" included.
    const std::string hisVolatility =
        (corrStockModel ? corrStockModel->strHisVolitity() : std::string("--")) + "%";
    std::optional<std::string> moneyness;
    int16_t moneynessColor = VQTermsDataModel::kNoColor;
    // Text and colour come from the same record; without it the value shows "--" and its colour
    // stays plain.
    if (info) {
        moneyness = info->strMoneyness();
        moneynessColor = info->sMoneynessColorValue();
    }
    if (type == kWarrantPage) {
        // The implied volatility gets its "%" inside the reader, so without an info record it is a
        // bare "--". The 30-day volatility has its sign added beforehand and reads "--%" when
        // there is no model of the underlying.
        std::vector<VQTermsDataModel> rows = {
            termsRow("股证价格", own, "街货量(百万份)", model.strJHLBWF()),
            termsRow("正股价格", corrPrice, "街货百分比", model.strJHBFB()),
            termsRow("杠杆比率", text([](VQWarrantInfo& i) { return i.strGGBL(); }), "每日时间值损耗",
                     text([](VQWarrantInfo& i) { return i.strSJSHZ(); })),
            termsRow("溢价", text([](VQWarrantInfo& i) { return i.strYJ(true); }), "引伸波幅敏感度",
                     text([](VQWarrantInfo& i) { return i.strYSBFMGD(); })),
            termsRow("实际杠杆", text([](VQWarrantInfo& i) { return i.strSJGG(); }), "股证理论价格",
                     text([](VQWarrantInfo& i) { return i.strQZLLJG(); })),
            greekRow("引伸波幅", text([](VQWarrantInfo& i) { return i.strImplieVolitility() + "%"; }), "vega",
                     text([](VQWarrantInfo& i) { return i.strVega(); })),
            greekRow("过去30日正股历史波幅", hisVolatility, "gamma",
                     text([](VQWarrantInfo& i) { return i.strGamma(); })),
            greekRow("打和点", text([](VQWarrantInfo& i) { return i.strDHJ(); }), "omega",
                     text([](VQWarrantInfo& i) { return i.strOmega(); })),
            greekRow("对冲值", text([](VQWarrantInfo& i) { return i.strDelta(); }), "rho",
                     text([](VQWarrantInfo& i) { return i.strRho(); })),
            greekRow("价内/价外", moneyness, "theta", text([](VQWarrantInfo& i) { return i.strTheta(); })),
        };
        // The colour is set by position: the moneyness has to stay the left value of the last row,
        // or another figure would take its colour.
        rows.back().leftColorValue = moneynessColor;
        return rows;
    }
    // Built apart from the list because its right title is not always a key: in English it is a
    // literal that bypasses LocalizedString.
    VQTermsDataModel spread = VQTermsDataModel::modelWithLeftTitle(
        termsTitle("过去30日正股历史波幅"), hisVolatility,
        lookups.lang == kLangEnglish ? std::string("Diff between Call & Strike Pr.") : termsTitle("收回价差"),
        text([](VQWarrantInfo& i) { return i.strSHJXSJC(); }));
    std::vector<VQTermsDataModel> rows = {
        termsRow("牛熊证价格", own, "价内/价外", moneyness),
        termsRow("正股价格", corrPrice, "街货量(百万份)", model.strJHLBWF()),
        termsRow("杠杆比率", text([](VQWarrantInfo& i) { return i.strGGBL(); }), "街货百分比",
                 model.strJHBFB()),
        termsRow("溢价", text([](VQWarrantInfo& i) { return i.strYJ(true); }), "收回价",
                 text([](VQWarrantInfo& i) { return i.strSHJ(); })),
        spread,
        termsRow("打和点", text([](VQWarrantInfo& i) { return i.strDHJ(); }), "财务费用", std::string("--")),
    };
    // On this page the moneyness is the right value of the first row, hence front() and the
    // right-hand colour. Moving that row means changing this line with it.
    rows.front().rightColorValue = moneynessColor;
    return rows;
}

}  // namespace kq
