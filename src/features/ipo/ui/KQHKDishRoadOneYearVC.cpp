/*
 * Keeps the year's listings as two models, one for each side of the switch, and shows a movable
 * window of months from the selected one. initialize sends the request and takeReply fills both
 * models; after that the switch and the stepper work from memory. The form depends on the switch
 * alone, while the board, the month title and the stepper's buttons also depend on m_currentIndex,
 * which is why there are two refresh methods.
 */
#include "features/ipo/ui/KQHKDishRoadOneYearVC.h"

#include "features/ipo/core/DishRoadTexts.h"
#include "features/ipo/core/HKNSDishRoadRequest.h"
#include "features/ipo/core/KQIPOAnalysisLogic.h"
#include "http/Response.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QEvent>

namespace kq {

KQHKDishRoadOneYearVC::KQHKDishRoadOneYearVC(const AppSetting& setting) : m_setting(setting) {}

KQHKDishRoadOneYearVC::~KQHKDishRoadOneYearVC() = default;

void KQHKDishRoadOneYearVC::addSubViews() {
    QWidget* root = view();
    m_segmentControl = new HKNSSegmentControl(root);
    QPointer<KQHKDishRoadOneYearVC> self(this);
    // The switch changes the model, so both the year's figures and the months' listings must be
    // drawn again; the month position is kept.
    m_segmentControl->setValueChanged([self](int64_t) {
        if (!self) return;
        self->refreshOneYearForm();
        self->refreshOneYearCollectionAndDate();
    });
    m_boardView = new HKNSDishBoardView(root);
    m_boardView->setDelegate(this);
    m_form = new HKNSDishRoadForm(root);
    m_dateControl = new HKNSDishRoadDateControl(root);
    m_dateControl->leftBtn()->addTarget([this] { tapLeftBtn(); });
    m_dateControl->rightBtn()->addTarget([this] { tapRightBtn(); });
    makeDetailView(root);
}

void KQHKDishRoadOneYearVC::initialize() {
    // Set before the request, because the refresh that follows the reply reads it.
    m_currentIndex = kFirstIndex;
    requestFromServer();
}

void KQHKDishRoadOneYearVC::placeViews() {
    if (!m_segmentControl) return;
    const QWidget* root = view();
    const int w = root->width();
    m_segmentControl->move((w - m_segmentControl->preferredSize().width()) / 2, 0);
    const int formTop = HKNSSegmentControl::kHeight + kFormGap;
    m_form->setGeometry(kInset, formTop, std::max(0, w - 2 * kInset), kFormHeight);
    m_boardView->setGeometry(kInset, formTop + kFormHeight, std::max(0, w - 2 * kInset), kBoardHeight);
    const QSize stepper = m_dateControl->sizeHint();
    // The stepper is centred and hangs from the bottom edge: in a view 300 wide, a stepper of 120
    // starts at 90.
    m_dateControl->setGeometry((w - stepper.width()) / 2, root->height() - kInset - stepper.height(),
                               stepper.width(), stepper.height());
    const QRect board = m_boardView->geometry();
    // right() + 1 is the board's true right edge, so the box lines up with it on that side.
    m_detailView->move(m_detailOnLeft ? board.left() : board.right() + 1 - DishRoadTexts::kBoxWidth,
                       board.top());
    m_detailView->raise();
}

void KQHKDishRoadOneYearVC::requestFromServer() {
    auto request = std::make_shared<HKNSDishRoadRequest>();
    request->setType(HKNSDishRoadRequest::kTypePastYear);
    QPointer<KQHKDishRoadOneYearVC> self(this);
    KQIPOAnalysisLogic::GetDishRoadAnalysisData(request, [self](const std::optional<nlohmann::json>& reply) {
        if (self) self->takeReply(reply);
    });
}

void KQHKDishRoadOneYearVC::takeReply(const std::optional<nlohmann::json>& reply) {
    ++m_answers;
    const auto result = reply && reply->is_object() && reply->contains(Response::kKeyResult)
                            ? Response::intValue(reply->at(Response::kKeyResult))
                            : 0;
    if (result != Response::kResultSuccess) return;
    auto both = HKNSDishRoadOneYearModel::bothModelsWithResult(*reply);
    // Both models are replaced from the same reply, so the two sides of the switch describe the
    // same answer.
    m_anpanModel = std::move(both.anpan);
    m_shouriModel = std::move(both.shouri);
    refreshOneYearForm();
    refreshOneYearCollectionAndDate();
}

// Gives null until a good reply has come, and counts a switch not yet made as the first side. The
// pointer leads into the member itself, so use it within the call and do not keep it across
// takeReply.
const HKNSDishRoadOneYearModel* KQHKDishRoadOneYearVC::modelOfSegment() const {
    const auto& model =
        m_segmentControl && m_segmentControl->selectedIndex() != 0 ? m_shouriModel : m_anpanModel;
    return model ? &*model : nullptr;
}

void KQHKDishRoadOneYearVC::refreshOneYearForm() {
    view();
    const auto* model = modelOfSegment();
    // Deadline and total belong to the whole year, so a step of the stepper does not need this
    // method.
    const auto texts = model ? DishRoadTexts::formTexts(model, model->deadline, model->total, m_setting)
                             : DishRoadTexts::formTexts(nullptr, std::nullopt, 0, m_setting);
    m_form->deadlineLabel()->setText(QString::fromStdString(texts.deadline));
    for (size_t i = 0; i < texts.values.size() && i < m_form->labels().size(); ++i)
        m_form->labels()[i]->setText(QString::fromStdString(texts.values[i]));
}

void KQHKDishRoadOneYearVC::refreshOneYearCollectionAndDate() {
    view();
    // The box describes a listing of the rows about to be replaced.
    m_detailView->hide();
    const auto* model = modelOfSegment();
    static const std::vector<std::string> kNoMonths;
    const auto& months = model ? model->yearMonths : kNoMonths;
    const auto pair = DishRoadTexts::monthPair(months, m_currentIndex, m_setting);
    // A fresh list for each refresh: the board gets copies of the rows, so replacing the models
    // later does not alter what it shows.
    auto listings = std::make_shared<std::vector<HKNSDishRoadCellModel>>();
    // Rows follow the order of the pair's months; 3 listings in one and 5 in the other give a
    // board of 8, and a month without an entry adds none. The loop relies on an empty month list
    // yielding no months, since model is null then.
    for (const auto& month : pair.months) {
        if (const auto* rows = model->listingsOfMonth(month))
            listings->insert(listings->end(), rows->begin(), rows->end());
    }
    m_boardView->setAnpan(!m_segmentControl || m_segmentControl->selectedIndex() == 0);
    m_boardView->setItems(std::move(listings));
    m_boardView->reloadData();
    m_dateControl->label()->setText(QString::fromStdString(pair.title));
    // Comes after the new title, because the stepper is placed by its size hint.
    placeViews();
    enableDateBtnWithYearMonths(model ? &model->yearMonths : nullptr);
}

void KQHKDishRoadOneYearVC::enableDateBtnWithYearMonths(const std::vector<std::string>* yearMonths) {
    static const std::vector<std::string> kNoMonths;
    // Uses the same index as the title, so buttons and title agree; null is treated as a year
    // without months.
    const auto pair =
        DishRoadTexts::monthPair(yearMonths ? *yearMonths : kNoMonths, m_currentIndex, m_setting);
    m_dateControl->rightBtn()->setEnabled(pair.rightEnabled);
    m_dateControl->leftBtn()->setEnabled(pair.leftEnabled);
}

void KQHKDishRoadOneYearVC::tapLeftBtn() {
    // From the starting 11 a step left gives 9, and a step right returns to 11. The index is not
    // bounded here: the buttons' enabled state, renewed by the refresh below, limits the steps.
    m_currentIndex -= 2;
    refreshOneYearCollectionAndDate();
}

void KQHKDishRoadOneYearVC::tapRightBtn() {
    m_currentIndex += 2;
    refreshOneYearCollectionAndDate();
}

}  // namespace kq
