#pragma once

#include "features/ipo/core/HkBriefLoader.h"
#include "ui/ViewController.h"
#include "ui/quotes/BlockStocksTable.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class ReferencePort;
class KQIPO_A_MarketContentViewController;

// The brief tab of the Hong Kong IPO pane: the brief of the code shown as detail rows in four sections.
// The rows of a brief that answers for a code the pane has left are never shown. Main thread only.
class KQIPO_HK_MarketContentViewController : public ViewController {
public:
    using ResponseHandle = std::function<void(const std::shared_ptr<ResponseNewStockBrief>&)>;

    // Its tables open windows over the tables of `reference`, which outlives it.
    // `blockStocks` makes the table of an industry's stocks; none: no industry panel opens.
    explicit KQIPO_HK_MarketContentViewController(const ReferencePort& reference,
                                                  BlockStocksTableMaker blockStocks = {});
    ~KQIPO_HK_MarketContentViewController() override;

    // An empty code asks nothing.
    void onItemChangeWithStockCode(const std::string& code);
    void removeDataSource();
    void setOnRespnseHandle(ResponseHandle handle) { m_onResponse = std::move(handle); }
    void setOpenDocument(std::function<void(const std::string&)> open);

    KQIPO_A_MarketContentViewController& AllView() { return *m_allView; }
    const HkBriefLoader& loader() const { return m_loader; }

protected:
    void viewDidLoad() override;

private:
    std::unique_ptr<KQIPO_A_MarketContentViewController> m_allView;
    HkBriefLoader m_loader;
    ResponseHandle m_onResponse;
};

}  // namespace kq
