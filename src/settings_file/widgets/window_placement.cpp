#include "settings_file/widgets/window_placement.h"

#include "settings_file/window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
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

TFrameMargins FrameOf(const QWidget& window)
{
    const QMargins margins = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

void FitGeometry(QWidget& window, const TWindowRect& rect)
{
    const TWindowRect fitted = FitIntoWorkArea(rect, FrameOf(window), AvailableScreenAreas());
    if (fitted != rect)
        window.setGeometry(fitted.left, fitted.top, fitted.width, fitted.height);
}

// A window shown for the first time has no frame yet: once the window manager has framed it and
// it is on the screen, its frame is fitted too, so no border hangs under a panel.
class TFrameRefit : public QObject {
public:
    explicit TFrameRefit(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            window_.windowHandle()->removeEventFilter(this);
            if (!(window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
                const QRect shown = window_.geometry();
                FitGeometry(window_, {shown.x(), shown.y(), shown.width(), shown.height()});
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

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
    const TWindowRect rect = FitIntoWorkArea(NormalRectOf(placement), FrameOf(window), AvailableScreenAreas());
    if (keepPosition) {
        window.resize(rect.width, rect.height);
    } else {
        window.setGeometry(rect.left, rect.top, rect.width, rect.height);
        if (window.windowHandle() && !window.windowHandle()->isExposed())
            new TFrameRefit(window);
    }
    if (maximize)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
