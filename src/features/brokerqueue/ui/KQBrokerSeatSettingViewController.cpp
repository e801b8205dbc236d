/*
 * Builds the compact form and keeps its broker and seat pop-ups in step. Choosing a broker refills
 * the seat list through popUPButtonAction(); typing a complete seat number works the other way,
 * finding the broker and then selecting that seat. The add button turns the two shown titles into
 * a call to addFilterForSeat(), while deletions in the table end in complete(). The constructor
 * fills the pop-ups and the table before it connects their handlers, so the first fill does not
 * set them off. The frame lines are siblings of the table and follow it through an event filter.
 */
#include "features/brokerqueue/ui/KQBrokerSeatSettingViewController.h"

#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingTableView.h"
#include "foundation/AppSetting.h"
#include "marketdata/reference/CBnFile.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSMyPopUpButton.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kq {
namespace {

constexpr uint64_t kLangEnglish = 3;

// Labels draw with WindowText, buttons with ButtonText and text fields with Text; setting the
// three roles lets one helper serve different kinds of widget.
void colourText(QWidget* widget, const char* key) {
    QPalette palette = widget->palette();
    const QColor colour = ThemeColors::colorWithName(key);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

// The themed pop-up: its title, its field and the highlighted entry of its list, with the down arrow.
std::unique_ptr<NSMyPopUpButton> themedPopUp() {
    return NSMyPopUpButton::popUpButtonWithTitleColor(
        ThemeColors::colorWithName("g-appColor"),
        ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"),
        ThemeColors::colorWithName("specialty-controlSelection"), ImageUtils::imageWithName("down_arrow"));
}

}  // namespace

KQBrokerSeatSettingViewController::KQBrokerSeatSettingViewController(Environment environment, QWidget* parent)
    : KQBrokerSeatSettingForm(std::move(environment), parent) {
    resize(kWidth, kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kTableInset, kTableInset, kTableInset, kTableInset);
    // The columns have to exist before setItems() below fills the rows. Unlike the default set,
    // this one includes "column4", which gives each row its delete button.
    m_recordView->initTableView({{"column1", "代码", 67},
                                 {"column2", "简称", 94},
                                 {"column3", "过滤类型", 66},
                                 {"column4", "操作", 60}});
    layout->addWidget(m_recordView, 1);
    auto* controls = new QVBoxLayout();
    auto* tip = new QLabel(localizedText("brokerSeatSettingTips"), this);
    tip->setWordWrap(true);
    colourText(tip, "g-appSecondColor");
    controls->addWidget(tip);
    auto* form = new QFormLayout();
    form->setHorizontalSpacing(kPopUpGap);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_brokers = adoptByParent(themedPopUp(), this);
    m_brokers->setEditable(true);
    m_brokers->setLetterOrder(true);
    m_brokers->setMenuWidth(kBrokerPopUpWidth);
    m_brokers->setFixedSize(kBrokerPopUpWidth, kPopUpHeight);
    m_seats = adoptByParent(themedPopUp(), this);
    m_seats->setEditable(true);
    m_seats->setIntelligentMatching(false);
    m_seats->setMenuWidth(kSeatPopUpWidth);
    m_seats->setFixedSize(kSeatPopUpWidth, kPopUpHeight);
    // The captions are the keys of localized strings, and each row pairs one with its pop-up.
    for (const auto& [caption, popUp] : {std::pair<const char*, QWidget*>{"券商名称", m_brokers},
                                         std::pair<const char*, QWidget*>{"经纪席位", m_seats}}) {
        auto* label = new QLabel(localizedText(caption), this);
        colourText(label, "g-appColor");
        form->addRow(label, popUp);
    }
    controls->addLayout(form);
    QWidget* types = makeTypeChoice();
    // The type's caption and the three choices' captions.
    for (QWidget* caption : types->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        colourText(caption, "g-appColor");
    }
    controls->addWidget(types);
    m_save = new QPushButton(localizedText("添加"), this);
    controls->addWidget(m_save);
    controls->addStretch();
    layout->addLayout(controls);

    // The table's left, right and bottom frame lines.
    for (KQLineView*& line : m_frameLines)
        line = new KQLineView(this);  // owned by the form
    // The layout decides where the table stands, so the lines are placed whenever it moves or
    // changes size, not once here.
    m_recordView->installEventFilter(this);

    // Without broker tables the pop-up stays empty, and the lookup below runs with an empty name.
    if (const auto tables = m_env.brokerNumbers->tables()) {
        // English shows the English names; any other language setting shows the Chinese short
        // names.
        const auto& names =
            m_env.setting->lang() == kLangEnglish ? tables->m_ArrayEName : tables->m_ArrayCNShortName;
        QStringList listed;
        for (const auto& name : names) {
            const QString text = QString::fromStdString(name);
            // A name that occurs more than once in the table is listed once, at its first place.
            if (!listed.contains(text)) listed.append(text);
        }
        // The pop-up puts them in the interface language's order and shows the first.
        m_brokers->addItems(listed);
        // The pop-up looks the shown title up in the list it had before (none at the first fill): chosen
        // again, the first name is its selected title too.
        if (!m_brokers->items().isEmpty()) m_brokers->setTitle(m_brokers->items().front());
    }
    // This reads the broker pop-up's selected title, so it has to follow the choice of the first
    // name above.
    popUPButtonAction();
    m_recordView->setItems(m_env.storedFilters().value_or(Filters{}));
    // Both kinds of deletion lead to the same step. The row and record are ignored because the
    // table has already updated its own list.
    m_recordView->setDelegate({[this](size_t, const KQBrokerSeatSettingModel&) { complete(); },
                               [this](const std::vector<size_t>&) { complete(); }});
    m_brokers->addTarget([this](NSMyPopUpButton*) { popUPButtonAction(); });
    // textEdited is emitted for the user's typing and not for text set by code, so the title
    // changes made in seatTextChanged() do not call it again.
    QObject::connect(m_seats->textField(), &QLineEdit::textEdited, this,
                     [this](const QString& text) { seatTextChanged(text); });
    QObject::connect(m_save, &QPushButton::clicked, this, [this] { saveButtonClicked(); });
    // English captions and choices need more than the 560 points drawn for Chinese beside the whole table.
    resize(std::max(kWidth, minimumSizeHint().width()), kHeight);
}

// Looks up the seats of the shown broker. An unknown broker and one without seats end the same
// way, with an empty list.
void KQBrokerSeatSettingViewController::popUPButtonAction() {
    const auto seats = m_env.brokerNumbers->brokerNoArrayOfBrokerShortName(
        m_brokers->selectedTitle().value_or(QString()).toStdString());
    QStringList listed;
    if (seats) {
        for (const auto& seat : *seats)
            listed.append(QString::fromStdString(seat));
    }
    m_seats->addItems(listed);
    if (listed.isEmpty()) {
        // Clears the field, which would otherwise be able to go on showing a seat of the broker
        // chosen before.
        m_seats->setTitle(QString());
        return;
    }
    m_seats->setTitle(listed.front());
}

bool KQBrokerSeatSettingViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_recordView && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        placeFrameLines();
    }
    // The event is watched, not consumed: the base class still decides what happens to it.
    return KQBrokerSeatSettingForm::eventFilter(watched, event);
}

