/*
 * Converts a window's state and normal-state rectangle to and from the placement record. A
 * minimized window reports its normal rectangle too.
 */
#include "composer/widgets/window_placement.h"

#include <QWidget>

TrsFormPlacement ReadWindowPlacement(const QWidget& window, bool iconic)
{
    TrsFormPlacement placement;
    if (iconic || window.isMinimized())
        placement.showCmd = kShowMinimized;
    else if (window.isMaximized())
        placement.showCmd = kShowMaximized;
    else
        placement.showCmd = kShowNormal;
    const QRect normal = window.normalGeometry();
    placement.left = normal.x();
    placement.top = normal.y();
    // Right is x plus width; for example, x 10 and width 300 give 310.
    placement.right = normal.x() + normal.width();
    placement.bottom = normal.y() + normal.height();
    return placement;
}

void ApplyWindowPlacement(QWidget& window, const TrsFormPlacement& placement, bool keepPosition)
{
    // Only a maximized placement is restored as such; any other state opens normal.
    const bool maximize = StateOfShowCommand(placement.showCmd) == TrsWindowState::Maximized;
    // The normal rectangle belongs to the normal state; leave a maximized one first.
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    const QSize size(placement.right - placement.left, placement.bottom - placement.top);
    if (keepPosition)
        window.resize(size);
    else
        window.setGeometry(QRect(QPoint(placement.left, placement.top), size));
    // Maximized last, so the rectangle just set is the one the window returns to.
    if (maximize)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
