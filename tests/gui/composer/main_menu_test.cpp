// The main menu as the user drives it: its items, the XML export through the save dialog, the
// designer and options, help, forum and user-data folder through the shell, and the About box.

#include "app/app_icon.h"
#include "options/widgets/number_edit.h"
#include "options/widgets/options_form.h"
#include "configtree/custom_config_tree_view.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "configtree/widgets/designer_form.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/fake_desktop_opener.h"
#include "gui/modal_answer.h"
#include "gui/file_dialog_answer.h"
#include "quillmix_version.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

namespace {

// Goes through the menu bar's top-level actions and matches the menu title exactly, ampersand
// mnemonic included, then searches only that menu's items by exact text. Callers dereference the
// result at once, so every title and item they pass must match to the character.
QAction* MenuAction(TMainForm& form, const QString& menuTitle, const QString& text)
{
    for (QAction* menu : form.menuBar()->actions())
        if (menu->text() == menuTitle)
            for (QAction* action : menu->menu()->actions())
                if (action->text() == text)
                    return action;
    // Reached when the title or the item text matches nothing.
    return nullptr;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // If the file cannot be opened, readAll yields an empty array, so the content checks that
    // follow fail instead of crashing.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Holds what a message box showed, captured while the box is still up. A default SeenBox has empty
// text, and tests wait for that text to become non-empty.
struct SeenBox {
    QString title;
    QString text;
    QImage icon;
};

// Records the next message box and closes it.
void CloseNextBox(SeenBox* seen)
{
    // AnswerNextModal polls every 10 ms for an active modal QMessageBox, so one call answers just
    // one box; each further box needs its own call made before the command that shows it.
    AnswerNextModal<QMessageBox>([seen](QMessageBox* box) {
        *seen = {box->windowTitle(), box->text(), box->iconPixmap().toImage()};
        // Accepting ends the box's own event loop, so the command that showed it can return.
        box->accept();
    });
}

// A window whose shell opening is recorded instead of started.
struct Window {
    MainFormFixture fixture;
    // Bound after fixture is built, because fixture is declared first; reordering these members
    // would bind to a form that does not exist yet.
    TMainForm& form = *fixture.form;
    // Targets in the order the shell was asked to open them.
    std::vector<std::string> opened;
    Window()
    {
        // Installed before Start, so nothing the form opens reaches the real desktop.
        form.SetShellOpen([this](const std::string& target) { opened.push_back(target); });
        Start(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Builds the group Letter holding the checked item Greeting, whose content uses the
        // variable %Name% and ends in CRLF.
        TCPCGroupNode* group = form.Session().ConfigTree().AddGroupNode(nullptr, "Letter");
        TCPCCheckBoxNode* item = form.Session().ConfigTree().AddCheckBoxNode(group, "Greeting");
        item->ContentText = "Dear %Name%, hello there\r\n";
        item->SetChecked(true);
        // Naming the tree Letter is where the export later gets its proposed file name Letter.xml.
        form.Session().SetUserProperty("LastNameTree", "Letter");
        // Refreshes the letter at once, so tests see the text without waiting for the refresh
        // timer.
        MenuItem(form, "ItemRichEditPopupMenu", "&Refresh Text Now")->trigger();
    }
};

// What the status bar shows: its temporary message, or else the text of its visible labels.
QString ShownStatus(TMainForm& form)
{
    // A temporary message wins. Only when none is shown are the visible labels joined, so two
    // visible labels "A" and "B" give "A|B" and hidden labels are skipped.
    if (!form.statusBar()->currentMessage().isEmpty())
        return form.statusBar()->currentMessage();
    QStringList shown;
    for (const QLabel* label : form.statusBar()->findChildren<QLabel*>())
        if (label->isVisible())
            shown << label->text();
    return shown.join(QLatin1Char('|'));
}

} // namespace

// Each slot builds its own window and fixture, so no tree, folder or shell record carries over
// from one test to the next.
class MainMenuTest : public QObject {
    Q_OBJECT

private slots:
    void menusHoldTheirItemsInOrder()
    {
        // Separators are recorded as "-", and "|" closes each menu's list, so both item order and
        // menu boundaries are compared.
        Window w;
        QStringList menus;
        QStringList items;
        for (QAction* menu : w.form.menuBar()->actions()) {
            menus << menu->text();
            for (QAction* action : menu->menu()->actions())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text());
            items << QStringLiteral("|");
        }
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Help"}));
        QCOMPARE(items, (QStringList{"&New Blank Configuration Tree", "-", "Save current &Configuration Tree As..",
                                     "Save current &Variable Settings As..", "-", "Delete current Configuration Tree..",
                                     "Delete current Settings Tree..", "-", "&Export Tree to XML..",
                                     "Explore userdata files directory", "-", "Print Text", "-", "E&xit", "|",
                                     "&Edit Configuration Tree", "-", "&Refresh Variable List", "-", "&Preferences",
                                     "|", "&Contents", "-", "&Check for Updates",
                                     "Visit Forum to Discuss this Program", "-", "&About", "|"}));
        // Right after start, Refresh Variable List is disabled while Preferences can be used.
        QVERIFY(!MenuAction(w.form, "&Edit", "&Refresh Variable List")->isEnabled());
        QVERIFY(MenuAction(w.form, "&Edit", "&Preferences")->isEnabled());
    }

    // Going through the menus (whose items hover) leaves the status bar's message as it was.
    void theStatusBarKeepsItsMessageThroughTheMenus()
    {
        Window w;
        // The status the window shows after start, built from the user-data folder in use.
        const QString loaded = QString::fromStdString("Loaded data files from " + w.form.Session().Folders().UserDataFolder);
        QCOMPARE(ShownStatus(w.form), loaded);
        QMenu* file = Part<QMenu>(w.form, "FileMenu");
        // Alt+F opens the File menu; Down then moves the highlight, which is the hover this test
        // makes sure leaves the message alone.
        QTest::keyClick(&w.form, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Down);
        QTest::keyClick(file, Qt::Key_Right); // on to the Edit menu
        QTRY_VERIFY(Part<QMenu>(w.form, "EditMenu")->isVisible());
        QTest::keyClick(Part<QMenu>(w.form, "EditMenu"), Qt::Key_Down);
        QTest::keyClick(Part<QMenu>(w.form, "EditMenu"), Qt::Key_Escape);
        // The second Escape leaves the menu bar itself once the Edit menu has closed.
        QTest::keyClick(w.form.menuBar(), Qt::Key_Escape);
        // Menus close through the event loop, so this waits instead of checking once.
        QTRY_VERIFY(!file->isVisible() && !Part<QMenu>(w.form, "EditMenu")->isVisible());
        QCOMPARE(ShownStatus(w.form), loaded);
    }

    void exportWritesTheChosenFileWithTheXmlExtension()
    {
        Window w;
        QString title, folder, proposed, filters;
        AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            // The trailing slash is added so the folder compares equal to TreesFolder, which ends
            // in one.
            folder = dialog->directory().absolutePath() + "/";
            proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            filters = dialog->nameFilters().join(";;");
            ChooseInFileDialog(*dialog, QStringLiteral("exported")); // typed without an extension
        });
        // trigger returns only after the dialog's exec ends; the handler runs inside that loop, so
        // all captured values are set here.
        MenuAction(w.form, "&File", "&Export Tree to XML..")->trigger();

