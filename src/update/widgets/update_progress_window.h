#pragma once
// The small window that an update check shows while it waits on the network: what is being fetched,
// a busy bar and Cancel. It blocks no other window, so the main window stays usable meanwhile.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

class TUpdateProgressWindow : public QDialog {
    Q_OBJECT
public:
    // Shown above `owner` (its transient parent), so it never keeps the program running by itself.
    TUpdateProgressWindow(QWidget* owner, const QString& title);

    // The address being fetched, shortened in the middle when it is longer than the window is wide.
    void ShowFetching(const std::string& address);

    // Runs for Cancel, Esc and a close request (also the program's own when it quits).
    std::function<void()> OnCancel;

    QLabel* FetchingLabel = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    void reject() override;
};
