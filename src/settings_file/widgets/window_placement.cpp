#include "settings_file/widgets/window_placement.h"

#include "settings_file/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

std::vector<TWindowRect> AvailableScreenAreas()
{
    std::vector<TWindowRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    return areas;
}

} // namespace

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
    placement.right = normal.x() + normal.width();
    placement.bottom = normal.y() + normal.height();
    return placement;
}

void ApplyWindowPlacement(QWidget& window, const TrsFormPlacement& placement, bool keepPosition)
{
    const bool maximize = StateOfShowCommand(placement.showCmd) == TrsWindowState::Maximized;
    // The normal rectangle belongs to the normal state; leave a maximized one first.
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    const TWindowRect rect = FitOntoScreens(NormalRectOf(placement), AvailableScreenAreas());
    if (keepPosition)
        window.resize(rect.width, rect.height);
    else
        window.setGeometry(rect.left, rect.top, rect.width, rect.height);
    if (maximize)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
