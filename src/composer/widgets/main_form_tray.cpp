// Minimizing to the notification area. Where the desktop has none, minimizing stays an ordinary
// minimize.

#include "composer/widgets/main_form.h"


#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

void TMainForm::CreateTray()
{
    SysTrayPopupMenu = new QMenu(this);
    SysTrayPopupMenu->setObjectName(QStringLiteral("SysTrayPopupMenu"));
    SysTrayPopupMenu->addAction(QStringLiteral("&About"), this, Command(&TMainForm::About2Click));
    SysTrayPopupMenu->addSeparator();
    SysTrayPopupMenu->addAction(QStringLiteral("&Restore From Tray"), this, Command(&TMainForm::RestoreFromTray));
    SysTrayPopupMenu->addSeparator();
    SysTrayPopupMenu->addAction(QStringLiteral("&Check for updates"), this, Command(&TMainForm::CheckforupdatesItemClick));
    SysTrayPopupMenu->addSeparator();
    SysTrayPopupMenu->addAction(QStringLiteral("&Exit"), this, Command(&TMainForm::Exit1Click));

    acTrayIcon = new QSystemTrayIcon(this);
    acTrayIcon->setObjectName(QStringLiteral("acTrayIcon"));
    acTrayIcon->setIcon(QApplication::windowIcon()); // the program's icon, which the application sets
    acTrayIcon->setToolTip(QStringLiteral("Quillmix"));
    acTrayIcon->setContextMenu(SysTrayPopupMenu);
    connect(acTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            RestoreFromTray();
    });
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Under a modal window the minimize stays ordinary: the window manager takes the modal window
    // along and brings it back with the main window, while hiding to the tray would leave it
    // hidden.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !minimizedToTray_ &&
        !QApplication::activeModalWidget() && QSystemTrayIcon::isSystemTrayAvailable()) {
        // Hiding inside the state change confuses some window managers; do it right after.
        QTimer::singleShot(0, this, &TMainForm::MinimizeToTray);
    }
}

void TMainForm::MinimizeToTray()
{
    if (minimizedToTray_)
        return;
    acTrayIcon->show();
    hide();
    acTrayIconMinimize();
}

void TMainForm::StartMinimized()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        acTrayIcon->show();
    else
        showMinimized();
}

void TMainForm::RestoreFromTray()
{
    // The window comes back as it was left: the start-up sequence ran once, at the start.
    const bool fromTray = minimizedToTray_;
    // Only the minimized state goes: a window that left maximized comes back maximized. Taking the
    // maximized state away too sends the window manager a state change for a window it is just
    // mapping again, and the window did not come back at the first double click.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    activateWindow();
    acTrayIcon->hide();
    if (fromTray)
        acTrayIconRestore();
}

void TMainForm::acTrayIconMinimize()
{
    minimizedToTray_ = true;
}

void TMainForm::acTrayIconRestore()
{
    minimizedToTray_ = false;
}
