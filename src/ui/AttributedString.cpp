/*
 * Keeps attributes as a list of run lengths beside the text, without stored positions: a run
 * starts where the lengths before it add up to. Edits cut the runs at both ends of the range,
 * change or replace the whole runs between, and then merge. Lookups and formats() walk the list
 * from the front.
 */
#include "ui/AttributedString.h"

#include "ui/Fonts.h"

#include <QTextCharFormat>

#include <algorithm>
#include <utility>

namespace kq {

AttributedString::AttributedString(QString string, TextAttributes attributes) : m_string(std::move(string)) {
    // Empty text has no runs, so attributes given with it are dropped.
    if (!m_string.isEmpty()) {
        m_runs.push_back({m_string.size(), std::move(attributes)});
    }
}

QFont AttributedString::defaultFont() {
    return Fonts::systemFontOfSize(kDefaultFontSize);
}

// With runs of 3 and 5, position 4 gives 3, 1, 4 and returns 2; position 3 is already a boundary
// and returns 1 unchanged. The end of the text returns the number of runs, usable as an exclusive
// bound.
size_t AttributedString::splitAt(qsizetype position) {
    qsizetype start = 0;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (position == start) {
            return i;
        }
        if (position < start + m_runs[i].length) {
            // The tail is built first because it needs the run's old length.
            Run tail{start + m_runs[i].length - position, m_runs[i].attributes};
            m_runs[i].length = position - start;
            m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        start += m_runs[i].length;
    }
    return m_runs.size();
}

// Drops empty runs and joins equal neighbours. Equality compares the run lists, so without this
// the same look reached by different edits would compare unequal.
void AttributedString::mergeRuns() {
    std::vector<Run> merged;
    for (Run& run : m_runs) {
        if (run.length <= 0) {
            continue;
        }
        if (!merged.empty() && merged.back().attributes == run.attributes) {
            merged.back().length += run.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    m_runs = std::move(merged);
}

void AttributedString::setAttributes(const TextAttributes& attributes, qsizetype start, qsizetype length) {
    start = std::clamp<qsizetype>(start, 0, m_string.size());
    // A negative length counts as zero, and moving a negative start to 0 does not shorten the
    // length: start -2 with length 5 covers 0 to 5.
    const qsizetype end =
        std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), start, m_string.size());
    if (start == end) {
        return;
    }
    // The start is split first: the later cut at `end` lies behind it, so `first` stays valid.
    const size_t first = splitAt(start);
    const size_t last = splitAt(end);
    for (size_t i = first; i < last; ++i) {
        m_runs[i].attributes = attributes;
    }
    mergeRuns();
}

TextAttributes AttributedString::attributesAt(qsizetype index) const {
    qsizetype start = 0;
    for (const Run& run : m_runs) {
        if (index >= start && index < start + run.length) {
            return run.attributes;
        }
        start += run.length;
    }
    return {};
}

QFont AttributedString::fontAt(qsizetype index) const {
    return attributesAt(index).font.value_or(defaultFont());
}

void AttributedString::replaceCharactersInRange(qsizetype start, qsizetype length, const QString& text) {
    start = std::clamp<qsizetype>(start, 0, m_string.size());
    const qsizetype end =
        std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), start, m_string.size());
    // Read before the runs are cut and erased. An insertion at 0 takes the attributes of the first
    // unit, and empty text yields empty attributes.
    const TextAttributes inherited =
        end > start ? attributesAt(start) : attributesAt(start > 0 ? start - 1 : 0);
    const size_t first = splitAt(start);
    const size_t last = splitAt(end);
    m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(first),
                 m_runs.begin() + static_cast<std::ptrdiff_t>(last));
    // For a plain deletion this run has length 0, and mergeRuns() removes it again.
    m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(first), Run{text.size(), inherited});
    m_string.replace(start, end - start, text);
    mergeRuns();
}

QList<QTextLayout::FormatRange> AttributedString::formats() const {
    QList<QTextLayout::FormatRange> ranges;
    qsizetype start = 0;
    for (const Run& run : m_runs) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(start);
        range.length = static_cast<int>(run.length);
        // The font is written even when unset, so the layout's own font does not show through; a
        // missing colour is left to the painter's pen.
        range.format.setFont(run.attributes.font.value_or(defaultFont()));
        if (run.attributes.foregroundColor) {
            range.format.setForeground(*run.attributes.foregroundColor);
        }
        ranges.append(range);
        start += run.length;
    }
    return ranges;
}

}  // namespace kq
