/*
 * Turns one earlier project into the text, alignment and colour tone of a table cell. A fixed
 * table describes the columns; cell() looks the identifier up there, then picks the model field
 * that belongs to it. Missing values show as "--", and the tone of a change comes from its numeric
 * value, not from the text shown.
 */
#include "features/ipo/core/SponsorProjectCells.h"

#include "features/ipo/core/HKNSDishRoadCellModel.h"
#include "marketdata/model/records/ReportBase.h"

#include <cctype>

namespace kq {
namespace {

// The identifiers are repeated in cell(), and the size 8 is part of the type columns() returns, so
// a new column has to be added in all these places.
constexpr SponsorProjectCells::Column kProjectColumns[8] = {
    {"column1", "序号", 30, SponsorProjectCells::Align::Centre},
    {"column2", "股票代码", 80, SponsorProjectCells::Align::Centre},
    {"column3", "股票名称", 100, SponsorProjectCells::Align::Left},
    {"column4", "NewStock_apzdf", 100, SponsorProjectCells::Align::Right},
    {"column5", "NewStock_srzdf", 100, SponsorProjectCells::Align::Right},
    {"column6", "Stock_ssrq", 100, SponsorProjectCells::Align::Right},
    {"column7", "Stock_zuixinjia", 100, SponsorProjectCells::Align::Right},
    {"column8", "NewStock_ljzdf", 80, SponsorProjectCells::Align::Right},
};

// "yyyy-MM-dd HH:mm:ss" exactly: digits where the pattern has them.
bool isListedDateForm(std::string_view text) {
    static constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";
    // Equal lengths make it valid to index both texts with the same i below.
    if (text.size() != kPattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast matters because std::isdigit is undefined for negative values, which the bytes
        // of non-ASCII text can be.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // A 'd' takes any digit and other characters must match exactly. Only the form is tested:
        // "2024-99-99 00:00:00" passes.
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
    }
    return true;
}

std::string percentText(const std::optional<std::string>& value) {
    // The text is not checked, so "3.25" gives "3.25%" and an empty text gives "%".
    return value ? *value + "%" : std::string("--");
}

}  // namespace

const SponsorProjectCells::Column (&SponsorProjectCells::columns())[8] {
    return kProjectColumns;
}

const SponsorProjectCells::Column* SponsorProjectCells::column(std::string_view identifier) {
    for (const auto& column : kProjectColumns) {
        if (column.identifier == identifier) return &column;
    }
    return nullptr;
}

SponsorProjectCells::Tone SponsorProjectCells::toneOfChange(const std::optional<std::string>& change) {
    const double value = HKNSDishRoadCellModel::doubleValue(change);
    // Both comparisons are strict, so a change of exactly 0.000001 is still flat, while "0.01"
    // rises and "-0.01" falls.
    if (value > kFlatBand) return Tone::Rise;
    if (value < -kFlatBand) return Tone::Fall;
    return Tone::Flat;
}

std::string SponsorProjectCells::listedDateText(const std::optional<std::string>& date) {
    if (!date) return "--";
    if (!isListedDateForm(*date)) return *date;
    // The checked form puts the dashes at 4 and 7, so "2024-03-15 09:30:00" becomes "2024/03/15".
    std::string shown = date->substr(0, 10);
    shown[4] = '/';
    shown[7] = '/';
    return shown;
}

SponsorProjectCells::Cell SponsorProjectCells::cell(const SpoHisProjectsModel& model,
                                                    std::string_view identifier, size_t row, bool english,
                                                    const std::optional<std::string>& masterName) {
    const auto* shape = column(identifier);
    // An unknown identifier gives an empty cell; this also leaves "column8" as the only one that
    // can reach the last branch.
    if (!shape) return {};
    Cell cell;
    cell.align = shape->headerAlign;
    if (identifier == "column1") {
        cell.text = std::to_string(row + 1);
    } else if (identifier == "column2") {
        cell.text = model.code ? ReportBase::getStockTypeWithCode(*model.code) : std::string("--");
    } else if (identifier == "column3") {
        // In English without a master name, the model's own name is used, and "--" only when that
        // is missing too.
        cell.text = english && masterName ? *masterName : model.name.value_or("--");
        cell.tone = Tone::Name;
    } else if (identifier == "column4") {
        cell.text = percentText(model.graypricechg);
        cell.tone = toneOfChange(model.graypricechg);
    } else if (identifier == "column5") {
        cell.text = percentText(model.fistdaychg);
        cell.tone = toneOfChange(model.fistdaychg);
    } else if (identifier == "column6") {
        cell.text = listedDateText(model.listeddate);
    } else if (identifier == "column7") {
        cell.text = model.lastprice.value_or("--");
    } else {
        cell.text = percentText(model.cumulativechg);
        cell.tone = toneOfChange(model.cumulativechg);
    }
    return cell;
}

}  // namespace kq
