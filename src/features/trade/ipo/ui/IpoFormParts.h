#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "trade/messages/ResEIpoDetailList.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace kq {

class TradeEIPOData;
class TradeStuctData;

// The controls and steps the IPO apply forms share: captioned fields in a grid, the tier tables, the two
// financing modes, the loading hint and the button row, and the figures of an application to change.
// Main thread.
class IpoFormParts {
public:
    IpoFormParts() = delete;

    // The text, or `absent` when it is missing or empty.
    static QString text(const std::optional<std::string>& text, const char* absent = "--");
    // An amount grouped in thousands with two decimals; 0.00 for one that is no number.
    static QString amount(const std::optional<std::string>& text);
    // The name the security master of `names` holds for the offer's stock, else none.
    static std::optional<std::string> stockName(const ResEIpoDetailList& detail,
                                                const TradeNameLookup& names);

    // A caption and its field at (row, column) of `grid`'s grid layout, read-only unless `editable`.
    static QLineEdit* field(QWidget* grid, const char* caption, int row, int column, bool editable,
                            const QString& initial);
    // Renames the captions of `grid` that show `from` to `to` (keys of the string tables).
    static void relabel(QWidget* grid, std::initializer_list<std::pair<const char*, const char*>> renames);

    // A two-column table of tiers; a `pickable` one lets one row be picked at a time.
    static QTableWidget* table(QWidget* parent, const char* first, const char* second, bool pickable);
    // One row a tier, with the two texts `cells` gives for it (null for a tier the reply left empty).
    using TierCells = std::function<std::pair<QString, QString>(const TradeEIPOData* tier)>;
    static void fillTiers(QTableWidget* table, const ResEIpoDetailList::Tiers& tiers, const TierCells& cells);
    // Widens a tier table's first column to its title and cells; the width its columns' words need.
    static int fitColumns(QTableWidget* table);
    // The cells of a quantity tier (the amount grouped) and of a loan range (the range grouped, its rate).
    static std::pair<QString, QString> quantityAndAmount(const TradeEIPOData* tier);
    static std::pair<QString, QString> loanAndRate(const TradeEIPOData* tier);
    // Calls `pick` with the row picked in `table`.
    static void onTierPicked(QTableWidget* table, QObject* context, std::function<void(int row)> pick);

    // The two financing modes, one exclusive group, in a row of their own (left first), off until financing
    // is ticked.
    struct LoanModes {
        QRadioButton* amount = nullptr;
        QRadioButton* rate = nullptr;
        QHBoxLayout* row = nullptr;
    };
    static LoanModes loanModes(QWidget* parent, bool rateFirst);

    // Cancel and OK at the right of a row of their own.
    struct Buttons {
        QPushButton* cancel = nullptr;
        QPushButton* confirm = nullptr;
        QHBoxLayout* row = nullptr;
    };
    static Buttons buttons(QWidget* parent);
    // The hint shown while the offer's terms are asked for; hidden at first.
    static QLabel* loadingLabel(QWidget* parent);

    // Picks tier `row`: its quantity and amount into the view-model and their fields, and OK enabled when
    // both are positive numbers. Null (and nothing changed) for a row that is no tier.
    static const TradeEIPOData* takeTier(const ResEIpoDetailList::Tiers& tiers, int row,
                                         KQDoveVideIPOApplyViewModel& model, QLineEdit* applyQty,
                                         QLineEdit* applyAmount, QPushButton* confirm);

    // The controls of financing by amount or by ratio.
    struct LoanControls {
        QRadioButton* amount = nullptr;
        QRadioButton* rate = nullptr;
        QLineEdit* loanAmount = nullptr;
        QLineEdit* loanRate = nullptr;
        QLineEdit* maxLoanAmount = nullptr;
    };
    // The mode of `sender`: by amount from the largest loan ("1"), by ratio from the offer's maximum ("2").
    static void switchLoanMode(const LoanControls& controls, QRadioButton* sender,
                               const std::optional<std::string>& maxRatio,
                               KQDoveVideIPOApplyViewModel& model);
    // Financing off: both entries disabled and at 0.
    static void clearLoan(const LoanControls& controls);
    // The financing box clicked: both modes open while it is ticked, and no mode is in force ("0") until one
    // is picked again. Whether it is ticked.
    static bool followFinancing(const QCheckBox* financing, QRadioButton* amount, QRadioButton* rate,
                                KQDoveVideIPOApplyViewModel& model);

    // The fields that show an application's figures.
    struct Figures {
        QLineEdit* applyQty = nullptr;
        QLineEdit* applyAmount = nullptr;
        QLineEdit* loanRate = nullptr;
        QLineEdit* loanInterest = nullptr;
        QLineEdit* userNeedCash = nullptr;
        QLineEdit* payable = nullptr;
    };
    static void showChange(const Figures& fields, const KQDoveVideIPOApplyViewModel& model);
    // What every form shows of the row it was given: an application to change (`isEIPO`) its own figures,
    // financing ticked (and the ratio open) when it was financed; an offer the handling fee of financing or
    // of cash as the box stands. The fee field shows the view-model's fee either way.
    static void showRow(const TradeStuctData& row, KQDoveVideIPOApplyViewModel& model, QCheckBox* financing,
                        const Figures& fields, QLineEdit* fee);
    // A read-only field's text from its start: where it is wider than the field it ends in an ellipsis, the
    // whole text in the tooltip, and is shortened afresh as the field is resized.
    static void showFromStart(QLineEdit* field, const QString& text);
    // The offer's market, stock code and name into the view-model, the code and name into their fields.
    static void showOffer(const ResEIpoDetailList& detail, KQDoveVideIPOApplyViewModel& model,
                          QLineEdit* stockCode, QLineEdit* stockName, const TradeNameLookup& names);
};

}  // namespace kq
