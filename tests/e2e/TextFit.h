#pragma once

// Whether the texts a window shows fit where they are shown, as a user reads them: each visible label,
// button, tab, header section, cell, field and drawn caption measured with the font it is drawn in against
// the rectangle it is drawn in (clipped by its ancestors), and in English whether any holds Han characters.
#include <QFont>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <set>
#include <vector>

class QWidget;

namespace kq::test {

struct TextFitFinding {
    enum class Kind { Cut, Elided, Han };
    Kind kind = Kind::Cut;
    // The top-level window, and the widget from it: the project's classes and named widgets on the way.
    QString window;
    QString path;
    // For a cell or a section of a header: the column's title in brackets, then the text.
    QString text;
    int needed = 0;
    int available = 0;

    // "window | path | kind | text", the same from one run to the next for the same fault: a cell is named by
    // its column, a text that is not the terminal's own by "(data)".
    QString key() const;
    // Whether the text is one of the terminal's own.
    bool own = true;
    // The key with the widths.
    QString describe() const;
};

struct TextFitOptions {
    // English: a text holding Han characters is a finding.
    bool english = false;
    // Texts that end in an ellipsis on purpose (the string tables' own), not an elision of a longer text.
    std::set<QString> ownEllipses;
    // The terminal's own texts (the string tables' keys and values): a finding on one of them is keyed by
    // its text; on any other (a name, a figure, a notice the server sent) by its place alone, as those change
    // from one run to the next.
    std::set<QString> ownTexts;
};

bool hasHan(const QString& text);
// The plain text a label shows for `text` (rich text read as plain).
QString shownText(const QString& text, Qt::TextFormat format);
// The text a button or tab shows for `text`.
QString withoutMnemonics(const QString& text);
// The keys and values of a ".strings" table ("key" = "value";), and those of them that end in an ellipsis.
std::set<QString> textsOf(const std::filesystem::path& table);
std::set<QString> ellipsisValuesOf(const std::filesystem::path& table);

// The findings of `window` and every visible widget in it.
std::vector<TextFitFinding> textFitFindings(QWidget& window, const TextFitOptions& options);

}  // namespace kq::test
