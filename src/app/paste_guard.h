#pragma once
// Keeps paste requests with nothing to paste away from the editable text boxes. Qt's text control
// (behind QPlainTextEdit and QTextEdit) reads the first format of the clipboard's data without
// checking that there is one, so Ctrl+V, Shift+Insert or a middle click on an empty clipboard or
// primary selection would crash the program. Installed once on the application, it covers every
// text box, including those of Qt's own dialogs.

#include <QObject>

class TPasteGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
