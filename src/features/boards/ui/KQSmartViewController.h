#pragma once

#include "ui/KQBaseViewController.h"

#include <string>

namespace kq {

// A controller of the venue panel's family without content: it keeps a stock code through the panel's
// appear, disappear and stock-change life cycle, while its clean, request and channel hooks do nothing and
// its view stays empty. Main thread.
class KQSmartViewController : public KQBaseViewController {
public:
    const std::string& stockCode() const { return m_stockCode; }
    // A Hong Kong code other than the one kept replaces it; any other code changes nothing.
    void onItemChangeWithStockCode(const std::string& code);
    // The panel's hooks of appearing and disappearing: play() and stop().
    void appear() { play(); }
    void disappear() { stop(); }

protected:
    void viewDidLoad() override;
    void setBackgroundColor() override;

private:
    std::string m_stockCode;
};

}  // namespace kq
