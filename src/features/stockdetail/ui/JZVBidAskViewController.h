#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "ui/ViewController.h"

#include <QWidget>

#include <memory>
#include <string>

namespace kq {

class DetailQuoteFeed;
class ItemReport;
class KQRDSDataManagerProtocol;

// The ladder's drawing: a title row, one row per level with the bid on the left and the ask on the right
// (price in the colour of its difference to the previous close, quantity), and the bid/ask ratio bar.
class JZVBidAskView : public QWidget {
public:
    explicit JZVBidAskView(QWidget* parent = nullptr);

    void setLevels(int32_t levels);
    void setData(const BidAskLadder& ladder, float prevClose);
    void clean();

    int32_t levels() const { return m_levels; }
    const BidAskLadder& ladder() const { return m_ladder; }
    // The bid share of the ratio bar, 0.5 when both sides are empty.
    double bidRatio() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t m_levels = 5;
    BidAskLadder m_ladder;
    float m_prevClose = 0;
};

// The bid/ask ladder card: 1, 5 or 10 levels (at most 5 for a mainland security, 1 for a US one), fed with
// the cached full report of its security while it is listed on screen.
class JZVBidAskViewController : public ViewController, public DetailPanel {
public:
    static constexpr double kHighUnset = 0.001;

    explicit JZVBidAskViewController(std::shared_ptr<KQRDSDataManagerProtocol> manager = nullptr);
    ~JZVBidAskViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return m_high; }
    void onItemChangeWithStockCode(const std::string& code) override;
    void _viewWillAppear() override;
    void _viewWillDisappear() override;

    const std::string& stockCode() const { return m_stockCode; }
    JZVBidAskView* bidAskView() { return m_view; }
    // The number of levels the user chose, before the security's limit.
    void setWantedLevels(int32_t levels);

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    // The card's view coming on or leaving the screen as the list shows or drops its row.
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void checkDangwei();
    void setReportData(const std::shared_ptr<ItemReport>& report);

    std::string m_stockCode;
    int32_t m_tag = 5;
    double m_high = kHighUnset;
    std::shared_ptr<DetailQuoteFeed> m_feed;
    JZVBidAskView* m_view = nullptr;
};

}  // namespace kq
