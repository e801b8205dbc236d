/*
 * Shows index tick boxes, passes each click to a selection object that accepts or refuses it, and
 * reports the final choice through a completion. m_selection holds the real state and the boxes
 * only mirror it: a click is undone, put to the selection, and the result is copied back to every
 * box. A refusal opens a sheet on a cover over the picker, and while m_sheet is set further clicks
 * are dropped. runPicker() wraps all this in a modal dialog and returns what the completion
 * stored.
 */
#include "features/statusbar/ui/VQAddIndexViewController.h"

#include "features/statusbar/core/StatusBarIndexCatalogue.h"
#include "features/statusbar/ui/StatusBarText.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

namespace {

constexpr int kColumns = 3;
constexpr double kPickerFontSize = 12;
constexpr QSize kOKSize{70, 20};
constexpr int kSheetMargin = 20;
constexpr int kOKBottom = 14;
const QColor kPromptColor{113, 113, 113};

}  // namespace

VQAddIndexViewController::VQAddIndexViewController(const std::vector<std::string>& incoming,
                                                   std::function<bool()> hasUSRights)
    : m_selection(incoming), m_hasUSRights(std::move(hasUSRights)) {}

void VQAddIndexViewController::viewDidLoad() {
    QWidget* root = view();
    root->resize(kPanelSize);
    auto* column = new QVBoxLayout(root);
    auto* grid = new QGridLayout();
    // Counts placed boxes rather than catalogue entries, so an entry without a box leaves no gap.
    // Position 4 goes to row 1, column 1.
    int position = 0;
    for (const StatusBarIndex& entry : StatusBarIndexCatalogue::catalogue()) {
        if (!entry.hasTickBox) {
            continue;
        }
        auto* box = new QCheckBox(statusText(entry.titleKey));
        // The picker sets the tick itself: a click only asks.
        box->setCheckable(true);
        const int64_t type = entry.type;
        // Qt has already toggled the box when clicked arrives, so it is first put back to the
        // state in m_selection. That matters while a sheet is open, since selectedButtonClicked()
        // then returns before syncTicks(). setChecked() does not emit clicked, so this does not
        // call itself.
        QObject::connect(box, &QCheckBox::clicked, box, [this, box, type] {
            box->setChecked(m_selection.isTicked(type));
            selectedButtonClicked(type);
        });
        grid->addWidget(box, position / kColumns, position % kColumns);
        m_buttons[type] = box;
        ++position;
    }
    column->addLayout(grid);
    auto* prompt = new QLabel(statusText(IndexPickerSelection::kLimitHintKey));
    QPalette palette = prompt->palette();
    palette.setColor(QPalette::WindowText, kPromptColor);
    prompt->setPalette(palette);
    column->addWidget(prompt);
    m_confirmButton = new QPushButton(statusText("确定"));
    QObject::connect(m_confirmButton, &QPushButton::clicked, m_confirmButton,
                     [this] { confirmButtonAction(); });
    column->addWidget(m_confirmButton, 0, Qt::AlignHCenter);
    syncTicks();
}

void VQAddIndexViewController::syncTicks() {
    for (const auto& [type, button] : m_buttons) {
        if (button) {
            button->setChecked(m_selection.isTicked(type));
        }
    }
}

QAbstractButton* VQAddIndexViewController::buttonOfIndexType(int64_t type) {
    // m_buttons is filled by viewDidLoad(), so the view is asked for before the lookup.
    view();
    const auto found = m_buttons.find(type);
    return found == m_buttons.end() ? nullptr : found->second.data();
}

void VQAddIndexViewController::selectedButtonClicked(int64_t type) {
    if (m_sheet) {
        return;  // the sheet takes the picker's clicks until OK
    }
    // The rights are asked for anew on each click that gets this far; without a callback they
    // count as missing.
    const auto outcome = m_selection.selectedButtonClicked(type, m_hasUSRights && m_hasUSRights());
    syncTicks();
    if (!outcome.errorKey.empty()) {
        showErrorViewWithErrorMsg(statusText(outcome.errorKey));
    }
}

