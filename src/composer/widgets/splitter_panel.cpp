/*
 * Implements the splitter panel. A held position is set again after each resize until a drag of
 * the handle calls Release. SplitterPos reads the held value, a hidden pane's kept size, or the
 * live first size.
 */
#include "composer/widgets/splitter_panel.h"

#include <QChildEvent>
#include <QDataStream>
#include <QResizeEvent>

TSplitterPanel::TSplitterPanel(Qt::Orientation orientation, const QString& name, QWidget* parent)
    : QSplitter(orientation, parent)
{
    setObjectName(name);
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, &TSplitterPanel::Release);
}

int TSplitterPanel::SplitterPos() const
{
    if (held_)
        return *held_;
    if (count() > 0 && widget(0)->isHidden()) {
        // sizes() counts a hidden pane as 0; the saved state holds the size it keeps for it.
        QDataStream state(saveState());
        // The saved state starts with a marker and a version, then the pane sizes; if the read
        // fails, the code falls through to sizes().
        qint32 marker = 0;
        qint32 version = 0;
        QList<int> kept;
        state >> marker >> version >> kept;
        if (state.status() == QDataStream::Ok && !kept.isEmpty())
            return kept.front();
    }
    const QList<int> panes = sizes();
    return panes.isEmpty() ? 0 : panes.front();
}

void TSplitterPanel::SetSplitterPos(int position)
{
    // With fewer than two panes, there is no second pane to take the rest.
    if (count() < 2)
        return;
    // Once the panel is released, a position is applied this one time and not held.
    if (!released_)
        held_ = position;
    applyPosition(position);
}

void TSplitterPanel::applyPosition(int position)
{
    // The second pane gets what is left after the first pane and the handle, never below 0. For
    // example, extent 500, position 200 and handle 5 give {200, 295}.
    const int rest = std::max(0, Extent() - position - handleWidth());
    setSizes({position, rest});
}

int TSplitterPanel::Extent() const
{
    return orientation() == Qt::Vertical ? height() : width();
}

void TSplitterPanel::Release()
{
    released_ = true;
    held_.reset();
}

void TSplitterPanel::childEvent(QChildEvent* event)
{
    QSplitter::childEvent(event);
    if (event->added() && count() == 2)
        setStretchFactor(1, 1);
}

void TSplitterPanel::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    // Applied after the base layout, which otherwise shares the new size out by stretch factor.
    if (held_)
        applyPosition(*held_);
    emit Resized();
}
