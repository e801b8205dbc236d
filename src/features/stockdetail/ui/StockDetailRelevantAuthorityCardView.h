#pragma once

#include "features/stockdetail/core/RelevantAuthorityRows.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppSetting;
class DetailCardTable;
class DetailCardTitleView;
class StockBaseInfroManager;

// The related-warrants card's view: the title ("相关权证" or "相关牛熊证") over the code, change and
// turnover table of the related codes, 20-point rows. It decides which rows are worth refreshing: whenever
// its visible range settles (at once on a change of security, 0.3 s after a drag of the scroller ends, 0.6 s
// after the last wheel step) it hands that range's codes to its delegate, and writes the rows it is given
// back into that range.
class StockDetailRelevantAuthorityCardView : public QWidget {
public:
    static constexpr int kTitleHeight = 20;
    static constexpr int kRowHeight = 20;
    static constexpr double kLiveScrollDelay = 0.3;
    static constexpr double kWheelDelay = 0.6;

    using Delegate = std::function<void(std::optional<std::vector<std::string>> codes)>;

    // The related codes of a security of a type (RelevantAuthorityRows::relatedCodesOf).
    using RelatedCodes =
        std::function<std::optional<std::vector<std::string>>(const std::string& code, int32_t type)>;

    // `related` null: no security has related codes. A code's type comes from `securities`; the table
    // selects in the skin of `setting`; both outlive the view.
    StockDetailRelevantAuthorityCardView(const StockBaseInfroManager& securities, const AppSetting& setting,
                                         RelatedCodes related = nullptr, QWidget* parent = nullptr);
    ~StockDetailRelevantAuthorityCardView() override;

    void setDegate(Delegate delegate) { m_degate = std::move(delegate); }

    void changeCode(const std::string& code);
    void showData(const std::vector<RelevantAuthorityCardModel>& models);
    void removeDataSource();
    void startRequest();

    // The scroller's live scroll and unbracketed steps.
    void scrollViewWillStartLiveScroll();
    void scrollViewDidLiveScroll();
    void scrollViewDidEndLiveScroll();
    void scrollViewDidScroll();

    const RelevantAuthorityRows& rows() const { return m_rows; }
    DetailCardTable* tableView() const { return m_table; }
    DetailCardTitleView* nameLabel() const { return m_title; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleRequest(double seconds);

    const StockBaseInfroManager& m_securities;
    RelatedCodes m_related;
    DetailCardTitleView* m_title = nullptr;
    DetailCardTable* m_table = nullptr;
    RelevantAuthorityRows m_rows;
    Delegate m_degate;
    bool m_willScroll = false;
    uint64_t m_pendingRequest = 0;
};

}  // namespace kq