void VQAddIndexViewController::confirmButtonAction() {
    if (m_completion) {
        // A copy, so the completion's list stays the same even if the completion changes the
        // selection.
        const std::vector<std::string> chosen = m_selection.selectedIndexs();
        m_completion(chosen);
    }
}

QString VQAddIndexViewController::errorMessage() const {
    // The QPointer turns null once the label is deleted with its sheet, and the text is empty from
    // then on.
    return m_sheetLabel ? m_sheetLabel->text() : QString();
}

void VQAddIndexViewController::showErrorViewWithErrorMsg(const std::optional<QString>& message) {
    QWidget* root = view();
    const QString text = message && !message->isEmpty() ? *message : QStringLiteral("unknow msg");
    // The wide sheet depends on an exact match: a message differing by one character gets the
    // normal size.
    const QSize size =
        text == QLatin1String(kWideMessage.data(), kWideMessage.size()) ? kWideSheetSize : kSheetSize;
    // Only one sheet exists at a time. Deleting the old cover takes its sheet and label with it;
    // with none open this deletes null, which does nothing.
    delete m_sheet.data();
    // A cover over the whole picker keeps its clicks until OK; the sheet hangs from its top edge.
    auto* cover = new QWidget(root);
    cover->setGeometry(root->rect());
    auto* sheet = new QWidget(cover);
    sheet->setObjectName(QStringLiteral("indexPickerErrorSheet"));
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 204));
    palette.setColor(QPalette::WindowText, Qt::white);
    sheet->setPalette(palette);
    // In a picker 338 wide the normal sheet starts at (338 - 190) / 2 = 74, the wide one at -16
    // because it is wider than the picker.
    sheet->setGeometry((root->width() - size.width()) / 2, 0, size.width(), size.height());
    m_sheetLabel = new QLabel(text, sheet);
    m_sheetLabel->setFont(Fonts::labelFontOfSize(kPickerFontSize));
    m_sheetLabel->setPalette(palette);
    m_sheetLabel->move(kSheetMargin, kSheetMargin);
    m_sheetLabel->adjustSize();
    auto* ok = new QPushButton(statusText("确定"), sheet);
    ok->setFont(Fonts::labelFontOfSize(kPickerFontSize));
    ok->setGeometry((size.width() - kOKSize.width()) / 2, size.height() - kOKBottom - kOKSize.height(),
                    kOKSize.width(), kOKSize.height());
    QObject::connect(ok, &QPushButton::clicked, ok, [this] { OKButtonClicked(); });
    // A child added to a parent that is already visible stays hidden until shown.
    cover->show();
    m_sheet = cover;
}

void VQAddIndexViewController::OKButtonClicked() {
    if (m_sheet) {
        m_sheet->hide();
        // The OK button that sends this signal is inside the sheet, so deletion waits for the
        // event loop. Clearing m_sheet now lets the picker take clicks again without that wait.
        m_sheet->deleteLater();
        m_sheet = nullptr;
    }
}

std::optional<std::vector<std::string>> VQAddIndexViewController::runPicker(
    QWidget* over, const std::vector<std::string>& incoming, std::function<bool()> hasUSRights) {
    QDialog panel(over ? over->window() : nullptr);
    panel.setWindowTitle(statusText("设置"));
    panel.setFixedSize(kPanelSize);
    VQAddIndexViewController picker(incoming, std::move(hasUSRights));
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker.view());
    std::optional<std::vector<std::string>> chosen;
    // Capturing locals by reference holds because exec() below blocks until the panel is done. An
    // empty choice still closes the panel but leaves `chosen` unset, so the caller gets the same
    // result as for a closed panel.
    picker.setCompletion([&panel, &chosen](const std::vector<std::string>& codes) {
        if (!codes.empty()) {
            chosen = codes;
        }
        panel.accept();
    });
    if (over) {
        const QRect frame = over->window()->frameGeometry();
        // Centres on the whole window of `over`, not on the widget: a window centre of (500, 400)
        // puts the panel at (331, 286).
        panel.move(frame.center() - QPoint(kPanelSize.width() / 2, kPanelSize.height() / 2));
    }
    panel.exec();
    return chosen;
}

}  // namespace kq
