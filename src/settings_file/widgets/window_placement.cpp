/*
 * Moves window placements between a Qt top-level widget and the settings' TrsFormPlacement,
 * fitting stored rectangles into the available screen areas before they are applied.
 * FollowNormalRect attaches a TNormalRectFollower, an event filter owned by the window, which
 * records normal-state moves and resizes with their times and keeps its own normal rectangle
 * across maximizing. ReadWindowPlacement later finds that follower among the window's children and
 * reads its rectangle, or takes the toolkit's normal geometry when there is none.
 * ApplyWindowPlacement may leave a TFrameRefit behind, which fits the window again at its first
 * exposure and then deletes itself.
 */
#include "settings_file/widgets/window_placement.h"

#include "settings_file/normal_rect_history.h"
#include "settings_file/window_geometry.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>
#include <QWindowStateChangeEvent>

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
    // A window without a native handle yet counts as having no frame.
    const QMargins margins = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

void FitGeometry(QWidget& window, const TWindowRect& rect)
{
    const TWindowRect fitted = FitIntoWorkArea(rect, FrameOf(window), AvailableScreenAreas());
    // Only a changed rectangle is set, so a window that already fits gets no extra move or resize.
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
        // The filter goes on the native window, which receives the expose events, so
        // windowHandle() must not be null here.
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            // The filter is removed at the first exposure, so the refit runs once. Maximized,
            // minimized and full-screen windows are left alone.
            window_.windowHandle()->removeEventFilter(this);
            if (!(window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
                const QRect shown = window_.geometry();
                FitGeometry(window_, {shown.x(), shown.y(), shown.width(), shown.height()});
            }
            // The object is deleted later because it is still inside its own filter call.
            // Returning false lets the window handle every event as usual.
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

// Full screen counts as maximized, since both keep a normal rectangle apart from the shown one.
constexpr Qt::WindowStates kMaximized = Qt::WindowMaximized | Qt::WindowFullScreen;

bool IsNormal(Qt::WindowStates state)
{
    return !(state & (kMaximized | Qt::WindowMinimized));
}

TWindowRect RectOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

class TNormalRectFollower : public QObject {
public:
    explicit TNormalRectFollower(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        clock_.start();
        window.installEventFilter(this);
    }

    QRect NormalRect() const
    {
        if (!(window_.windowState() & kMaximized))
            return window_.geometry();
        // normal_ is only set once a change to maximized has been seen; before that, the toolkit's
        // normal geometry is used.
        return normal_.isValid() ? normal_ : window_.normalGeometry();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        // Only moves and resizes in the normal state are recorded, so the maximized size never
        // enters the history.
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && IsNormal(window_.windowState()))
            history_.Add(RectOf(window_.geometry()), clock_.elapsed());
        else if (event->type() == QEvent::WindowStateChange)
            StateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState(), event->spontaneous());
        return false;
    }

private:
    // `byWindowManager`: the change comes from the window system, not from the program.
    void StateChanged(Qt::WindowStates old, bool byWindowManager)
    {
        const Qt::WindowStates now = window_.windowState();
        if (!(old & kMaximized) && (now & kMaximized)) {
            // Maximized by the program, the toolkit knows the normal rectangle; by the window
            // manager, only the history does.
            const std::optional<TWindowRect> before =
                byWindowManager ? history_.Before(RectOf(window_.geometry()), clock_.elapsed()) : std::nullopt;
            normal_ = before ? QRect(before->left, before->top, before->width, before->height) : window_.normalGeometry();
        } else if ((old & kMaximized) && IsNormal(now)) {
            // A window manager that never saw the normal rectangle (the window was shown
            // maximized) leaves the window at the maximized size.
            if (byWindowManager && window_.isVisible() && normal_.isValid() && window_.geometry() != normal_)
                window_.setGeometry(normal_);
            // normal_ keeps its value, and the history starts again from the rectangle added
            // below.
            history_.Clear();
        }
        if (IsNormal(now))
            history_.Add(RectOf(window_.geometry()), clock_.elapsed());
    }

    QWidget& window_;
    QElapsedTimer clock_;
    TNormalRectHistory history_;
    QRect normal_; // while maximized
};

QRect NormalGeometryOf(const QWidget& window)
{
    for (QObject* child : window.children())
        if (const auto* follower = dynamic_cast<const TNormalRectFollower*>(child))
            return follower->NormalRect();
    return window.normalGeometry();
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
    const QRect normal = NormalGeometryOf(window);
    placement.left = normal.x();
    placement.top = normal.y();
    // Right and bottom lie one past the rectangle: QRect(10, 20, 300, 200) is stored as 10, 20,
    // 310, 220, which NormalRectOf turns back into width 300 and height 200.
    placement.right = normal.x() + normal.width();
    placement.bottom = normal.y() + normal.height();
    return placement;
}

void FollowNormalRect(QWidget& window)
{
    new TNormalRectFollower(window);
}

void ApplyWindowPlacement(QWidget& window, const TrsFormPlacement& placement, bool keepPosition)
{
    // Any state other than Maximized, minimized included, ends in the normal state.
    const bool maximize = StateOfShowCommand(placement.showCmd) == TrsWindowState::Maximized;
    // The normal rectangle belongs to the normal state; leave a maximized one first.
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    const TWindowRect rect = FitIntoWorkArea(NormalRectOf(placement), FrameOf(window), AvailableScreenAreas());
    if (keepPosition) {
        window.resize(rect.width, rect.height);
    } else {
        window.setGeometry(rect.left, rect.top, rect.width, rect.height);
        // A native window that is not on screen yet has no frame, so TFrameRefit fits it again
        // once it is exposed. Without a native handle, no refit is made.
        if (window.windowHandle() && !window.windowHandle()->isExposed())
            new TFrameRefit(window);
    }
    // Maximizing last makes the rectangle just set the normal one that the window returns to.
    if (maximize)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