        QCOMPARE(title, QStringLiteral("Export Current Tree as XML File.."));
        QCOMPARE(folder, QString::fromStdString(w.form.Session().Folders().TreesFolder));
        QCOMPARE(proposed, QStringLiteral("Letter.xml"));
        QCOMPARE(filters, QStringLiteral("XML Files (*.xml);;All Files (*)"));
        // The name was typed as "exported", so finding "exported.xml" shows that the export adds
        // the extension.
        const QByteArray written = ReadFile(QString::fromStdString(w.form.Session().Folders().TreesFolder) + "exported.xml");
        // The file is declared windows-1252 with CRLF lines, and the %Name% used in the item
        // becomes an input element of its own.
        QVERIFY(written.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<treeform version=\"0.2\">\r\n\r\n"
                                   "<container id=\"inputs\" print=\"false\"/>\r\n\r\n"
                                   "<input id=\"Name\" caption=\"Name\" type=\"string\">Name</input>\r\n"));
        // Inside the item's output the variable is written as {%Name%}.
        QVERIFY(written.contains("    <node type=\"checkbox\" init_checked=\"true\" caption=\"Greeting\">\r\n"
                                 "      <output container=\"main\">\r\n"
                                 "        Dear {%Name%}, hello there\r\n\r\n"));
        QVERIFY(written.endsWith("</treeform>\r\n"));
    }

    void exportThatCannotWriteSaysSo()
    {
        Window w;
        // The "missing" subfolder is never created, so writing to it fails.
        const QString target = QString::fromStdString(w.form.Session().Folders().TreesFolder) + "missing/tree.xml";
        SeenBox seen;
        AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
            // Armed from inside the file dialog's handler, so its poll is running by the time the
            // error box comes up.
            CloseNextBox(&seen);
            ChooseInFileDialog(*dialog, target);
        });
        MenuAction(w.form, "&File", "&Export Tree to XML..")->trigger();
        // The message joins a fixed sentence with the file's error text, naming the target path.
        QCOMPARE(seen.text, "The XML file was not written.\n\nCannot create file \"" + target +
                                "\". No such file or directory");
        QVERIFY(!QFileInfo::exists(target));
    }

    void cancelledExportWritesNothing()
    {
        Window w;
        // Rejecting is the user's Cancel.
        AnswerNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        MenuAction(w.form, "&File", "&Export Tree to XML..")->trigger();
        // No .xml file at all may appear in the trees folder after a cancel.
        QCOMPARE(QDir(QString::fromStdString(w.form.Session().Folders().TreesFolder)).entryList({"*.xml"}), QStringList());
    }

    void exploreOpensTheUserDataFolder()
    {
        Window w;
        MenuAction(w.form, "&File", "Explore userdata files directory")->trigger();
        // Exactly one opening is requested, for the user-data folder.
        QCOMPARE(w.opened, std::vector<std::string>{w.form.Session().Folders().UserDataFolder});
    }

    void forumOpensItsAddress()
    {
        Window w;
        MenuAction(w.form, "&Help", "Visit Forum to Discuss this Program")->trigger();
        QCOMPARE(w.opened, std::vector<std::string>{TMainForm::kForumWebPage});
    }

    void contentsOpensTheGuideOrSaysItIsMissing()
    {
        Window w;
        SeenBox seen;
        // There is no guide yet: the box names the program folder and the shell is not asked.
        CloseNextBox(&seen);
        MenuAction(w.form, "&Help", "&Contents")->trigger();
        QVERIFY(w.opened.empty());
        QCOMPARE(seen.text, QString::fromStdString("The help file \"user-guide.html\" was not found in "
                                                   + w.fixture.ProgramFolder() + "."));

        // The guide lies with the shipped data: here the program folder, which holds "userdata".
        w.fixture.Write("user-guide.html", "<html></html>");
        MenuAction(w.form, "&Help", "&Contents")->trigger();
        QCOMPARE(w.opened, std::vector<std::string>{w.fixture.ProgramFolder() + "user-guide.html"});
    }

    // With the desktop's own opener: each command that opens something says so, with the reason,
    // when the opener is missing or fails, and says nothing when it succeeds.
    void openingCommandsSayWhyTheyFailed()
    {
        // Unlike Window, no shell hook is installed, so openings go to the desktop opener that
        // FakeDesktopOpener replaces.
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        fixture.Write("user-guide.html", "<html></html>");
        FakeDesktopOpener opener;
        // Each row pairs a menu item with the wording of its failure box and the target it opens.
        const struct {
            const char* menu;
            const char* item;
            std::string what;
            std::string target;
        } commands[] = {
            {"&File", "Explore userdata files directory", "The user-data folder", form.Session().Folders().UserDataFolder},
            {"&Help", "Visit Forum to Discuss this Program", "The forum page", TMainForm::kForumWebPage},
            {"&Help", "&Contents", "The user's guide", fixture.ProgramFolder() + "user-guide.html"},
        };
        // For each failure status the opener ends with, every command must show its box with the
        // matching reason.
        for (const auto& [status, reason] : FakeDesktopOpener::kFailures) {
            opener.EndWith(status);
            for (const auto& command : commands) {
                SeenBox seen;
                CloseNextBox(&seen);
                MenuAction(form, command.menu, command.item)->trigger();
                // Opening runs outside the trigger call, so the box can appear later; the timeout
                // is long enough for a slow opener.
                QTRY_VERIFY_WITH_TIMEOUT(!seen.text.isEmpty(), 20000);
                // For the forum row and a reason R, the expected text is "The forum page could not
                // be opened:\n", then the forum address, then "\n\n" and R.
                QCOMPARE(seen.text, QString::fromStdString(command.what + " could not be opened:\n" + command.target
                                                           + "\n\n" + reason));
            }
        }

        // A successful opening: the opener is asked for each target, its end is awaited (the
        // watches are gone), and no box comes up.
        opener.EndWith("0");
        // Counts the socket notifiers before any opening, as a baseline for the watches the
        // openings add.
        const qsizetype idle = form.findChildren<QSocketNotifier*>().size();
        for (const auto& command : commands)
            MenuAction(form, command.menu, command.item)->trigger();
        // Three openings add three watches while they are under way.
        QCOMPARE(form.findChildren<QSocketNotifier*>().size(), idle + 3);
        // The watches go away as each opener ends, bringing the count back to the baseline.
        QTRY_COMPARE_WITH_TIMEOUT(form.findChildren<QSocketNotifier*>().size(), idle, 20000);
        // The opener records each target it was asked for, newline-terminated and in order.
        QCOMPARE(opener.Asked(),
                 QByteArray::fromStdString(commands[0].target + "\n" + commands[1].target + "\n" + commands[2].target + "\n"));
        // A successful opening shows no box.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void aboutFromTheHelpMenuByItsKeysAndFromTheTray()
    {
        QApplication::setWindowIcon(ApplicationIcon()); // as the application object does
        Window w;
        // Activation lets Alt+H reach the menu bar.
        w.form.activateWindow();
        SeenBox seen;
        CloseNextBox(&seen);
        // Alt+H opens the Help menu, A picks &About.
        QTest::keyClick(&w.form, Qt::Key_H, Qt::AltModifier);
        QMenu* help = w.form.findChild<QMenu*>(QStringLiteral("HelpMenu"));
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_A);
        // The key reaches the menu through the event loop, so this waits for the box.
        QTRY_COMPARE(seen.title, QStringLiteral("About Quillmix"));
        QCOMPARE(seen.text, QStringLiteral("Quillmix\nVersion " QUILLMIX_VERSION));
        const QImage programIcon = ApplicationIcon().pixmap(64, 64).toImage();
        // Both images would compare equal if both were null, so the icon must be real for the next
        // check to mean anything.
        QVERIFY(!programIcon.isNull());
        QCOMPARE(seen.icon, programIcon);
        // The tray icon is compared as a 16-pixel image, the size shown in the tray.
        QCOMPARE(Part<QSystemTrayIcon>(w.form, "acTrayIcon")->icon().pixmap(16, 16).toImage(), ApplicationIcon().pixmap(16, 16).toImage());

        // Reset, so the check below cannot pass on what the first box showed.
        seen = {};
        CloseNextBox(&seen);
        // The tray menu's action is triggered directly, without going through the tray.
        for (QAction* action : Part<QMenu>(w.form, "SysTrayPopupMenu")->actions())
            if (action->text() == "&About")
                action->trigger();
        QCOMPARE(seen.title, QStringLiteral("About Quillmix"));
    }

    void designerMarksTheTreeOnlyWhenItStoredChanges()
    {
        Window w;
        // The tree built by Window starts unchanged.
        QVERIFY(!w.form.Session().TreeChanged());
        AnswerNextModal<TCPCConfigTreeDesigner>([](TCPCConfigTreeDesigner* designer) {
            QCOMPARE(designer->windowTitle(), QStringLiteral("Quillmix - Tree Configuration"));
            designer->Button2->click(); // Cancel
        });
        MenuAction(w.form, "&Edit", "&Edit Configuration Tree")->trigger();
        // Cancel alone leaves the tree unmarked.
        QVERIFY(!w.form.Session().TreeChanged());

        AnswerNextModal<TCPCConfigTreeDesigner>([](TCPCConfigTreeDesigner* designer) {
            designer->Button3->click(); // Apply
            designer->Button2->click();
        });
        MenuAction(w.form, "&Edit", "&Edit Configuration Tree")->trigger();
        // Apply marks the tree changed even though the designer is then cancelled.
        QVERIFY(w.form.Session().TreeChanged());
    }

    void preferencesWithAnotherUserDataFolderRefillTheListsAndKeepTheTreeOfNoFile()
    {
        Window w;
        QTemporaryDir other;
        // The other folder is given the trees and vars subfolders the form reads lists from.
        QVERIFY(QDir(other.path()).mkpath("trees") && QDir(other.path()).mkpath("vars"));
        TCustomCPCConfigTreeView tree;
        tree.AddGroupNode(nullptr, "Other group");
        // One tree file and, below, one variable file, so each list should hold exactly one entry.
        tree.SaveToFile(other.path().toStdString() + "/trees/Other.dat");
        QFile vars(other.path() + "/vars/Home.dat");
        QVERIFY(vars.open(QIODevice::WriteOnly) && vars.write("Name=Bob\r\n") > 0);
        vars.close();
        // A wrapping mode is chosen, so the wrap position set below has an effect on the letter.
        ChooseIndex(Part<QComboBox>(w.form, "FormattingComboBox"), 2); // wrap left

        AnswerNextModal<QDialog>([&](QDialog* dialog) {
            w.fixture.options->EditCustomUserDataDirectory->setText(other.path());
            w.fixture.options->WrapPosEdit->SetValue(10);
            // The dialog is rejected, yet the checks below expect the folder and wrap position
            // typed here to be in effect.
            dialog->reject();
        });
        MenuAction(w.form, "&Edit", "&Preferences")->trigger();

        // The trees folder becomes the new path plus "/trees/".
        QCOMPARE(QString::fromStdString(w.form.Session().Folders().TreesFolder), other.path() + "/trees/");
        QCOMPARE(Part<QComboBox>(w.form, "MainConfigComboBox")->count(), 1);
        QCOMPARE(Part<QComboBox>(w.form, "MainConfigComboBox")->itemText(0), QStringLiteral("Other"));
        // The tree in view is still the one built in Letter, not the file read from the new
        // folder.
        QCOMPARE(w.form.Session().ConfigTree().Items().GetFirstNode()->Text(), std::string("Letter"));
        QCOMPARE(Part<QComboBox>(w.form, "VarSettingsComboBox")->count(), 1);
        QCOMPARE(Part<QComboBox>(w.form, "VarSettingsComboBox")->itemText(0), QStringLiteral("Home"));
        // What is in view came from the old folder: the lists name no file of the new one for it,
        // so no save or delete takes it for "Other" or "Home".
        QCOMPARE(Part<QComboBox>(w.form, "MainConfigComboBox")->currentIndex(), -1);
        QCOMPARE(Part<QComboBox>(w.form, "VarSettingsComboBox")->currentIndex(), -1);
        // Both names fall back to "new" and both file paths are empty, since what is in view
        // belongs to no file of the new folder.
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("new"));
        QCOMPARE(w.form.Session().CurrentVarsName(), std::string("new"));
        QVERIFY(w.form.Session().TreeFile().empty() && w.form.Session().VarsFile().empty());
        // The new wrap position is in effect.
        QVERIFY2(Part<QPlainTextEdit>(w.form, "TextResult")->toPlainText().startsWith("Dear\n%Name%,\nhello\nthere"),
                 qPrintable(Part<QPlainTextEdit>(w.form, "TextResult")->toPlainText()));

        // A cleared field keeps the folder in use, and the dialog shows that folder again.
        QLineEdit* field = w.fixture.options->EditCustomUserDataDirectory;
        AnswerNextModal<QDialog>([&](QDialog* dialog) {
            field->clear();
            dialog->reject();
        });
        MenuAction(w.form, "&Edit", "&Preferences")->trigger();
        // The cleared field changes nothing: the trees folder stays the one set above.
        QCOMPARE(QString::fromStdString(w.form.Session().Folders().TreesFolder), other.path() + "/trees/");
        QString shown;
        AnswerNextModal<QDialog>([&](QDialog* dialog) {
            // Read while the third dialog is up, after the clear in the second one.
            shown = field->text();
            dialog->reject();
        });
        MenuAction(w.form, "&Edit", "&Preferences")->trigger();
        QCOMPARE(shown, other.path());
    }

    // A folder typed into the options whose name the settings file cannot hold is refused with a
    // message; the field and the folders in use stay as they were.
    void preferencesRefuseAFolderTheSettingsFileCannotHold()
    {
        Window w;
        QTemporaryDir root;
        // The folder name holds a non-ASCII letter.
        const QString omega = root.path() + QStringLiteral("/\u03A9mega");
        QVERIFY(QDir(omega).mkpath("trees") && QDir(omega).mkpath("vars"));
        // The option and folder in use are kept, to show afterwards that the refusal left both
        // unchanged.
        const std::string before = w.form.Session().Options().CustomUserDataDirectory;
        const std::string treesBefore = w.form.Session().Folders().TreesFolder;

        AnswerNextModal<QDialog>([&](QDialog* dialog) {
            w.fixture.options->EditCustomUserDataDirectory->setText(omega);
            dialog->reject();
        });
        QString refusal;
        // A QMessageBox is also a QDialog, but the options dialog comes first and takes the
        // QDialog answer; this poll matches only a message box, so it waits for the refusal.
        AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
            refusal = box->text();
            box->accept();
        });
        MenuAction(w.form, "&Edit", "&Preferences")->trigger();

        // The refusal must name the folder it refused.
        QVERIFY2(refusal.contains(omega) && refusal.contains(QStringLiteral("cannot be used")), qPrintable(refusal));
        QCOMPARE(w.form.Session().Options().CustomUserDataDirectory, before);
        QCOMPARE(w.form.Session().Folders().TreesFolder, treesBefore);
    }
};

// QTEST_MAIN creates the application and runs the private slots one after another.
QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
