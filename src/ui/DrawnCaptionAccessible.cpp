/*
 * Answers accessibility queries about one caption that has no widget of its own, reading the
 * values afresh each time. A tool may hold the object longer than the host or its captions last,
 * so text, rectangle and state go through live() first. Once that returns null they answer with an
 * empty string, an empty rectangle or the invalid state.
 */
#include "ui/DrawnCaptionAccessible.h"

#include "ui/DrawnCaptions.h"

#include <QWindow>

#include <algorithm>

namespace kq {

DrawnCaptionAccessible::DrawnCaptionAccessible(QWidget* host, const DrawnCaptions* captions, size_t index)
    : m_host(host), m_captions(captions), m_index(index) {}

// The stored pointer is looked up by address in the host's present list before it is dereferenced,
// because the captions can be destroyed while the host lives on.
const DrawnCaptions* DrawnCaptionAccessible::live() const {
    if (!m_host) {
        return nullptr;
    }
    const auto drawn = DrawnCaptions::ofHost(m_host.data());
    const bool found = std::find(drawn.begin(), drawn.end(), m_captions) != drawn.end();
    return found && m_index < m_captions->size() ? m_captions : nullptr;
}

bool DrawnCaptionAccessible::isValid() const {
    return live() != nullptr;
}

QWindow* DrawnCaptionAccessible::window() const {
    return m_host ? m_host->window()->windowHandle() : nullptr;
}

QAccessibleInterface* DrawnCaptionAccessible::parent() const {
    return m_host ? QAccessible::queryAccessibleInterface(m_host.data()) : nullptr;
}

QString DrawnCaptionAccessible::text(QAccessible::Text type) const {
    const DrawnCaptions* captions = live();
    return type == QAccessible::Name && captions ? captions->at(m_index).value : QString();
}

QRect DrawnCaptionAccessible::rect() const {
    const DrawnCaptions* captions = live();
    if (!captions) {
        return {};
    }
    const QRect rect = captions->at(m_index).rect;
    return {m_host->mapToGlobal(rect.topLeft()), rect.size()};
}

QAccessible::State DrawnCaptionAccessible::state() const {
    QAccessible::State state;
    const DrawnCaptions* captions = live();
    if (!captions) {
        state.invalid = true;
        return state;
    }
    // As a label's: hidden with its host, greyed with it.
    state.invisible = !captions->at(m_index).shown || !m_host->isVisible();
    state.disabled = !m_host->isEnabled();
    return state;
}

}  // namespace kq
