#include "app/startup_hooks.h"

#include "composer/widgets/main_form.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// Runs `action` once, after the first show event of the window has been handled.
template <typename Action> void AfterFirstShow(TMainForm& form, Action action)
{
    struct Watcher : QObject {
        Watcher(TMainForm& watched, Action run)
            : QObject(&watched)
            , form(watched)
            , action(std::move(run))
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                form.removeEventFilter(this);
                QTimer::singleShot(0, &form, action);
                deleteLater();
            }
            return false;
        }
        TMainForm& form;
        Action action;
    };
    form.installEventFilter(new Watcher(form, std::move(action)));
}

// The window as the user sees it: with a window manager's frame (title bar, icon) taken from the
// screen, else the window alone.
QPixmap WindowPicture(TMainForm& form)
{
    const QRect frame = form.frameGeometry();
    if (frame != form.geometry() && form.screen()) {
        const QPoint topLeft = frame.topLeft() - form.screen()->geometry().topLeft();
        QPixmap shot = form.screen()->grabWindow(0, topLeft.x(), topLeft.y(), frame.width(), frame.height());
        if (!shot.isNull())
            return shot;
    }
    return form.grab();
}

// The name the code gives the widget, or the nearest named widget around it: a grid's cell editor
// is named by its grid. Qt's own parts ("qt_...") count as unnamed.
QString ControlName(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
    }
    return QStringLiteral("-");
}

void TraceFocus()
{
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (!now)
            return;
        std::fprintf(stderr, "quillmix-focus %s %s\n", qPrintable(ControlName(now->window())), qPrintable(ControlName(now)));
        std::fflush(stderr);
    });
}

} // namespace

void InstallStartupHooks(TMainForm& form)
{
    if (qEnvironmentVariableIsSet("QUILLMIX_STARTUP_TRACE")) {
        AfterFirstShow(form, [] {
            std::fprintf(stderr, "quillmix-shown %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stderr);
        });
    }
    if (qEnvironmentVariableIsSet("QUILLMIX_FOCUS_TRACE"))
        TraceFocus();
    const QString screenshot = qEnvironmentVariable("QUILLMIX_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        AfterFirstShow(form, [&form, screenshot] {
            // Give the panes a moment to reach their final sizes.
            QTimer::singleShot(500, &form, [&form, screenshot] {
                if (!WindowPicture(form).save(screenshot, "PNG"))
                    std::fprintf(stderr, "quillmix: cannot write %s\n", qPrintable(screenshot));
                form.CloseForced();
            });
        });
    }
}
