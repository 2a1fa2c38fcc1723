#pragma once
// A non-visual component that lets the user pick an existing folder in a modal folder dialog
// (QFileDialog in directory mode, Qt's own widgets so that its selection can be followed).
//
// How the properties map onto that dialog:
// - Path is the folder the dialog opens at, the one that OK takes unless the user picks another;
//   it receives the chosen folder.
// - Title is the dialog's caption ("Browse For Folder" when empty); the folder view has no
//   separate line of text above it.
// - StatusText is a line below the folder view, shown only in the old (fixed-size) style, as
//   the new style has no status line.
// - NewDialogStyle makes the dialog resizable; the old style keeps its first size.
// - EditBox shows the field for typing a folder name; without it the field is hidden.
// - OnTop puts the dialog into the normal band of windows (never kept above others), which is
//   where Qt dialogs are anyway.
// The Windows shell's virtual items (items that are no file-system folder) have no counterpart:
// the dialog shows file-system folders only, and OK stays disabled while the selection is no
// existing folder, unless an OnSelChanged handler enables it.

#include <QObject>

#include <string>

class QFileDialog;
class QLabel;

class TMyBrowseForFolder : public QObject {
    Q_OBJECT
public:
    explicit TMyBrowseForFolder(const QString& name, QObject* owner = nullptr);

    std::string Path;
    std::string StatusText;
    std::string Title;
    bool NewDialogStyle = false;
    bool EditBox = false;
    bool OnTop = false;

    // Runs the dialog; true when the user chose a folder (then in Path), false when cancelled
    // (Path unchanged).
    bool Execute();

    // Shows `text` in the status line, but only while a selection change is being handled and
    // StatusText is not empty; otherwise it does nothing. StatusText itself is not changed.
    void SetStatusText(const std::string& text);

signals:
    // Raised on every selection change; a handler may change whether OK is enabled.
    void OnSelChanged(TMyBrowseForFolder* sender, const std::string& path, bool& enableOk);
    // Raised once when the dialog opens; a handler may move it.
    void OnSetPosition(TMyBrowseForFolder* sender, int& left, int& top, int width, int height);

protected:
    // For derived components: called after the matching event.
    virtual void SelChanged(const std::string& path, bool& enableOk);
    virtual void SetPosition(int& left, int& top, int width, int height);

private:
    class TDialog;

    void DialogInitialized(TDialog& dialog);
    void SelectionChanged(TDialog& dialog, const QString& path);

    // Only while a selection change is being handled.
    TDialog* dialog_ = nullptr;
};
