#pragma once
// The update-result dialog: caption, message, the what's-new text under "WHAT'S NEW:", a button for
// the program's web page, one for the updater's web page and " Done. ". It ends only through IDOK
// (Enter outside the buttons) or " Done. "; Esc and the window system's close request change
// nothing. The program's own close request (when it quits) ends it, and it never keeps the program
// running by itself.
//
// The controls are placed in units of the dialog's font, but the message box grows to its text
// (scrolling beyond a third of the screen), the button labels wrap onto as many lines as they need,
// and the dialog is never wider than the screen.

#include "update/update_result_texts.h"

#include <QDialog>

#include <functional>
#include <string>

class QTextEdit;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;

class TUpdateResultDialog : public QDialog {
    Q_OBJECT
public:
    // Results of the two ways out.
    static constexpr int kResultOk = 1;
    static constexpr int kResultDone = 8;

    using PageOpener = std::function<void(const std::string& address)>;

    // `openPage` opens an address in the desktop's browser; by default the desktop's opener does,
    // and a message says why when it cannot. Only http and https addresses are opened: any other
    // is refused with a message.
    explicit TUpdateResultDialog(UpdateResultTexts texts, PageOpener openPage = {});

    QTextEdit* MessageEdit = nullptr;         // 1017
    QLineEdit* WhatsNewLabel = nullptr;       // 1018
    QPlainTextEdit* WhatsNewEdit = nullptr;   // 1016
    QPushButton* ProgramPageButton = nullptr; // 1014
    QPushButton* UpdaterPageButton = nullptr; // 1013
    QPushButton* DoneButton = nullptr;        // 1015

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ArrangeControls();
    void OpenPage(const std::string& address, const std::string& what);

    UpdateResultTexts texts_;
    PageOpener openPage_;
};

// Shows the dialog with no owner, so the other windows stay usable, and returns when it has ended.
void ShowUpdateResultDialog(const UpdateResultTexts& texts);
