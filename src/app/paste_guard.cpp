/*
 * Swallows key presses and middle clicks that would make an editable text box paste, when the
 * clipboard they read holds no format. PasteRequest decides which clipboard an event reads and
 * HoldsData checks it. Every other event passes through the filter unchanged.
 */
#include "app/paste_guard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace {

// An editable box built on Qt's text control; the box itself takes keys, its viewport the mouse.
bool IsEditableTextBox(const QObject* object)
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(object))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(object))
        return !rich->isReadOnly();
    return false;
}

bool IsEditableTextBoxViewport(const QObject* object)
{
    const QObject* box = object->parent();
    // The cast holds because IsEditableTextBox accepts only QPlainTextEdit and QTextEdit, both
    // scroll areas. The viewport test keeps clicks on scroll bars and other children from
    // counting.
    return box && IsEditableTextBox(box) && static_cast<const QAbstractScrollArea*>(box)->viewport() == object;
}

// The clipboard a paste request reads, as the text control chooses it; none when the event asks
// for no paste.
std::optional<QClipboard::Mode> PasteRequest(const QObject* watched, const QEvent* event)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->type() == QEvent::KeyPress && IsEditableTextBox(watched)) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste))
            return std::nullopt;
        // Only Ctrl+Shift+Insert reads the primary selection, and only where the platform has one;
        // every other paste key reads the clipboard.
        const bool selection = clipboard->supportsSelection() && key->key() == Qt::Key_Insert &&
                               key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        return selection ? QClipboard::Selection : QClipboard::Clipboard;
    }
    // A middle click asks for a paste only on release, and only where a selection exists.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton &&
        IsEditableTextBoxViewport(watched) && clipboard->supportsSelection())
        return QClipboard::Selection;
    return std::nullopt;
}

bool HoldsData(QClipboard::Mode mode)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    // A null data object and one without formats both count as empty.
    return data && !data->formats().isEmpty();
}

} // namespace

bool TPasteGuard::eventFilter(QObject* watched, QEvent* event)
{
    const std::optional<QClipboard::Mode> request = PasteRequest(watched, event);
    if (!request || HoldsData(*request))
        return false;
    // Returning true keeps the event from the box entirely, so the box sees neither the key nor
    // the click.
    event->accept();
    return true;
}
