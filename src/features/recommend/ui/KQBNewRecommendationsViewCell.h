#pragma once

#include "features/recommend/core/SubjectInList.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/XQButton.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// One 90-point row of the new-recommendations panel: the subject's name, up to four labels, up to four of its
// stocks, and a button that adds all its stocks to the watchlist. Main thread only.
class KQBNewRecommendationsViewCell : public QWidget {
public:
    // Adds the codes to the watchlist; true when at least one was added.
    using AddStocks = std::function<bool(const std::vector<std::string>& codes)>;

    static constexpr int kHeight = 90;
    static constexpr size_t kMaxItems = 4;
    static constexpr std::string_view kAddedPrompt = "添加成功";
    static constexpr std::string_view kNormalImage = "add_normal_new";
    static constexpr std::string_view kSelectedImage = "add_pressed_new";

    explicit KQBNewRecommendationsViewCell(AddStocks addStocks, QWidget* parent = nullptr);

    void showDataWithModel(const std::shared_ptr<SubjectInList>& subject);
    void addAction(XQButton& button);

    NSLabel* nameLabel() const { return m_nameLabel; }
    NSLabel* introduceLabel() const { return m_introduceLabel; }
    NSLabel* stockLabel() const { return m_stockLabel; }
    XQButton* addButton() const { return m_addButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NSLabel* makeLabel(double fontSize, const char* colorKey);

    AddStocks m_addStocks;
    QPointer<NSLabel> m_nameLabel;
    QPointer<NSLabel> m_introduceLabel;
    QPointer<NSLabel> m_stockLabel;
    QPointer<XQButton> m_addButton;
    std::shared_ptr<SubjectInList> m_subjectInlist;
};

}  // namespace kq
