// Minimizing to the notification area. Where the desktop has none, minimizing stays an ordinary
// minimize.

#include "composer/widgets/main_form.h"

#include "app/app_icon.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

void TMainForm::CreateTray()
{
    SysTrayPopupMenu = new QMenu(this);
    SysTrayPopupMenu->setObjectName(QStringLiteral("SysTrayPopupMenu"));
    SysTrayPopupMenu->addAction(QStringLiteral("&About"), this, &TMainForm::About2Click);
    SysTrayPopupMenu->addSeparator();
    SysTrayPopupMenu->addAction(QStringLiteral("&Restore From Tray"), this, &TMainForm::RestoreFromTray);
    SysTrayPopupMenu->addSeparator();
    SysTrayPopupMenu->addAction(QStringLiteral("&Check for updates"), this, &TMainForm::CheckforupdatesItemClick);
    SysTrayPopupMenu->addSeparator();
    SysTrayPopupMenu->addAction(QStringLiteral("&Exit"), this, &TMainForm::Exit1Click);

    acTrayIcon = new QSystemTrayIcon(this);
    acTrayIcon->setObjectName(QStringLiteral("acTrayIcon"));
    acTrayIcon->setIcon(ApplicationIcon());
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
    // hidden and rerun the start-up sequence under it on the restore.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !MinimizedToTray &&
        !QApplication::activeModalWidget() && QSystemTrayIcon::isSystemTrayAvailable()) {
        // Hiding inside the state change confuses some window managers; do it right after.
        QTimer::singleShot(0, this, &TMainForm::MinimizeToTray);
    }
}

void TMainForm::MinimizeToTray()
{
    if (MinimizedToTray)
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
    // Showing runs the start-up sequence again (with the lists left alone while minimized to the
    // tray); the restore event then puts the remembered selections back.
    const bool fromTray = MinimizedToTray;
    showNormal();
    activateWindow();
    acTrayIcon->hide();
    if (fromTray)
        acTrayIconRestore();
}

void TMainForm::acTrayIconMinimize()
{
    MinimizedToTray = true;
    RememberedTreeIndex = MainConfigComboBox->currentIndex();
    RememberedVarsIndex = VarSettingsComboBox->currentIndex();
    RememberedFormattingIndex = FormattingComboBox->currentIndex();
}

void TMainForm::acTrayIconRestore()
{
    MainConfigComboBox->setCurrentIndex(RememberedTreeIndex);
    VarSettingsComboBox->setCurrentIndex(RememberedVarsIndex);
    FormattingComboBox->setCurrentIndex(RememberedFormattingIndex);
    MinimizedToTray = false;
    FormattingComboBoxChange();
}
