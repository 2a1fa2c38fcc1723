// The folder-browse component as the user drives its dialog: the opening folder, confirming and
// cancelling, OK only for existing folders, the status line and the placement event.

#include "options/widgets/my_browse_for_folder.h"
#include "gui/modal_dialog.h"
#include "gui/file_dialog_answer.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Each test runs its folder dialog inside Execute's modal loop, answered through ModalDialog,
// which is set up before Execute.
class BrowseForFolderTest : public QObject {
    Q_OBJECT

private:
    // Gives the first button in the box with the AcceptRole, or null if there is none.
    static QPushButton* OkButton(QFileDialog& dialog)
    {
        auto* box = dialog.findChild<QDialogButtonBox*>();
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                return qobject_cast<QPushButton*>(button);
        return nullptr;
    }
    // Clicks the folder's entry in the dialog's folder view, once the view lists it.
    static void Click(QFileDialog& dialog, const QString& folder)
    {
        auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        auto* model = dialog.findChild<QFileSystemModel*>();
        QRect entry;
        QVERIFY(QTest::qWaitFor([&] {
            // An index from the file-system model is only used while the view shows that model;
            // the rect stays empty until the entry is listed, and qWaitFor gives up after its
            // default of 5 s.
            entry = view->visualRect(view->model() == model ? model->index(folder) : QModelIndex());
            return !entry.isEmpty();
        }));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
    }
    static QLabel* StatusLine(QFileDialog& dialog) { return dialog.findChild<QLabel*>(QStringLiteral("StatusText")); }
    // Path and StatusText are std::string, so the expected values are converted for comparison.
    static std::string Std(const QString& path) { return path.toStdString(); }

    // mkpath also succeeds for a folder that already exists, so a name can be asked for again, as
    // at 539.
    QString Folder(const QString& name) const
    {
        QDir(temp_.path()).mkpath(name);
        return temp_.path() + "/" + name;
    }

    // There is one folder for the whole test object, so folders made by earlier tests are still
    // there.
    QTemporaryDir temp_;

private slots:
    void opensAtThePathAndReturnsTheChoice()
    {
        TMyBrowseForFolder browse(QStringLiteral("MyBrowseForFolder"));
        browse.Path = Std(Folder("start"));
        const QString other = Folder("other");
        QStringList opened;
        ModalDialog<QFileDialog> user([&](QFileDialog& dialog) {
            opened = dialog.selectedFiles();
            // The user types another folder into the edit box and confirms it.
            ChooseInFileDialog(dialog, other, FileDialogConfirm::ReturnKey);
        });
        // The edit box is switched on because the answer types the folder into it; editBoxAndTitle
        // shows that it is hidden by default.
        browse.EditBox = true;
        QVERIFY(browse.Execute());
        QVERIFY(user.Answered());
        QCOMPARE(opened, QStringList{temp_.path() + "/start"});
        QCOMPARE(browse.Path, Std(other));

        // Confirming at once takes the opening folder.
        browse.Path = Std(Folder("start"));
        ModalDialog<QFileDialog> confirm([](QFileDialog& dialog) { QTest::mouseClick(OkButton(dialog), Qt::LeftButton); });
        QVERIFY(browse.Execute());
        QVERIFY(confirm.Answered());
        QCOMPARE(browse.Path, Std(temp_.path() + "/start"));
    }

    void cancellingKeepsThePath()
    {
        TMyBrowseForFolder browse(QStringLiteral("MyBrowseForFolder"));
        browse.Path = Std(Folder("kept"));
        ModalDialog<QFileDialog> user([](QFileDialog& dialog) {
            // Moving to another folder and then cancelling leaves Path as it was, and Execute
            // returns false.
            dialog.setDirectory(QDir::rootPath());
            dialog.reject();
        });
        QVERIFY(!browse.Execute());
        QVERIFY(user.Answered());
        QCOMPARE(browse.Path, Std(temp_.path() + "/kept"));
    }