void KQBrokerSeatSettingViewController::placeFrameLines() {
    const QRect table = m_recordView->geometry();
    // Left: its right edge on the table's left edge; right: one point inside the table's right edge; bottom:
    // one point above the table's bottom edge, across its width.
    m_frameLines[0]->setGeometry(table.left() - 1, table.top(), 1, table.height());
    m_frameLines[1]->setGeometry(table.right(), table.top(), 1, table.height());
    m_frameLines[2]->setGeometry(table.left(), table.bottom(), table.width(), 1);
    for (KQLineView* line : m_frameLines)
        line->raise();
}

// Runs on each edit of the seat field. While the number is still partial nothing happens, so no
// error appears in the middle of typing. Input that is invalid, or complete but without a broker,
// clears the field and shows the error.
void KQBrokerSeatSettingViewController::seatTextChanged(const QString& text) {
    const std::string typed = text.toStdString();
    const auto input = EconomySeatsTexts::seatInput(typed);
    if (input == EconomySeatsTexts::SeatInput::kPartial) return;
    const auto seat = EconomySeatsTexts::seatValue(typed);
    // The broker is looked up for complete input alone; anything else that gets this far counts as
    // not found.
    const auto name =
        input == EconomySeatsTexts::SeatInput::kComplete ? m_env.brokerName(seat) : std::nullopt;
    if (!name) {
        m_seats->setTitle(QString());
        showError(localizedText("无此席位,请重输！"));
        return;
    }
    // The order matters: the refill reads the broker title just set and then shows that broker's
    // first seat, so the typed seat has to be put back last.
    m_brokers->setTitle(QString::fromStdString(*name));
    popUPButtonAction();
    m_seats->setTitle(QString::fromStdString(EconomySeatsTexts::seatText(seat)));
}

void KQBrokerSeatSettingViewController::saveButtonClicked() {
    const std::string typed = m_seats->selectedTitle().value_or(QString()).toStdString();
    // Invalid text is passed on as seat 0. Partial text is not treated as invalid here and goes on
    // with the value it has.
    const int32_t seat = EconomySeatsTexts::seatInput(typed) == EconomySeatsTexts::SeatInput::kInvalid
                             ? 0
                             : EconomySeatsTexts::seatValue(typed);
    addFilterForSeat(seat, m_brokers->selectedTitle().value_or(QString()).toStdString());
}

}  // namespace kq
