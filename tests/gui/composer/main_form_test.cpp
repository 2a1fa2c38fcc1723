// The main window as the user drives it: start-up, ticking items, the item editor, formatting,
// the comments pane and the close protocol.

#include "letter_engine/variable_rows.h"
#include "composer/widgets/splitter_panel.h"
#include "composer/widgets/value_list_editor.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "configtree/widgets/designer_form.h"
#include "gui/modal_answer.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/real_mouse.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

class MainFormTest : public QObject {
    Q_OBJECT

private:
    // A group holding a check-box item "Greeting" with the text "Dear %Name%,".
    static TCPCCheckBoxNode* AddGreeting(TMainForm& form)
    {
        // The group gets a null parent, so it is a top-level node; the item under it starts
        // unticked, since the result is still empty right after Start in the ticking test.
        TCustomCPCConfigTreeView& tree = form.Session().ConfigTree();
        TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Letter");
        TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, "Greeting");
        item->ContentText = "Dear %Name%,\r\n";
        return item;
    }
    // QPlainTextEdit hands back line breaks as '\n', so expected results use "\n" even where the
    // item text holds CR LF.
    static QString Result(TMainForm& form) { return Part<QPlainTextEdit>(form, "TextResult")->toPlainText(); }

private slots:
    // In portable use every folder resolves below the program folder. Before Start nothing is
    // ready, there is no output target, and neither timer runs.
    void constructionResolvesFoldersInPortableUse()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        QVERIFY(form.Session().Folders().PortableMode);
        QCOMPARE(form.Session().Folders().ProgramFolder, fixture.ProgramFolder());
        QCOMPARE(form.Session().Folders().ConfigDirectory, fixture.ProgramFolder());
        QCOMPARE(form.Session().Folders().UserDataFolder, fixture.ProgramFolder() + "userdata");
        QCOMPARE(form.Session().Folders().TreesFolder, fixture.ProgramFolder() + "userdata/trees/");
        QCOMPARE(form.Session().Folders().VarsFolder, fixture.ProgramFolder() + "userdata/vars/");
        // QDir::currentPath has no trailing slash while ProgramFolder has one, so "/" is appended
        // before comparing.
        QCOMPARE(QDir::currentPath() + "/", QString::fromStdString(fixture.ProgramFolder()));
        QVERIFY(!form.Session().Ready());
        QCOMPARE(form.Session().OutputTarget(), std::string());
        QVERIFY(!Part<QTimer>(form, "ExitTimer")->isActive() && !Part<QTimer>(form, "UpdateTimer")->isActive());
    }

    void constructionUsesTheDocumentsFolderOtherwise()
    {
        // Passing false gives a fixture that is not portable. The config folder then lies below
        // the home path and must already exist once the form is built.
        MainFormFixture fixture(false);
        TMainForm& form = *fixture.form;
        QVERIFY(!form.Session().Folders().PortableMode);
        QCOMPARE(QString::fromStdString(form.Session().Folders().ConfigDirectory), fixture.HomePath() + "/Documents/Corvalen/Quillmix/");
        QVERIFY(QDir(QString::fromStdString(form.Session().Folders().ConfigDirectory)).exists());
    }

    void optionsStartWithTheirFirstValues()
    {
        MainFormFixture fixture;
        const TOptions& options = fixture.form->Session().Options();
        // 78 is the column that formattingModesWrapOrFlow breaks its 81-character line against.
        QCOMPARE(options.WrapPos, 78u);
        QVERIFY(!options.IndentWrap);
        QVERIFY(!options.CheckUpdatesAtStartup);
        QCOMPARE(options.CustomDateFormat, std::string("%A, %B %d, %Y (%I:%M%p)"));
        QCOMPARE(options.CustomUserDataDirectory, std::string());
        QCOMPARE(options.ResultFont.Name, std::string("Fixedsys"));
        QCOMPARE(options.ResultFont.Height, -11);
        QCOMPARE(options.ResultBackground, clInfoBk);
        // The dialog's controls start with the same values.
        QVERIFY(fixture.options->Options() == options);
    }

    // Start runs the show-time sequence; only after it does the session report Ready and an output
    // target of "stdout".
    void showingRunsTheStartupSequence()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        AddGreeting(form);
        Start(form);
        QVERIFY(form.Session().Ready());
        QCOMPARE(form.Session().OutputTarget(), std::string("stdout"));
        // The user-data option names the folder in use after the first start.
        QCOMPARE(form.Session().Options().CustomUserDataDirectory, form.Session().Folders().UserDataFolder);
        // UpdateAll collected the tree's fields.
        QCOMPARE(form.Session().VariableRows().Rows().ToStrings(), std::vector<std::string>{"Name=%Name%"});
        // This is the background colour the result pane is expected to get from the default
        // ResultBackground option.
        QCOMPARE(Part<QPlainTextEdit>(form, "TextResult")->palette().color(QPalette::Base), QColor(255, 255, 225));
        // Columns of a wrapped letter line up: every glyph is as wide as every other. (Asked of the
        // glyphs, not of the font's pitch flag, which fontconfig leaves unset for some mono fonts.)
        const QFontMetrics metrics(Part<QPlainTextEdit>(form, "TextResult")->font());
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
    }

    // A custom user-data folder is taken only when it holds both a trees and a vars subfolder.
    void applyUserDataDirectoryNeedsBothSubfolders()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        const std::string custom = fixture.ProgramFolder() + "mine";
        QDir().mkpath(QString::fromStdString(custom + "/trees"));
        // The first attempt has only trees, so the folders stay as they were and the option is
        // reset to the folder still in use.
        form.Session().ApplyUserDataDirectory(custom);
        QCOMPARE(form.Session().Folders().UserDataFolder, fixture.ProgramFolder() + "userdata"); // no vars: stays
        QCOMPARE(form.Session().Options().CustomUserDataDirectory, form.Session().Folders().UserDataFolder);
        QDir().mkpath(QString::fromStdString(custom + "/vars"));
        form.Session().ApplyUserDataDirectory(custom);
        // Once vars exists the folders move. Trees and vars get a trailing slash; the user-data
        // folder itself does not.
        QCOMPARE(form.Session().Folders().UserDataFolder, custom);
        QCOMPARE(form.Session().Folders().TreesFolder, custom + "/trees/");
        QCOMPARE(form.Session().Folders().VarsFolder, custom + "/vars/");
        QCOMPARE(form.Session().Options().CustomUserDataDirectory, custom);
    }

    void tickingAnItemChangesTheResult()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        TCPCCheckBoxNode* item = AddGreeting(form);
        Start(form);
        // The box geometry used below is only meaningful once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(Result(form), QString());
        // The item is visible only when its group is expanded, and the view lays out the row
        // later, hence the retrying check.
        item->Parent()->SetExpanded(true);
        QTRY_VERIFY(Part<TCPCConfigTreeView>(form, "CPCConfigTreeView")->BoxRect(item).isValid());
        // The click lands on the centre of the item's check box, as a user would click it.
        QTest::mouseClick(Part<TCPCConfigTreeView>(form, "CPCConfigTreeView")->viewport(), Qt::LeftButton, {},
                          Part<TCPCConfigTreeView>(form, "CPCConfigTreeView")->BoxRect(item).center());
        QVERIFY(item->Checked());
        // The tick refreshes the result at once, without waiting for UpdateTimer; the item's CR LF
        // shows as one line break.
        QCOMPARE(Result(form), QStringLiteral("Dear %Name%,\n"));
        // Setting a variable's value replaces its placeholder in the shown result straight away.
        form.Session().VariableRows().SetValue("Name", "Mr. M\xfcller");
        QCOMPARE(Result(form), QStringLiteral("Dear Mr. M\u00fcller,\n"));
    }

    // Each click of a double click counts where it lands: across the border of two rows both boxes
    // tick; from the group's expand button onto its image the group closes and nothing ticks.
    void doubleClickInTheTreeTakesEachClickWhereItLands()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        TCPCCheckBoxNode* greeting = AddGreeting(form);
        // The second item has no trailing line break, so the combined result ends in "Thank you.".
        TCPCCheckBoxNode* thanks = form.Session().ConfigTree().AddCheckBoxNode(greeting->Parent(), "Thanks");
        thanks->ContentText = "Thank you.";
        // The group is expanded before Start, so both rows exist once the window is laid out.
        greeting->Parent()->SetExpanded(true);
        Start(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TCPCConfigTreeView& tree = *Part<TCPCConfigTreeView>(form, "CPCConfigTreeView");
        QTRY_VERIFY(tree.BoxRect(thanks).isValid());
        // Both clicks share the x of the check-box column.
        const int x = tree.BoxRect(greeting).center().x();
        // A QRect's bottom is top + height - 1, so these two points are adjacent pixels on either
        // side of the row border. The first click ticks Greeting; the second ticks Thanks and
        // selects it.
        DoubleClickFromTo(tree.viewport(), {x, tree.visualRect(tree.IndexOf(greeting)).bottom()},
                          {x, tree.visualRect(tree.IndexOf(thanks)).top()});
        QVERIFY(greeting->Checked() && thanks->Checked());
        QCOMPARE(tree.Selected(), thanks);
        QCOMPARE(Result(form), QStringLiteral("Dear %Name%,\nThank you."));

        // The second double click is aimed at the group's image.
        const QRect image = tree.ImageRect(greeting->Parent());
        // The first click lands 2 px left of the image and the second 2 px inside it. The group
        // collapses and is selected, and both items keep their ticks.
        DoubleClickFromTo(tree.viewport(), {image.left() - 2, image.center().y()}, {image.left() + 2, image.center().y()});
        QVERIFY(!greeting->Parent()->Expanded());
        QCOMPARE(tree.Selected(), greeting->Parent());
        QVERIFY(greeting->Checked() && thanks->Checked());
    }

    void typingIntoTheItemEditorAddsFieldsAndRefreshesLater()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        TCPCCheckBoxNode* item = AddGreeting(form);
        Start(form);
        // InternalCheck ticks the item without a click, so the result already holds its text.
        form.Session().ConfigTree().InternalCheck(item);
        // Selecting the item loads its text into the editor, with its CR LF shown as one line
        // break.
        Part<TCPCConfigTreeView>(form, "CPCConfigTreeView")->SetSelected(item);
        QCOMPARE(Part<QPlainTextEdit>(form, "ItemRichEdit")->toPlainText(), QStringLiteral("Dear %Name%,\n"));
        QVERIFY(!form.Session().TreeChanged()); // showing the text stores nothing

        // Every keystroke is written back into the item at once; the result refresh is what waits.
        Part<QPlainTextEdit>(form, "ItemRichEdit")->moveCursor(QTextCursor::End);
        QTest::keyClicks(Part<QPlainTextEdit>(form, "ItemRichEdit"), "%Company%");
        // The editor's line break is stored back as CR LF, the same form as the text it was given.
        QCOMPARE(item->ContentText, std::string("Dear %Name%,\r\n%Company%"));
        QVERIFY(form.Session().TreeChanged());
        // A new field adds its row after the existing ones, with its placeholder as the value.
        QCOMPARE(form.Session().VariableRows().Rows().ToStrings(), (std::vector<std::string>{"Name=%Name%", "Company=%Company%"}));
        // Adding a field starts UpdateTimer instead of refreshing the result immediately.
        QVERIFY(Part<QTimer>(form, "UpdateTimer")->isActive());
        // Keystrokes that add no field wait for the timer.
        QTest::keyClicks(Part<QPlainTextEdit>(form, "ItemRichEdit"), " Ltd");
        // Straight after the keystrokes the result does not yet show them.
        QVERIFY(!Result(form).endsWith(QStringLiteral(" Ltd")));
        // Within two seconds the timer fires and the result catches up; afterwards the timer is no
        // longer active.
        QTRY_VERIFY_WITH_TIMEOUT(Result(form).endsWith(QStringLiteral("%Company% Ltd")), 2000);
        QVERIFY(!Part<QTimer>(form, "UpdateTimer")->isActive());
    }

    // The editor shows a lone CR or LF as a line break like CR LF, but gives back what it was
    // given until the user changes it; typed text keeps its no-break spaces.
    void theItemEditorGivesBackTheBytesItShows()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        TCPCCheckBoxNode* item = AddGreeting(form);
        // The item text mixes a lone CR, a lone LF and a CR LF with control and high bytes, which
        // the round trips below must keep.
        const std::string text = "a\xA0" "b\rc\nd\r\ne\x01\x7F\x81";
        item->ContentText = text;
        Start(form);
        // Selecting the item, then its group, then the item again takes the text through the
        // editor twice; that must store nothing.
        Part<TCPCConfigTreeView>(form, "CPCConfigTreeView")->SetSelected(item);
        Part<TCPCConfigTreeView>(form, "CPCConfigTreeView")->SetSelected(item->Parent());
        Part<TCPCConfigTreeView>(form, "CPCConfigTreeView")->SetSelected(item);
        QCOMPARE(item->ContentText, text);
        QVERIFY(!form.Session().TreeChanged());

        Part<QPlainTextEdit>(form, "ItemRichEdit")->moveCursor(QTextCursor::End);
        QTest::keyClicks(Part<QPlainTextEdit>(form, "ItemRichEdit"), "x");
        // After one typed character every line break is stored as CR LF. The other bytes come back
        // unchanged, with the character appended.
        QCOMPARE(item->ContentText, std::string("a\xA0" "b\r\nc\r\nd\r\ne\x01\x7F\x81x"));
        QVERIFY(form.Session().TreeChanged());
        // Undo restores the exact bytes first given, lone CR and lone LF included.
        Part<QPlainTextEdit>(form, "ItemRichEdit")->undo();
        QCOMPARE(item->ContentText, text);
    }

    void formattingModesWrapOrFlow()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        TCPCCheckBoxNode* item = AddGreeting(form);
        // The text is 40 + 1 + 40 = 81 characters, longer than the default WrapPos of 78, with one
        // space to break at.
        item->ContentText = QByteArray(40, 'a').toStdString() + " " + QByteArray(40, 'b').toStdString();
        Start(form);
        form.Session().ConfigTree().InternalCheck(item);
        // Mode 0 only wraps the display at the widget's width, so the text itself holds no break.
        QCOMPARE(Part<QPlainTextEdit>(form, "TextResult")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(!Result(form).contains('\n'));

        // Mode 1 turns display wrapping off and still adds no break.
        ChooseIndex(Part<QComboBox>(form, "FormattingComboBox"), 1);
        QCOMPARE(Part<QPlainTextEdit>(form, "TextResult")->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(!Result(form).contains('\n'));

        // Modes 2 and 3 break the text itself at the space, since 81 exceeds 78. The first line is
        // then the forty a's.
        for (int mode : {2, 3}) {
            ChooseIndex(Part<QComboBox>(form, "FormattingComboBox"), mode);
            QCOMPARE(Part<QPlainTextEdit>(form, "TextResult")->lineWrapMode(), QPlainTextEdit::NoWrap);
            QCOMPARE(Result(form).split('\n').first(), QString(40, 'a'));
        }
    }

    // Before the window is ready no refresh runs, so a new mode must leave the shown text alone.
    void formattingModeBeforeReadyKeepsTheShownText()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        QVERIFY(!form.Session().Ready());
        // The text is put into the pane directly, because no refresh can run yet.
        Part<QPlainTextEdit>(form, "TextResult")->setPlainText(QStringLiteral("shown"));
        ChooseIndex(Part<QComboBox>(form, "FormattingComboBox"), 1);
        // The wrap mode still follows the new choice even though the text is left alone.
        QCOMPARE(Part<QPlainTextEdit>(form, "TextResult")->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(Part<QPlainTextEdit>(form, "TextResult")->toPlainText(), QStringLiteral("shown"));
    }

    void blankCommentsHideTheCommentsPane()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        // The comments as the designer's OK stores them.
        const auto storeComments = [&form](const QString& comments) {
            // The answer is registered before the menu command runs, because the designer appears
            // as a modal dialog during that command.
            AnswerNextModal<TCPCConfigTreeDesigner>([comments](TCPCConfigTreeDesigner* designer) {
                designer->MemoComments->setPlainText(comments);
                designer->Button1->click();
            });
            MenuItem(form, "EditMenu", "&Edit Configuration Tree")->trigger();
        };
        // Text of only spaces, tabs and line breaks counts as blank and hides the pane.
        storeComments(QStringLiteral(" \n\t "));
        QVERIFY(Part<QWidget>(form, "PanelComments")->isHidden());
        storeComments(QStringLiteral("Tick what applies."));
        QVERIFY(!Part<QWidget>(form, "PanelComments")->isHidden());
        QCOMPARE(Part<QPlainTextEdit>(form, "MemoComments")->toPlainText(), QStringLiteral("Tick what applies."));
    }

    void ordinaryClosePreparesOnceAndRemovesTheUnusedOutputFile()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        // A file of the target's name already exists before the close.
        fixture.Write("letter.txt", "old");
        form.Session().SetOutputTarget("letter.txt");
        QVERIFY(!form.close()); // refused: the exit is prepared first
        // The refused close has already saved the settings, cleared the output target and removed
        // the unwritten output file.
        QVERIFY(fixture.Exists("Quillmix.ini"));
        QVERIFY(Part<QTimer>(form, "ExitTimer")->isActive());
        QCOMPARE(form.Session().OutputTarget(), std::string());
        QVERIFY(!fixture.Exists("letter.txt"));
        // The window disappears only later, once ExitTimer has run.
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 2000);
        // A second request passes without another preparation.
        Start(form);
        form.Session().SetOutputTarget("letter.txt");
        fixture.Write("letter.txt", "kept");
        // Once the exit has been prepared, close() is accepted at once and the output file is left
        // in place.
        QVERIFY(form.close());
        QVERIFY(fixture.Exists("letter.txt"));
    }

    // Once the close is decided (the question answered, the settings saved) the window takes no
    // more input until it is gone: what would be typed meanwhile would go into the tree unasked.
    void inputAfterTheCloseIsDecidedChangesNothing()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        // The tree file holds one item whose text is "Dear you,".
        WriteLetterTree(form.Session().Folders().TreesFolder + "Letter.dat", {"Dear you,"});
        Start(form);
        auto* tree = Part<TCPCConfigTreeView>(form, "CPCConfigTreeView");
        // The first child of the first top-level node is that item.
        TTreeNode* item = form.Session().ConfigTree().Items().GetFirstNode()->GetFirstChild();
        tree->SetSelected(item);
        auto* editor = Part<QPlainTextEdit>(form, "ItemRichEdit");
        // The editor gets the focus so that the keys typed below would reach it.
        form.activateWindow();
        editor->setFocus();
        QVERIFY(!form.close());
        QVERIFY(Part<QTimer>(form, "ExitTimer")->isActive());
        // Typing, and a Space on the Close button, come after the close was decided.
        QTest::keyClicks(editor, QStringLiteral("late"));
        QTest::keyClick(Part<QPushButton>(form, "ButtonClose"), Qt::Key_Space);
        QCOMPARE(static_cast<TCPCTreeNode*>(item)->ContentText, std::string("Dear you,"));
        QVERIFY(!form.Session().TreeChanged());
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 2000);
    }

    void ordinaryCloseWithStandardOutputRemovesNothing()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        // A file literally named "stdout" must survive, because the "stdout" target means standard
        // output and not that file.
        fixture.Write("stdout", "x");
        form.close();
        QVERIFY(Part<QTimer>(form, "ExitTimer")->isActive());
        QVERIFY(fixture.Exists("stdout"));
    }

    // The forced close (SIGTERM) and the end of the desktop session (the session manager's final
    // word reaches the application as a Quit event) close at once, with no question (the tree is
    // changed), and remove, write and save nothing.
    void closesFromOutsideTouchNothing_data()
    {
        QTest::addColumn<bool>("sessionEnd");
        QTest::newRow("forced close") << false;
        QTest::newRow("session end") << true;
    }
    void closesFromOutsideTouchNothing()
    {
        QFETCH(bool, sessionEnd);
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        fixture.Write("letter.txt", "kept");
        form.Session().SetOutputTarget("letter.txt");
        // Marking the tree changed means an ordinary close would ask first; the closes from
        // outside must not.
        form.Session().MarkTreeChanged();
        if (sessionEnd) {
            // sendEvent delivers the Quit event to the application synchronously, so its effects
            // can be checked on the next line.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        } else {
            form.CloseForced();
        }
        // The window is hidden immediately, without waiting for ExitTimer.
        QVERIFY(!form.isVisible());
        QVERIFY(ForcedCloseRequested());
        // No settings file may be written on these paths.
        QVERIFY(!fixture.Exists("Quillmix.ini"));
        QVERIFY(!Part<QTimer>(form, "ExitTimer")->isActive());
        QCOMPARE(form.Session().OutputTarget(), std::string("letter.txt"));
        QVERIFY(fixture.Exists("letter.txt"));
    }

    void shippedSampleComposesALetter()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        // QUILLMIX_SOURCE_DIR is a string literal joined to the folder path at compile time.
        const QString samples = QStringLiteral(QUILLMIX_SOURCE_DIR "/resources/userdata/");
        form.Session().ConfigTree().LoadFromFile((samples + "trees/Business Letter.dat").toStdString());
        QFile vars(samples + "vars/Business Letter.dat");
        QVERIFY(vars.open(QIODevice::ReadOnly));
        std::vector<std::string> rows;
        // Splitting on LF leaves a CR at the end of each line, which chopped(1) removes; the empty
        // piece after the last LF is skipped.
        for (const QByteArray& line : vars.readAll().split('\n'))
            if (!line.isEmpty())
                rows.push_back(line.chopped(1).toStdString()); // each line ends in CR LF
        form.Session().VariableRows().SetRows(rows);
        Start(form);
        const QString letter = Result(form);
        QVERIFY2(letter.contains("Harbour Lights Trading Ltd.\n"), qPrintable(letter));
        QVERIFY(letter.contains("Dear Ms. Jane Porter,\n\n"));
        QVERIFY(letter.contains("order HL-20417."));
        QVERIFY(letter.contains("Yours sincerely,"));
        QVERIFY(!letter.contains("Best regards"));
        // No placeholder may be left unreplaced in the letter.
        QVERIFY(!letter.contains('%'));
        QVERIFY(!Part<QWidget>(form, "PanelComments")->isHidden());

        // The first start's layout, at the window's first size, shows every row of the sample's
        // variable grid whole, below the comments: its seven variables and the date fields its
        // tree uses.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The layout check below holds only for the window's first size.
        QCOMPARE(form.size(), QSize(874, 647));
        QTableView* grid = Part<TValueListEditor>(form, "ValueListEditor");
        const int last = grid->model()->rowCount() - 1;
        QCOMPARE(last + 1, 9);
        // The grid must not be scrolled: row 0 starts at the top of the viewport.
        QCOMPARE(grid->rowViewportPosition(0), 0);
        // The bottom edge of the last row must fit inside the visible viewport.
        QVERIFY2(grid->rowViewportPosition(last) + grid->rowHeight(last) <= grid->viewport()->height(),
                 qPrintable(QStringLiteral("rows end at %1, the grid shows %2 pixels")
                                .arg(grid->rowViewportPosition(last) + grid->rowHeight(last))
                                .arg(grid->viewport()->height())));
        // Each row is at least one line of text tall, so rows cannot fit by shrinking.
        QVERIFY(grid->rowHeight(0) >= grid->fontMetrics().height());
        QCOMPARE(Part<TSplitterPanel>(form, "acSplitterPanelTopRight")->SplitterPos(), 78);
    }

    // The start-up sequence runs once a process: a restore from the tray shows the window as it was
    // left, and running the sequence again changes nothing.
    void trayRestoreShowsTheWindowAsItWasLeft()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        // Three trees are written, named a, b and c.
        for (const char* name : {"a", "b", "c"})
            WriteLetterTree(form.Session().Folders().TreesFolder + name + ".dat", {name});
        // Two empty variable files are written, named x and y.
        for (const char* name : {"userdata/vars/x.dat", "userdata/vars/y.dat"})
            fixture.Write(name, "");
        Start(form);
        // Index 2 selects "c", as the check below expects.
        Part<QComboBox>(form, "MainConfigComboBox")->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand.
        emit Part<QComboBox>(form, "MainConfigComboBox")->activated(2);
        Part<QComboBox>(form, "VarSettingsComboBox")->setCurrentIndex(1);
        emit Part<QComboBox>(form, "VarSettingsComboBox")->activated(1);
        Part<QComboBox>(form, "FormattingComboBox")->setCurrentIndex(3);
        emit Part<QComboBox>(form, "FormattingComboBox")->activated(3);
        // The option is changed as well, so the restore must keep settings too and not only the
        // combo box choices.
        ChangeOptions(form, [](TOptions& options) { options.WrapPos = 20; });
        form.MinimizeToTray();
        QVERIFY(form.IsMinimizedToTray());
        // The combo box must not be refilled from the folder on restore.
        WriteLetterTree(form.Session().Folders().TreesFolder + "0.dat", {"0"}); // a refill would select another entry
        // The start-up sequence is run a second time, and it must change nothing.
        form.InitializeOnShow({});
        MenuItem(form, "SysTrayPopupMenu", "&Restore From Tray")->trigger();
        QVERIFY(!form.IsMinimizedToTray());
        QVERIFY(form.isVisible());
        // Tree, variables, formatting mode with its wrap mode, and WrapPos all read as they were
        // left.
        QCOMPARE(form.Session().CurrentTreeName(), std::string("c"));
        QCOMPARE(Part<QComboBox>(form, "MainConfigComboBox")->currentText(), QStringLiteral("c"));
        QCOMPARE(form.Session().CurrentVarsName(), std::string("y"));
        QCOMPARE(Part<QComboBox>(form, "FormattingComboBox")->currentIndex(), 3);
        QCOMPARE(Part<QPlainTextEdit>(form, "TextResult")->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(form.Session().Options().WrapPos, 20u);
    }

    void commentsSplitterKeepsTheLowerPanesHeight()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        form.Session().ConfigTree().Comments = "Read me.";
        Start(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TSplitterPanel& panel = *Part<TSplitterPanel>(form, "acSplitterPanelTopRight");
        // The lower pane's height is the panel's extent minus the splitter position.
        const int lower = panel.Extent() - panel.SplitterPos();
        QVERIFY(lower > 0);
        // The outer splitter moves 60 px, which changes the height available to the panel.
        Part<TSplitterPanel>(form, "acSplitterRight")->SetSplitterPos(Part<TSplitterPanel>(form, "acSplitterRight")->SplitterPos() + 60);
        // The layout settles later, hence the retrying check. The upper pane takes up the change
        // and the lower pane keeps its height.
        QTRY_COMPARE(panel.Extent() - panel.SplitterPos(), lower);
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
