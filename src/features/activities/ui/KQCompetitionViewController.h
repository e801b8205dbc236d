#pragma once

#include "features/activities/core/MatchInList.h"
#include "features/activities/ui/CompetitionBindingRoad.h"
#include "ui/KQBaseViewController.h"

#include <QColor>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

class QLabel;

namespace kq {

class ActivityPictureCache;
class XQButton;

// One trading competition in a modal panel: its picture and one button whose title comes from the match's
// state (CompetitionTitles). Only "马上报名" acts: with a bound phone it signs up and takes the title for a
// signed-up user; without one it closes the panel and the binding road runs, from whose last screen the
// user signs up. A refused sign-up shows the server's message.
class KQCompetitionViewController : public KQBaseViewController {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;
    static constexpr int kPictureHeight = 240;
    static constexpr int kButtonWidth = 180;
    static constexpr int kButtonHeight = 32;
    static constexpr int kButtonGap = 9;
    static constexpr double kButtonFontSize = 14;
    static inline const QColor kButtonColor{0xED, 0x4E, 0x46};
    static constexpr std::string_view kPlaceholderImage = "ImgLoadFaild";

    // The panel's picture comes through `pictures`; without it the placeholder stays.
    KQCompetitionViewController(std::shared_ptr<MatchInList> match,
                                std::shared_ptr<ActivityPictureCache> pictures);

    // Opens the panel of `match`, titled with its name (traditional characters with language 2), runs it
    // modally and, when the user must bind a phone first, the binding road after it.
    static void showCompetition(std::shared_ptr<MatchInList> match, CompetitionBindingRoad road,
                                std::shared_ptr<ActivityPictureCache> pictures);
    // The panel's picture address: a setting, none unless set.
    static void setPictureAddress(std::string address);
    static std::string pictureAddress();

    const std::shared_ptr<MatchInList>& matchInList() const { return m_matchInList; }
    void setMatchInList(std::shared_ptr<MatchInList> match) { m_matchInList = std::move(match); }
    XQButton* button();
    QLabel* imageView() const { return m_imageView; }
    void setBindingRoad(CompetitionBindingRoad road) { m_road = std::move(road); }
    // Closes the panel (setWindow) when asked; tests and the opener set it.
    void setCloseWindow(std::function<void()> close) { m_closeWindow = std::move(close); }
    bool wantsBinding() const { return m_wantsBinding; }
    const QString& lastPrompt() const { return m_lastPrompt; }

    void updateUIState();
    void buttonAction();
    void updateApplyButton(XQButton* button);
    void bindingMobile();
    // The binding road, once the competition panel has closed.
    void runBindingRoad();
    // The match's title after signing up once the sign-up succeeded; none otherwise. Shows the server's
    // message on a refusal.
    void signUp(std::function<void(const std::optional<QString>&)> done);

protected:
    void setBackgroundColor() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;

private:
    std::shared_ptr<MatchInList> m_matchInList;
    std::shared_ptr<ActivityPictureCache> m_pictures;
    std::unique_ptr<XQButton> m_pendingButton;
    XQButton* m_button = nullptr;
    QLabel* m_imageView = nullptr;
    CompetitionBindingRoad m_road;
    std::function<void()> m_closeWindow;
    bool m_wantsBinding = false;
    QString m_lastPrompt;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
