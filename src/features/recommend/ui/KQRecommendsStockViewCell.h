#pragma once

#include "features/recommend/core/SubjectInList.h"
#include "features/recommend/ui/HaveLookAmountHeadView.h"
#include "ui/controls/NSLabel.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string_view>

namespace kq {

class ReferencePort;
class StockBaseInfroManager;

// One 90-point row of the recommendation lists: the view-count badge, the subject's name in corner brackets,
// up to four labels, the number of stocks it affects and its leading stock with that stock's change,
// coloured by its sign (red up, green down, whatever the user's convention). Every fill sets every text, so a
// reused cell shows nothing of its previous subject. Main thread only.
class KQRecommendsStockViewCell : public QWidget {
public:
    static constexpr int kHeight = 90;
    static constexpr int kBadgeSize = 55;
    static constexpr int kBadgeLeft = 6;
    static constexpr int kLineHeight = 25;
    static constexpr size_t kMaxTags = 4;
    static constexpr std::string_view kAffectedCaption = "影响股:";
    static constexpr std::string_view kLeadingCaption = "领涨股:";
    // The theme's name in its brackets and the count of its stocks, as the interface's language writes them.
    static constexpr std::string_view kNameFormat = "「%1」";
    static constexpr std::string_view kCountFormat = "%1个";

    // Everything a fill shows: two subjects with equal contents draw the same row.
    struct Contents {
        int64_t hit = 0;
        QString name;
        QString count;
        QString leadName;
        QString leadChange;
        QColor leadChangeColor;
        QString tags;
        // One text of every member, to tell rows apart without drawing them.
        QString key() const;
    };

    // In English the leader is named from `reference`'s security master (required).
    explicit KQRecommendsStockViewCell(std::shared_ptr<const ReferencePort> reference,
                                       QWidget* parent = nullptr);

    static Contents contentsOf(const SubjectInList& subject, const StockBaseInfroManager& master);
    const StockBaseInfroManager& securities() const;
    void reloadDataByHotViewSubjectArr(const std::shared_ptr<SubjectInList>& subject, bool isShowTime);
    // Shows contents without a subject behind them (a picture of the row, not a row of the list).
    void show(const Contents& contents);

    const std::shared_ptr<SubjectInList>& allSubjectArr() const { return m_allSubjectArr; }
    HaveLookAmountHeadView* mHaveLookAmountHeadView() const { return m_badge; }
    NSLabel* nameLabel() const { return m_nameLabel; }
    NSLabel* biaoqian_Label() const { return m_biaoqianLabel; }
    NSLabel* number_YX_Label() const { return m_numberLabel; }
    NSLabel* name_stockLead_Label() const { return m_leadNameLabel; }
    NSLabel* chg_stockLead_Label() const { return m_leadChangeLabel; }
    NSLabel* noticeLabel() const { return m_noticeLabel; }
    NSLabel* leadNoticeLabel() const { return m_leadNoticeLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NSLabel* creatLabelWith(double fontSize, const QColor& color);
    void layoutLabels();
    static void showWholeWhereCut(NSLabel& label);

    QPointer<HaveLookAmountHeadView> m_badge;
    QPointer<NSLabel> m_nameLabel;
    QPointer<NSLabel> m_biaoqianLabel;
    QPointer<NSLabel> m_noticeLabel;
    QPointer<NSLabel> m_numberLabel;
    QPointer<NSLabel> m_leadNoticeLabel;
    QPointer<NSLabel> m_leadNameLabel;
    QPointer<NSLabel> m_leadChangeLabel;
    std::shared_ptr<SubjectInList> m_allSubjectArr;
    std::shared_ptr<const ReferencePort> m_reference;
};

}  // namespace kq
