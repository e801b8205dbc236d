/*
 * Makes the stock search field that an order ticket embeds. The maker keeps the two security
 * masters and the history path, and each call builds a new field and returns it as a widget, its
 * text field and a market filter setter. A pick travels the other way: the field is its own
 * delegate and passes the code and name to the ticket's callback.
 */
#include "app/AppTradeCodeSearch.h"

#include "features/navigation/ui/NSSearchStockCodeField.h"
#include "features/trade/ui/TradeCodeSearch.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/reference/StockMasterFile.h"

#include <string>

namespace kq {

namespace {

// The search field that hands its pick to the ticket and leaves Return on a closed list to the entry, which
// then loads the typed code.
class TicketCodeSearchField : public NSSearchStockCodeField, private NSSearchStockCodeFieldDelegate {
public:
    TicketCodeSearchField(const StockBaseInfroManager& master, const StockMasterFile& brokerMaster,
                          std::string historyPath, QWidget* parent, TradeCodeSearchPick onPick)
        : NSSearchStockCodeField(master, brokerMaster, std::move(historyPath), parent),
          m_onPick(std::move(onPick)) {
        setDelegate(this);
    }

private:
    void getChooseStockBaseInfor(const StockBaseInfor& security) override {
        if (m_onPick) m_onPick(security.stockCode, security.stockName);
    }
    // False for InsertNewline is what leaves Return to the entry; other commands answer true.
    bool doCommandBySelector(Command command) override { return command != Command::InsertNewline; }

    TradeCodeSearchPick m_onPick;
};

}  // namespace

TradeCodeSearchMaker makeAppTradeCodeSearch(const StockBaseInfroManager& master,
                                            const StockMasterFile& brokerMaster, std::string historyPath) {
    return [&master, &brokerMaster, history = std::move(historyPath)](QWidget* parent,
                                                                      TradeCodeSearchPick onPick) {
        // The history path is copied, not moved, because the same maker can build several fields.
        auto* field = new TicketCodeSearchField(master, brokerMaster, history, parent, std::move(onPick));
        TradeCodeSearchField made;
        made.widget = field;
        made.textField = field->textField();
        // Holds the bare field pointer, so call it only while the widget exists.
        made.setMarketType = [field](uint64_t filter) { field->setMarketType(filter); };
        return made;
    };
}

TradeCodeSearchMaker makeAppTradeCodeSearch(const ReferencePort& reference) {
    return makeAppTradeCodeSearch(reference.securities(), reference.brokerMaster());
}

}  // namespace kq
