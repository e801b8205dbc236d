#pragma once

#include "features/ipo/core/ResponseANewStockBrief.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"
#include "ui/ViewController.h"
#include "ui/quotes/BlockStocksTable.h"

#include <memory>
#include <string>

namespace kq {

class ReferencePort;
// The A-share IPO detail: the brief of the code shown as two sections, the issue summary and the company
// profile, each under its heading, with the server's rows in the server's order. A brief that answers for a
// code the detail no longer shows is dropped. Main thread only.
class KQIPO_A_Market_ContentViewController : public ViewController {
public:
    // Its tables open windows over the tables of `reference`, which outlives it.
    // `blockStocks` makes the table of an industry's stocks; none: no industry panel opens.
    explicit KQIPO_A_Market_ContentViewController(const ReferencePort& reference,
                                                  BlockStocksTableMaker blockStocks = {});
    ~KQIPO_A_Market_ContentViewController() override;

    // An empty code asks nothing.
    void onItemChangeWithStockCode(const std::string& code);
    void removeDataSource();

    KQIPO_A_MarketContentViewController& contentView() { return *m_contentView; }
    const std::string& stockCode() const { return m_code; }
    // Brief exchanges answered, dropped ones included.
    size_t answers() const { return m_answers; }

    static std::vector<ANewStockInstitutioninfoModel> rowsOf(const ResponseANewStockBrief& reply);

protected:
    void viewDidLoad() override;

private:
    std::unique_ptr<KQIPO_A_MarketContentViewController> m_contentView;
    std::string m_code;
    size_t m_answers = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