    void okFollowsTheSelectionAndTheHandlers()
    {
        TMyBrowseForFolder browse(QStringLiteral("MyBrowseForFolder"));
        const QString good = Folder("good");
        const QString refused = Folder("refused");
        browse.Path = Std(temp_.path());
        std::vector<std::pair<std::string, bool>> seen;
        connect(&browse, &TMyBrowseForFolder::OnSelChanged, this,
                [&](TMyBrowseForFolder* sender, const std::string& path, bool& enableOk) {
                    QCOMPARE(sender, &browse);
                    seen.emplace_back(path, enableOk);
                    if (path == Std(refused))
                        enableOk = false;
                });
        bool okAtStart = false;
        bool okForRefused = true;
        bool stayedOpen = false;
        ModalDialog<QFileDialog> user([&](QFileDialog& dialog) {
            okAtStart = OkButton(dialog)->isEnabled();
            Click(dialog, refused);
            okForRefused = OkButton(dialog)->isEnabled();
            // Accepting while the refused folder is selected must leave the dialog open.
            QMetaObject::invokeMethod(&dialog, "accept"); // as Enter in the folder view does
            stayedOpen = dialog.isVisible();
            Click(dialog, good);
            QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
        });
        QVERIFY(browse.Execute());
        QVERIFY(user.Answered());
        QVERIFY(okAtStart);
        QVERIFY(!okForRefused);
        QVERIFY(stayedOpen);
        QCOMPARE(browse.Path, Std(good));
        const std::vector<std::pair<std::string, bool>> expected{
            {Std(temp_.path()), true}, {Std(refused), true}, {Std(good), true}};
        QCOMPARE(seen, expected);
    }

    void statusLineOnlyInTheOldStyle()
    {
        TMyBrowseForFolder browse(QStringLiteral("MyBrowseForFolder"));
        browse.StatusText = "Pick one";
        browse.Path = Std(Folder("status"));
        QString shown;
        bool visible = false;
        connect(&browse, &TMyBrowseForFolder::OnSelChanged, this,
                [&](TMyBrowseForFolder*, const std::string& path, bool&) { browse.SetStatusText("At " + path); });
        ModalDialog<QFileDialog> oldStyle([&](QFileDialog& dialog) {
            shown = StatusLine(dialog)->text();
            visible = StatusLine(dialog)->isVisible();
            dialog.reject();
        });
        browse.Execute();
        QVERIFY(oldStyle.Answered());
        QVERIFY(visible);
        QCOMPARE(shown, "At " + temp_.path() + "/status");
        QCOMPARE(browse.StatusText, std::string("Pick one"));

        browse.SetStatusText("outside"); // no dialog: nothing happens
        // In the new style the status line is hidden even though StatusText is set.
        browse.NewDialogStyle = true;
        ModalDialog<QFileDialog> newStyle([&](QFileDialog& dialog) {
            visible = StatusLine(dialog)->isVisible();
            dialog.reject();
        });
        browse.Execute();
        QVERIFY(newStyle.Answered());
        QVERIFY(!visible);
    }

    void noStatusTextMeansNoStatusLine()
    {
        TMyBrowseForFolder browse(QStringLiteral("MyBrowseForFolder"));
        // It starts as "unset" so that a dialog that never came differs from an empty line.
        QString shown = QStringLiteral("unset");
        connect(&browse, &TMyBrowseForFolder::OnSelChanged, this,
                [&](TMyBrowseForFolder*, const std::string&, bool&) { browse.SetStatusText("ignored"); });
        ModalDialog<QFileDialog> user([&](QFileDialog& dialog) {
            shown = StatusLine(dialog)->isVisible() ? StatusLine(dialog)->text() : QString();
            dialog.reject();
        });
        browse.Execute();
        QVERIFY(user.Answered());
        QCOMPARE(shown, QString());
    }

    void editBoxAndTitle()
    {
        TMyBrowseForFolder browse(QStringLiteral("MyBrowseForFolder"));
        // It starts as true so that a dialog that never came fails the check at 655.
        bool editShown = true;
        QString title;
        ModalDialog<QFileDialog> user([&](QFileDialog& dialog) {
            editShown = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->isVisible();
            title = dialog.windowTitle();
            dialog.reject();
        });
        browse.Title = "Where?";
        browse.Execute();
        QVERIFY(user.Answered());
        QVERIFY(!editShown);
        QCOMPARE(title, QStringLiteral("Where?"));
    }

    void setPositionMovesTheDialog()
    {
        TMyBrowseForFolder browse(QStringLiteral("MyBrowseForFolder"));
        int raised = 0;
        QSize reportedSize;
        connect(&browse, &TMyBrowseForFolder::OnSetPosition, this,
                [&](TMyBrowseForFolder*, int& left, int& top, int width, int height) {
                    ++raised;
                    reportedSize = QSize(width, height);
                    left = 12;
                    top = 34;
                });
        QPoint position;
        QSize size;
        ModalDialog<QFileDialog> user([&](QFileDialog& dialog) {
            position = dialog.frameGeometry().topLeft();
            size = dialog.frameGeometry().size();
            dialog.reject();
        });
        browse.Execute();
        QVERIFY(user.Answered());
        QCOMPARE(raised, 1);
        // The frame's corner is compared, so the position set includes the window decoration.
        QCOMPARE(position, QPoint(12, 34));
        QCOMPARE(reportedSize, size);
    }
};

QTEST_MAIN(BrowseForFolderTest)
#include "options_browse_for_folder_test.moc"
