// The settings file as the user meets it: a run that ends ordinarily stores the layout, the
// options and the last tree and variable set, and the next run brings them back; closes that skip
// the preparation, and a cancelled or failed save, leave the file as it was; a failed save is said
// and the program still ends.

#include "settings_file/settings_ini_data.h"
#include "composer/widgets/splitter_panel.h"
#include "configtree/custom_config_tree_view.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/modal_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <string>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so a comparison against expected bytes
    // fails rather than throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The key names of the file, in file order, with "[section]" lines and no values.
QStringList KeysOf(const QByteArray& file)
{
    // Splitting on '\n' leaves each line's '\r', which trimmed() removes; for example
    // "WrapPosEdit.Value=78\r" gives "WrapPosEdit.Value", a "[section]" line has no '=' and is
    // kept whole, and blank lines are dropped.
    QStringList keys;
    for (const QByteArray& line : file.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray name = (equals < 0 ? line : line.left(equals)).trimmed();
        if (!name.isEmpty())
            keys << QString::fromLatin1(name);
    }
    return keys;
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private:
    // A program folder with two trees and two variable sets whose windows can be started again.
    struct Program {
        MainFormFixture fixture;
        Program()
        {
            // With no settings file, the first run stores Invoice and Home, the alphabetically
            // first of each pair, as firstRunStartsWithTheLayoutAndWritesEveryKey expects.
            WriteLetterTree(Form().Session().Folders().TreesFolder + "Letter.dat", {"Dear %Name%,\r\n"});
            WriteLetterTree(Form().Session().Folders().TreesFolder + "Invoice.dat", {"Invoice for %Name%\r\n"});
            fixture.Write("userdata/vars/Office.dat", "Name=Ann\r\n");
            fixture.Write("userdata/vars/Home.dat", "Name=Bob\r\n");
        }
        TMainForm& Form() { return *fixture.form; }
        const TOptions& Options() { return Form().Session().Options(); }
        QString SettingsPath() const { return QString::fromStdString(fixture.ProgramFolder()) + "Quillmix.ini"; }
        QByteArray Settings() const { return ReadFile(SettingsPath()); }

        // Closes as the user does (File Exit) and waits for the window to go.
        void CloseOrdinarily()
        {
            // close() is refused and the real close is left to ExitTimer, so the test checks that
            // the timer runs and then waits up to 2000 ms for the window to go.
            QVERIFY(!Form().close());
            QVERIFY(Part<QTimer>(Form(), "ExitTimer")->isActive());
            QTRY_VERIFY_WITH_TIMEOUT(!Form().isVisible(), 2000);
        }
        // A new run on the same folders: both windows created again and the main window shown.
        void Restart()
        {
            // The options window, made from the form and its TextResult, is destroyed before the
            // form, the reverse of the order in which they are created below.
            fixture.options.reset();
            fixture.form.reset();
            fixture.form = std::make_unique<TMainForm>(SetUpSessionFolders(fixture.ProgramFolder()));
            fixture.options = std::make_unique<TOptionsForm>(fixture.form.get(), Part<QPlainTextEdit>(*fixture.form, "TextResult"));
            // Options window and download threads are wired in before Start, so the start-up that
            // reads the settings finds them.
            Form().SetOptionsForm(fixture.options.get());
            Form().SetDownloadThreads(fixture.downloads);
            Start(Form());
            // Geometry and splitter positions are read only after the window is exposed, so the
            // later comparisons see laid-out sizes.
            QVERIFY(QTest::qWaitForWindowExposed(&Form()));
        }
    };

private slots:
    void firstRunStartsWithTheLayoutAndWritesEveryKey()
    {
        Program program;
        program.Restart();
        // Restart alone writes nothing; the file appears only at the ordinary close below.
        QVERIFY(!QFile::exists(program.SettingsPath()));
        const TOptions& options = program.Options();
        QCOMPARE(options.WrapPos, 78u);
        QCOMPARE(Part<QComboBox>(program.Form(), "FormattingComboBox")->currentIndex(), 0);
        // Made to fit the variable grid under the comments (measured in the main window's tests).
        const int firstRight = Part<TSplitterPanel>(program.Form(), "acSplitterRight")->SplitterPos();
        // The right splitter is sized from the layout, so its stored value is taken from the
        // window rather than fixed in the test.
        QVERIFY(firstRight > 78);
        program.CloseOrdinarily();

        const QByteArray file = program.Settings();
        // Sections and their keys come out in case-insensitive alphabetical order, with MainForm
        // before OptionsForm and "FormattingComboBox" before "FormPlacement".
        QCOMPARE(KeysOf(file), QStringList({"[MainForm.rsPropSaver]", "acSplitterPanelMain.SplitterPos",
                                            "acSplitterPanelTopRight.SplitterPos", "acSplitterRight.SplitterPos",
                                            "FormattingComboBox.ItemIndex", "FormPlacement", "LastNameTree",
                                            "LastNameVars", "[OptionsForm.rsPropSaver]",
                                            "CheckBoxCheckUpdatesAtStartup.Checked", "ColorPickCombo.ActiveColor",
                                            "EditCustomDateField.Text", "EditCustomUserDataDirectory.Text",
                                            "FontDialog1.Font.Charset", "FontDialog1.Font.Color",
                                            "FontDialog1.Font.Height", "FontDialog1.Font.Name",
                                            "FontDialog1.Font.Pitch", "FontDialog1.Font.Size",
                                            "FontDialog1.Font.Style", "FormPlacement", "IndentWrapCheckBox.Checked",
                                            "WrapPosEdit.Value"}));
        // Each line is bracketed by CRLF so only whole lines match; texts are quoted, while
        // numbers and empty texts are not.
        for (const QByteArray& line :
             {QByteArray("\r\nacSplitterPanelMain.SplitterPos=259\r\n"),
              QByteArray("\r\nacSplitterPanelTopRight.SplitterPos=78\r\n"),
              "\r\nacSplitterRight.SplitterPos=" + QByteArray::number(firstRight) + "\r\n", QByteArray("\r\nFormattingComboBox.ItemIndex=0\r\n"), QByteArray("\r\nLastNameTree=\"Invoice\"\r\n"),
              QByteArray("\r\nLastNameVars=\"Home\"\r\n"),
              QByteArray("\r\nCheckBoxCheckUpdatesAtStartup.Checked=\"False\"\r\n"),
              QByteArray("\r\nColorPickCombo.ActiveColor=-16777192\r\n"),
              QByteArray("\r\nEditCustomDateField.Text=\"%A, %B %d, %Y (%I:%M%p)\"\r\n"),
              QByteArray("\r\nEditCustomUserDataDirectory.Text=\r\n"), // the default folder
              QByteArray("\r\nFontDialog1.Font.Height=-11\r\n"), QByteArray("\r\nFontDialog1.Font.Name=\"Fixedsys\"\r\n"),
              QByteArray("\r\nFontDialog1.Font.Style=\"[]\"\r\n"), QByteArray("\r\nIndentWrapCheckBox.Checked=\"False\"\r\n"),
              QByteArray("\r\nWrapPosEdit.Value=78\r\n")})
            QVERIFY2(file.contains(line), line.constData());
        // The file begins with its first section, ends with one blank line, and never has two
        // blank lines in a row, so sections are separated by exactly one.
        QVERIFY(file.startsWith("[MainForm.rsPropSaver]\r\n"));
        QVERIFY(file.endsWith("\r\n\r\n"));
        QVERIFY(!file.contains("\r\n\r\n\r\n"));
    }

    void nextRunRestoresWhatTheLastOneStored()
    {
        Program program;
        program.Restart();
        TMainForm& form = program.Form();
        // The rectangle lies inside the screen, so it must come back exactly as set, with no
        // clamping.
        form.setGeometry(QRect(40, 30, 700, 520)); // inside the screen, frame included
        Part<TSplitterPanel>(form, "acSplitterPanelMain")->SetSplitterPos(301);
        Part<TSplitterPanel>(form, "acSplitterRight")->SetSplitterPos(250);
        ChooseIndex(Part<QComboBox>(form, "FormattingComboBox"), 2);
        Choose(Part<QComboBox>(form, "MainConfigComboBox"), "Letter");
        Choose(Part<QComboBox>(form, "VarSettingsComboBox"), "Office");
        ChangeOptions(form, [](TOptions& options) {
            options.WrapPos = 60;
            options.IndentWrap = true;
            options.ResultFont.Name = "Courier";
            options.ResultFont.SetSize(12);
            options.ResultFont.Style = fsBold | fsItalic;
            options.ResultFont.Pitch = TFontPitch::fpFixed;
            options.ResultBackground = 0x00FF8000;
            options.CustomDateFormat.clear();
        });
        // The splitters can settle at other values than the 301 and 250 set above, so the values
        // to compare are read after a short wait, not taken from the calls.
        QTest::qWait(50);
        const int main = Part<TSplitterPanel>(form, "acSplitterPanelMain")->SplitterPos();
        const int right = Part<TSplitterPanel>(form, "acSplitterRight")->SplitterPos();
        const int topRight = Part<TSplitterPanel>(form, "acSplitterPanelTopRight")->SplitterPos();
        program.CloseOrdinarily();
        // A cleared date format is stored as an empty, unquoted value.
        QVERIFY(program.Settings().contains("\r\nEditCustomDateField.Text=\r\n"));
        // A font style set is stored as a bracketed, comma-separated list of flag names.
        QVERIFY(program.Settings().contains("\r\nFontDialog1.Font.Style=\"[fsBold,fsItalic]\"\r\n"));

        program.Restart();
        TMainForm& again = program.Form();
        const TOptions& restored = program.Options();
        QCOMPARE(again.geometry(), QRect(40, 30, 700, 520));
        QCOMPARE(Part<TSplitterPanel>(again, "acSplitterPanelMain")->SplitterPos(), main);
        QCOMPARE(Part<TSplitterPanel>(again, "acSplitterRight")->SplitterPos(), right);
        QCOMPARE(Part<TSplitterPanel>(again, "acSplitterPanelTopRight")->SplitterPos(), topRight);
        QCOMPARE(Part<QComboBox>(again, "FormattingComboBox")->currentIndex(), 2);
        QCOMPARE(again.Session().CurrentTreeName(), std::string("Letter"));
        QCOMPARE(Part<QComboBox>(again, "MainConfigComboBox")->currentText(), QStringLiteral("Letter"));
        QCOMPARE(again.Session().CurrentVarsName(), std::string("Office"));
        QCOMPARE(Part<QComboBox>(again, "VarSettingsComboBox")->currentText(), QStringLiteral("Office"));
        // "Dear Ann," shows that both the Letter tree and the Office variables were loaded
        // together.
        QVERIFY(Part<QPlainTextEdit>(again, "TextResult")->toPlainText().startsWith("Dear Ann,"));
        QCOMPARE(restored.WrapPos, 60u);
        QVERIFY(restored.IndentWrap);
        TFont expected;
        expected.Name = "Courier";
        expected.SetSize(12);
        expected.Style = fsBold | fsItalic;
        expected.Pitch = TFontPitch::fpFixed;
        QVERIFY(restored.ResultFont == expected);
        QCOMPARE(restored.ResultBackground, 0x00FF8000);
        QCOMPARE(restored.CustomDateFormat, std::string());
        QVERIFY(again.Session().Ready());
    }

    // The panes come back as they were left at every start: once the window is shown the panes
    // have the stored sizes, and the next exit stores them unchanged.
    void panesComeBackAsLeftAtEveryStart()
    {
        Program program;
        // A tree with comments makes the comments pane show, so all three splitters have panes to
        // size.
        TCustomCPCConfigTreeView commented; // its comments pane shows
        commented.Comments = "Read me.";
        commented.AddGroupNode(nullptr, "Group");
        commented.SaveToFile(program.Form().Session().Folders().TreesFolder + "Commented.dat");
        // FormPlacement holds left, top, right and bottom: 740-40 and 560-30 give the 700 by 530
        // rectangle checked below.
        const QList<QByteArray> left = {"acSplitterPanelMain.SplitterPos=311", "acSplitterPanelTopRight.SplitterPos=120",
                                        "acSplitterRight.SplitterPos=262",
                                        "FormPlacement=\"0,1,-1,-1,-1,-1,40,30,740,560\""};
        QFile file(program.SettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the MainForm section is written, so the options start from their defaults.
        file.write("[MainForm.rsPropSaver]\r\nLastNameTree=\"Commented\"\r\n" + left.join("\r\n") + "\r\n");
        file.close();
        // Three rounds of start and exit show the sizes do not drift from one run to the next.
        for (int run = 1; run <= 3; ++run) {
            program.Restart();
            TMainForm& form = program.Form();
            QCOMPARE(form.geometry(), QRect(40, 30, 700, 530));
            QVERIFY(!Part<QWidget>(form, "PanelComments")->isHidden());
            // The stored positions appear as pane sizes: the tree pane's width is the main
            // position, the comments pane's height is the top-right one, and the top-right panel's
            // height is the right splitter's.
            QCOMPARE(Part<QWidget>(form, "PanelTree")->width(), 311);
            QCOMPARE(Part<QWidget>(form, "PanelComments")->height(), 120);
            QCOMPARE(Part<TSplitterPanel>(form, "acSplitterPanelTopRight")->height(), 262);
            program.CloseOrdinarily();
            for (const QByteArray& line : left)
                QVERIFY2(program.Settings().contains("\r\n" + line + "\r\n"), qPrintable(QString("run %1: %2").arg(run).arg(line)));
        }
    }

    void maximizedWindowComesBackMaximizedWithItsNormalRectangle()
    {
        Program program;
        program.Restart();
        program.Form().setGeometry(QRect(60, 50, 700, 500));
        program.Form().showMaximized();
        QTRY_VERIFY(program.Form().isMaximized());
        program.CloseOrdinarily();
        // Show command 3 marks the maximized state, while the rectangle 60,50,760,550 is the
        // normal one set before maximizing.
        QVERIFY(program.Settings().contains("\r\nFormPlacement=\"0,3,-1,-1,-1,-1,60,50,760,550\"\r\n"));
        program.Restart();
        QTRY_VERIFY(program.Form().isMaximized());
        QCOMPARE(program.Form().normalGeometry(), QRect(60, 50, 700, 500));
    }

    void customUserDataFolderWithAQuoteComesBackWhole()
    {
        Program program;
        QTemporaryDir other;
        // A double quote inside the folder name checks that the stored value, written with its
        // inner quotes unchanged, is still read back whole.
        const QString folder = other.path() + "/my \"data\"";
        QVERIFY(QDir().mkpath(folder + "/trees") && QDir().mkpath(folder + "/vars"));
        WriteLetterTree((folder + "/trees/Memo.dat").toStdString(), {"Memo\r\n"});
        program.Restart();
        ChangeOptions(program.Form(), [&folder](TOptions& options) { options.CustomUserDataDirectory = folder.toStdString(); });
        program.CloseOrdinarily();
        QVERIFY(program.Settings().contains("\r\nEditCustomUserDataDirectory.Text=\"" + folder.toUtf8() + "\"\r\n"));
        program.Restart();
        QCOMPARE(QString::fromStdString(program.Form().Session().Folders().UserDataFolder), folder);
        // The Memo tree exists only in the custom folder, so showing it proves the folder was in
        // use after restart.
        QCOMPARE(Part<QComboBox>(program.Form(), "MainConfigComboBox")->currentText(), QStringLiteral("Memo"));
    }

    // The folder in use may be one whose name the file's Windows-1252 cannot hold (the default
    // folder below such a home): it is stored as "", the default, never with "?" in its name.
    void folderTheFileCannotHoldIsStoredAsTheDefault()
    {
        Program program;
        program.Restart();
        // The change itself is accepted; only the value written to the file falls back to empty.
        QVERIFY(ChangeOptions(program.Form(), [](TOptions& options) {
            options.CustomUserDataDirectory = "/home/\xCE\xA9mega/userdata";
        }));
        program.CloseOrdinarily();
        QVERIFY(program.Settings().contains("\r\nEditCustomUserDataDirectory.Text=\r\n"));
    }

    // Closes that skip the preparation: the settings file keeps its bytes.
    void closesWithoutPreparationWriteNothing_data()
    {
        QTest::addColumn<int>("how");
        // Row 0 closes through CloseForced; row 1 delivers the Quit event the application receives
        // when the session ends.
        QTest::newRow("forced close") << 0;
        QTest::newRow("session end, final") << 1;
    }
    void closesWithoutPreparationWriteNothing()
    {
        QFETCH(int, how);
        Program program;
        // WrapPos 61 confirms after restart that this file was read before the close is tried.
        program.fixture.Write("Quillmix.ini", "[OptionsForm.rsPropSaver]\r\nWrapPosEdit.Value=61\r\n");
        program.Restart();
        TMainForm& form = program.Form();
        QCOMPARE(program.Options().WrapPos, 61u);
        ChangeOptions(program.Form(), [](TOptions& options) { options.WrapPos = 90; });
        // A changed tree would make an ordinary close ask to save, which these closes must not do.
        form.Session().MarkTreeChanged();
        if (how == 0) {
            form.CloseForced();
        } else {
            // What Qt sends when the session manager's end is final (its Die message).
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        }
        QVERIFY(ForcedCloseRequested());
        QVERIFY(!form.isVisible());
        // The file's bytes stay exactly as written, although WrapPos was changed to 90.
        QCOMPARE(program.Settings(), QByteArray("[OptionsForm.rsPropSaver]\r\nWrapPosEdit.Value=61\r\n"));
    }

    void cancelAtTheSaveQuestionLeavesTheFileUntouched()
    {
        Program program;
        // The comment line would be dropped by any rewrite, as
        // handEditedFileIsReadTolerantlyAndRewritten shows, so bytes that stay the same prove
        // nothing was written.
        const QByteArray before = "; mine\r\n[MainForm.rsPropSaver]\r\nFormattingComboBox.ItemIndex=1\r\n";
        program.fixture.Write("Quillmix.ini", before);
        program.Restart();
        TMainForm& form = program.Form();
        Part<QComboBox>(form, "FormattingComboBox")->setCurrentIndex(3);
        form.Session().MarkTreeChanged();
        // The answer is set up before close() and presses Cancel at the save question.
        ModalDialog<QMessageBox> cancel([](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
        QVERIFY(!form.close());
        QVERIFY(cancel.Answered());
        QVERIFY(form.isVisible());
        // Cancelling leaves the window shown and the exit timer stopped, so no delayed close
        // follows.
        QVERIFY(!Part<QTimer>(form, "ExitTimer")->isActive());
        QCOMPARE(program.Settings(), before);
    }

    void unwritableFileIsReportedOnceAndTheProgramCloses()
    {
        Program program;
        // A folder where the file should be: it cannot be read, nor replaced.
        QVERIFY(QDir().mkpath(program.SettingsPath()));
        program.Restart();
        QString shown;
        ModalDialog<QMessageBox> error([&shown](QMessageBox& box) {
            shown = box.text();
            box.accept();
        });
        // The window still closes after the error is shown, and the dialog is answered only once.
        program.CloseOrdinarily();
        QVERIFY(error.Answered());
        QCOMPARE(shown, "Cannot create file \"" + program.SettingsPath() + "\". Is a directory");
        QVERIFY(QFileInfo(program.SettingsPath()).isDir());
    }

    void handEditedFileIsReadTolerantlyAndRewritten()
    {
        Program program;
        // Bad values, an unknown pitch, an unknown key, a wrongly cased key, a nine-number
        // placement and an extra section are all mixed with one valid value.
        program.fixture.Write("Quillmix.ini", "; my note\r\n"
                                              "[OptionsForm.rsPropSaver]\r\n"
                                              "WrapPosEdit.Value=not a number\r\n"
                                              "IndentWrapCheckBox.Checked=maybe\r\n"
                                              "FontDialog1.Font.Pitch=\"fpWobbly\"\r\n"
                                              "EditCustomDateField.Text=\"%d.%m.%Y\"\r\n"
                                              "Zebra=\"mine\"\r\n"
                                              "[MainForm.rsPropSaver]\r\n"
                                              "FormPlacement=\"0,1,-1,-1,-1,-1,10,20,500\"\r\n"
                                              "formattingcombobox.itemindex=3\r\n"
                                              "[Extra]\r\n"
                                              "Kept=True\r\n");
        program.Restart();
        TMainForm& form = program.Form();
        const TOptions& options = program.Options();
        QVERIFY(form.Session().Ready()); // values that do not convert stop nothing
        // A value that does not convert keeps the default: 78, unchecked and fpDefault.
        QCOMPARE(options.WrapPos, 78u);
        QVERIFY(!options.IndentWrap);
        QCOMPARE(options.ResultFont.Pitch, TFontPitch::fpDefault);
        QCOMPARE(options.CustomDateFormat, std::string("%d.%m.%Y"));
        // The key is matched without regard to case, and the rewrite spells it
        // "FormattingComboBox.ItemIndex".
        QCOMPARE(Part<QComboBox>(form, "FormattingComboBox")->currentIndex(), 3);
        // A placement needs ten numbers; with nine it is ignored and the window keeps its default
        // 874 by 647.
        QCOMPARE(form.size(), QSize(874, 647)); // nine numbers: no placement
        program.CloseOrdinarily();
        const QByteArray file = program.Settings();
        QVERIFY(!file.contains("my note"));
        // The rewrite drops the comment, keeps the unknown section first by alphabetical order,
        // and keeps the unknown key Zebra at the end of its section.
        QVERIFY(file.startsWith("[Extra]\r\nKept=True\r\n\r\n[MainForm.rsPropSaver]\r\n"));
        QVERIFY(file.contains("\r\nFormattingComboBox.ItemIndex=3\r\n"));
        QVERIFY(file.contains("\r\nFontDialog1.Font.Pitch=\"fpDefault\"\r\n"));
        QVERIFY(file.endsWith("\r\nIndentWrapCheckBox.Checked=\"False\"\r\nWrapPosEdit.Value=78\r\nZebra=\"mine\"\r\n\r\n"));
    }

    // A file the reader refuses is reported once a run and kept whole under a backup name at exit.
    void refusedFileIsReportedOnceAndKeptUnderABackupName()
    {
        Program program;
        QByteArray refused = "[OptionsForm.rsPropSaver]\r\nWrapPosEdit.Value=61\r\nMine=\"by hand\"\r\n";
        // kMaxSettingsFileKeys extra keys plus the two real ones push the file over the key limit,
        // so the whole file is refused.
        for (std::size_t i = 0; i < kMaxSettingsFileKeys; ++i)
            refused += "k" + QByteArray::number(qulonglong(i)) + "=1\r\n";
        program.fixture.Write("Quillmix.ini", refused);
        QString shown;
        ModalDialog<QMessageBox> warning([&shown](QMessageBox& box) {
            shown = box.text();
            box.accept();
        });
        program.Restart();
        QVERIFY(warning.Answered());
        QVERIFY2(shown.startsWith("The settings file \"" + program.SettingsPath() + "\" was not read"), qPrintable(shown));
        TMainForm& form = program.Form();
        // Nothing is taken from a refused file, so WrapPos is 78, not 61.
        QCOMPARE(program.Options().WrapPos, 78u);

        ModalDialog<QMessageBox> again([](QMessageBox& box) { box.accept(); });
        form.MinimizeToTray();
        form.hide();
        // Restoring from the tray neither reads the file again nor repeats the warning.
        MenuItem(form, "SysTrayPopupMenu", "&Restore From Tray")->trigger(); // the window as it was left: nothing read, nothing said
        QVERIFY(!again.Answered());
        program.CloseOrdinarily();
        // The refused file is kept byte for byte as ".bak1", and a fresh file is written from the
        // values in use, without the hand-made "Mine" key.
        QCOMPARE(ReadFile(program.SettingsPath() + ".bak1"), refused);
        QVERIFY(program.Settings().contains("\r\nWrapPosEdit.Value=78\r\n"));
        QVERIFY(!program.Settings().contains("Mine"));
    }

    // Hand-edited extremes are clamped or ignored; numbers in the file's other notations apply.
    void extremeValuesAreTamedAndTypedValuesApply()
    {
        Program program;
        // "int64:" numbers are read as plain values, while the extreme placements, splitter
        // position and font numbers must be limited or ignored.
        program.fixture.Write("Quillmix.ini", "[MainForm.rsPropSaver]\r\n"
                                              "acSplitterPanelMain.SplitterPos=int64:300\r\n"
                                              "acSplitterRight.SplitterPos=-2147483648\r\n"
                                              "FormPlacement=\"0,1,-1,-1,-1,-1,-2147483648,-2147483648,"
                                              "2147483647,2147483647\"\r\n"
                                              "[OptionsForm.rsPropSaver]\r\n"
                                              "FontDialog1.Font.Height=-2147483648\r\n"
                                              "FontDialog1.Font.Size=2147483647\r\n"
                                              "WrapPosEdit.Value=int64:50\r\n"
                                              "FormPlacement=\"0,1,-1,-1,-1,-1,0,0,2147483647,2147483647\"\r\n");
        program.Restart();
        TMainForm& form = program.Form();
        const TOptions& options = program.Options();
        QVERIFY(form.Session().Ready());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // As large as the screen less the window's frame, or as the window's smallest size allows.
        const QMargins frame = form.windowHandle()->frameMargins();
        // The window's corner stays on the screen; its width fills the screen less the frame, and
        // its height may not drop below the minimum size hint.
        QVERIFY(screen.contains(form.frameGeometry().topLeft()));
        QCOMPARE(form.width(), screen.width() - frame.left() - frame.right());
        QCOMPARE(form.height(), std::max(screen.height() - frame.top() - frame.bottom(), form.minimumSizeHint().height()));
        const TOptionsForm& dialog = *program.fixture.options;
        // The options window's placement is limited to the screen as well.
        QVERIFY(dialog.width() <= screen.width() && dialog.height() <= screen.height());
        QCOMPARE(Part<TSplitterPanel>(form, "acSplitterPanelMain")->SplitterPos(), 300);
        QCOMPARE(options.WrapPos, 50u);
        // Font height stays -11, the default seen in the first-run file, despite the extreme
        // Height and Size.
        QCOMPARE(options.ResultFont.Height, -11);
    }

    void aWindowStoredOffEveryScreenComesBackOnIt()
    {
        Program program;
        // The rectangle lies wholly off screen; its size, -4400 minus -5000 by -3500 minus -4000,
        // is 600 by 500, and that size is kept while the window is moved onto the screen.
        program.fixture.Write("Quillmix.ini",
                              "[MainForm.rsPropSaver]\r\nFormPlacement=\"0,1,-1,-1,-1,-1,-5000,-4000,-4400,-3500\"\r\n");
        program.Restart();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(program.Form().geometry()));
        QCOMPARE(program.Form().size(), QSize(600, 500));
    }

    // The start-up sequence runs once a process: options changed in this run survive a restore from
    // the tray, and the exit stores them.
    void trayRestoreKeepsTheOptionsOfThisRun()
    {
        Program program;
        program.fixture.Write("Quillmix.ini", "[OptionsForm.rsPropSaver]\r\nWrapPosEdit.Value=64\r\n");
        program.Restart();
        TMainForm& form = program.Form();
        QCOMPARE(program.Options().WrapPos, 64u);
        // If restoring from the tray read the file again, WrapPos would return to 64 instead of
        // keeping 20.
        ChangeOptions(program.Form(), [](TOptions& options) { options.WrapPos = 20; });
        form.MinimizeToTray();
        form.hide();
        MenuItem(form, "SysTrayPopupMenu", "&Restore From Tray")->trigger();
        QCOMPARE(program.Options().WrapPos, 20u);
        QVERIFY(form.isVisible());
        program.CloseOrdinarily();
        QVERIFY(program.Settings().contains("\r\nWrapPosEdit.Value=20\r\n"));
    }

    // Exiting from the tray stores the minimized show command; the next start shows the window.
    void exitFromTheTrayStoresMinimizedAndStartsShown()
    {
        Program program;
        program.Restart();
        TMainForm& form = program.Form();
        form.setGeometry(QRect(70, 60, 640, 480));
        form.MinimizeToTray();
        form.hide();
        // Even with the window hidden in the tray, close() refuses, yet the settings are already
        // written by the time it returns.
        QVERIFY(!form.close());
        // Show command 2 is stored for the tray state, with the rectangle 70,60,710,540 made from
        // 640 by 480 at 70,60.
        QVERIFY(program.Settings().contains("\r\nFormPlacement=\"0,2,-1,-1,-1,-1,70,60,710,540\"\r\n"));
        program.Restart();
        // A stored show command of 2 still starts the window shown and not minimized, with its
        // rectangle restored.
        QVERIFY(program.Form().isVisible());
        QVERIFY(!program.Form().isMinimized());
        QCOMPARE(program.Form().geometry(), QRect(70, 60, 640, 480));
    }
};

QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
