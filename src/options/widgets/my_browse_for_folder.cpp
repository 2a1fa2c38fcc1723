/*
 * Implements the folder-picking component on a non-native QFileDialog subclass. Execute configures
 * the dialog from the properties, connects its selection signals and runs it modally. At the first
 * show, DialogInitialized sets the status text, the start folder and the position.
 * SelectionChanged then runs for every selection: the OnSelChanged signal and the SelChanged
 * override decide whether OK is enabled, and dialog_ exposes the dialog to SetStatusText for that
 * moment only. On acceptance the first selected path, cleaned, is stored in Path.
 */
#include "options/widgets/my_browse_for_folder.h"

#include "support/widgets/file_name_boundary.h"
#include "support/widgets/text_boundary.h"
#include "platform/file_system.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>

#include <functional>

// The folder dialog with the two moments the component follows (its first showing, and
// confirming, which is refused while OK is meant to be disabled) and an OK button that the
// dialog's own updates do not enable against the component's decision.
class TMyBrowseForFolder::TDialog : public QFileDialog {
public:
    explicit TDialog(QWidget* parent)
        : QFileDialog(parent)
    {
        // The non-native dialog is made of Qt widgets, so its layout, button box and file-name
        // field can be found and changed below.
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::ShowDirsOnly);
        setFileMode(QFileDialog::Directory);
        StatusLabel = new QLabel(this);
        StatusLabel->setObjectName(QStringLiteral("StatusText"));
        StatusLabel->setTextFormat(Qt::PlainText);
        // The status label goes on a new row under the existing grid and spans all of its columns.
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addWidget(StatusLabel, grid->rowCount(), 0, 1, grid->columnCount());
        // OK is taken to be the accept-role button of the button box. If none is found, EnableOk
        // only records the flag, which accept still honours.
        if (auto* box = findChild<QDialogButtonBox*>())
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    okButton_ = button;
        if (okButton_)
            okButton_->installEventFilter(this);
    }

    void EnableOk(bool enable)
    {
        okEnabled_ = enable;
        if (okButton_)
            okButton_->setEnabled(enable);
    }

    // accept is blocked as well, because Enter or a double-click can accept without pressing the
    // button.
    void accept() override
    {
        if (okEnabled_)
            QFileDialog::accept();
    }

    std::function<void()> Initialized;
    QLabel* StatusLabel = nullptr;

protected:
    void showEvent(QShowEvent* event) override
    {
        QFileDialog::showEvent(event);
        // Spontaneous show events come from the window system, for example on restore. Only the
        // first show the program triggers runs Initialized, which Execute sets before exec, since
        // an empty std::function would throw.
        if (!event->spontaneous() && !initialized_) {
            initialized_ = true;
            Initialized();
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The dialog re-enables OK as part of its own updates; the filter switches it off again
        // whenever the component has decided it stays disabled.
        if (watched == okButton_ && event->type() == QEvent::EnabledChange && !okEnabled_ && okButton_->isEnabled())
            okButton_->setEnabled(false);
        return QFileDialog::eventFilter(watched, event);
    }

private:
    QAbstractButton* okButton_ = nullptr;
    bool okEnabled_ = false;
    bool initialized_ = false;
};

TMyBrowseForFolder::TMyBrowseForFolder(const QString& name, QObject* owner)
    : QObject(owner)
{
    setObjectName(name);
}

bool TMyBrowseForFolder::Execute()
{
    QWidget* owner = nullptr;
    // Walks up the owner chain to the nearest widget to parent the dialog, falling back to the
    // active window.
    for (QObject* o = parent(); o && !owner; o = o->parent())
        owner = qobject_cast<QWidget*>(o);
    TDialog dialog(owner ? owner : QApplication::activeWindow());
    dialog.setWindowTitle(Title.empty() ? QStringLiteral("Browse For Folder") : AnsiToQString(Title));
    dialog.setSizeGripEnabled(NewDialogStyle);
    dialog.StatusLabel->setVisible(!StatusText.empty() && !NewDialogStyle);
    for (const char* name : {"fileNameEdit", "fileNameLabel"})
        if (QWidget* part = dialog.findChild<QWidget*>(QLatin1String(name)))
            part->setVisible(EditBox);
    // OnTop clears the stay-on-top flag rather than setting it.
    if (OnTop)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    dialog.Initialized = [this, &dialog] { DialogInitialized(dialog); };
    connect(&dialog, &QFileDialog::currentChanged, this, [this, &dialog](const QString& path) { SelectionChanged(dialog, path); });
    connect(&dialog, &QFileDialog::directoryEntered, this, [this, &dialog](const QString& path) { SelectionChanged(dialog, path); });

    // dialog_ is cleared before exec, so a SetStatusText call outside a selection change does
    // nothing.
    dialog_ = nullptr;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    // An empty selection still returns true, with Path emptied.
    Path = chosen.isEmpty() ? std::string() : QStringToFileName(QDir::cleanPath(chosen.first()));
    return true;
}

void TMyBrowseForFolder::DialogInitialized(TDialog& dialog)
{
    if (!StatusText.empty())
        dialog.StatusLabel->setText(AnsiToQString(StatusText));
    if (!Path.empty())
        dialog.setDirectory(QDir::cleanPath(FileNameToQString(Path)));
    const QRect frame = dialog.frameGeometry();
    int left = frame.x();
    int top = frame.y();
    // Signal handlers and then the virtual may both adjust left and top; the dialog moves only if
    // the final values differ from its frame.
    emit OnSetPosition(this, left, top, frame.width(), frame.height());
    SetPosition(left, top, frame.width(), frame.height());
    if (left != frame.x() || top != frame.y())
        dialog.move(left, top);
    if (!NewDialogStyle)
        dialog.setFixedSize(dialog.size());
    // The opening selection counts as the first selection change.
    SelectionChanged(dialog, dialog.directory().absolutePath());
}

void TMyBrowseForFolder::SelectionChanged(TDialog& dialog, const QString& path)
{
    dialog_ = &dialog;
    // The guard resets dialog_ on every exit, so SetStatusText works only during this call.
    const auto release = qScopeGuard([this] { dialog_ = nullptr; }); // also when a handler throws
    const std::string folder = QStringToFileName(path);
    // The default is whether the path is an existing directory; handlers may change it either way
    // before EnableOk applies it.
    bool enableOk = platform::IsDirectory(folder);
    emit OnSelChanged(this, folder, enableOk);
    SelChanged(folder, enableOk);
    dialog.EnableOk(enableOk);
}

void TMyBrowseForFolder::SetStatusText(const std::string& text)
{
    // The label is visible only when StatusText is non-empty, so that same test gates the update.
    if (dialog_ && !StatusText.empty())
        dialog_->StatusLabel->setText(AnsiToQString(text));
}

void TMyBrowseForFolder::SelChanged(const std::string&, bool&) {}

void TMyBrowseForFolder::SetPosition(int&, int&, int, int) {}
