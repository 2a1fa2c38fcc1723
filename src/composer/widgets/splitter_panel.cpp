#include "composer/widgets/splitter_panel.h"

#include <QResizeEvent>

TSplitterPanel::TSplitterPanel(Qt::Orientation orientation, const QString& name, QWidget* parent)
    : QSplitter(orientation, parent)
{
    setObjectName(name);
    setChildrenCollapsible(false);
}

int TSplitterPanel::SplitterPos() const
{
    const QList<int> panes = sizes();
    return panes.isEmpty() ? 0 : panes.front();
}

void TSplitterPanel::SetSplitterPos(int position)
{
    if (count() < 2)
        return;
    const int rest = std::max(0, Extent() - position - handleWidth());
    setSizes({position, rest});
}

int TSplitterPanel::Extent() const
{
    return orientation() == Qt::Vertical ? height() : width();
}

void TSplitterPanel::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    emit Resized();
}
