// The main window as the user drives it: start-up, ticking items, the item editor, formatting,
// the comments pane and the close protocol.

#include "letter_engine/variable_rows.h"
#include "composer/widgets/splitter_panel.h"
#include "composer/widgets/value_list_editor.h"
#include "composer/widgets/window_messages.h"
#include "configtree/widgets/cpc_config_tree_view.h"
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
        TCustomCPCConfigTreeView& tree = form.ConfigTree();
        TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Letter");
        TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, "Greeting");
        item->ContentText = "Dear %Name%,\r\n";
        return item;
    }
    static QString Result(TMainForm& form) { return form.TextResult->toPlainText(); }

private slots:
    void constructionResolvesFoldersInPortableUse()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        QVERIFY(form.PortableMode);
        QCOMPARE(form.ProgramFolder, fixture.ProgramFolder());
        QCOMPARE(form.ConfigDirectory, fixture.ProgramFolder());
        QCOMPARE(form.UserDataFolder, fixture.ProgramFolder() + "userdata");
        QCOMPARE(form.TreesFolder, fixture.ProgramFolder() + "userdata/trees/");
        QCOMPARE(form.VarsFolder, fixture.ProgramFolder() + "userdata/vars/");
        QCOMPARE(QDir::currentPath() + "/", QString::fromStdString(fixture.ProgramFolder()));
        QVERIFY(!form.Ready);
        QCOMPARE(form.OutputTarget, std::string());
        QVERIFY(!form.ExitTimer->isActive() && !form.UpdateTimer->isActive());
    }

    void constructionUsesTheDocumentsFolderOtherwise()
    {
        MainFormFixture fixture(false);
        TMainForm& form = *fixture.form;
        QVERIFY(!form.PortableMode);
        QCOMPARE(QString::fromStdString(form.ConfigDirectory), fixture.HomePath() + "/Documents/Corvalen/Quillmix/");
        QVERIFY(QDir(QString::fromStdString(form.ConfigDirectory)).exists());
    }

    void optionsStartWithTheirFirstValues()
    {
        MainFormFixture fixture;
        const TOptions& options = fixture.form->Options;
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

    void showingRunsTheStartupSequence()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        AddGreeting(form);
        form.show();
        QVERIFY(form.Ready);
        QCOMPARE(form.OutputTarget, std::string("stdout"));
        // The user-data option names the folder in use after the first start.
        QCOMPARE(form.Options.CustomUserDataDirectory, form.UserDataFolder);
        // UpdateAll collected the tree's fields.
        QCOMPARE(form.VariableRows().Rows().ToStrings(), std::vector<std::string>{"Name=%Name%"});
        QCOMPARE(form.TextResult->palette().color(QPalette::Base), QColor(255, 255, 225));
        // Columns of a wrapped letter line up: every glyph is as wide as every other. (Asked of the
        // glyphs, not of the font's pitch flag, which fontconfig leaves unset for some mono fonts.)
        const QFontMetrics metrics(form.TextResult->font());
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
    }

    void applyUserDataDirectoryNeedsBothSubfolders()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        const std::string custom = fixture.ProgramFolder() + "mine";
        QDir().mkpath(QString::fromStdString(custom + "/trees"));
        form.ApplyUserDataDirectory(custom);
        QCOMPARE(form.UserDataFolder, fixture.ProgramFolder() + "userdata"); // no vars: stays
        QCOMPARE(form.Options.CustomUserDataDirectory, form.UserDataFolder);
        QDir().mkpath(QString::fromStdString(custom + "/vars"));
        form.ApplyUserDataDirectory(custom);
        QCOMPARE(form.UserDataFolder, custom);
        QCOMPARE(form.TreesFolder, custom + "/trees/");
        QCOMPARE(form.VarsFolder, custom + "/vars/");
        QCOMPARE(form.Options.CustomUserDataDirectory, custom);
    }

    void tickingAnItemChangesTheResult()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        TCPCCheckBoxNode* item = AddGreeting(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(Result(form), QString());
        item->Parent()->SetExpanded(true);
        QTRY_VERIFY(form.CPCConfigTreeView->BoxRect(item).isValid());
        QTest::mouseClick(form.CPCConfigTreeView->viewport(), Qt::LeftButton, {},
                          form.CPCConfigTreeView->BoxRect(item).center());
        QVERIFY(item->Checked());
        QCOMPARE(Result(form), QStringLiteral("Dear %Name%,\n"));
        form.VariableRows().SetValue("Name", "Mr. M\xfcller");
        QCOMPARE(Result(form), QStringLiteral("Dear Mr. M\u00fcller,\n"));
    }

    // Each click of a double click counts where it lands: across the border of two rows both boxes
    // tick; from the group's expand button onto its image the group closes and nothing ticks.
    void doubleClickInTheTreeTakesEachClickWhereItLands()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        TCPCCheckBoxNode* greeting = AddGreeting(form);
        TCPCCheckBoxNode* thanks = form.ConfigTree().AddCheckBoxNode(greeting->Parent(), "Thanks");
        thanks->ContentText = "Thank you.";
        greeting->Parent()->SetExpanded(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TCPCConfigTreeView& tree = *form.CPCConfigTreeView;
        QTRY_VERIFY(tree.BoxRect(thanks).isValid());
        const int x = tree.BoxRect(greeting).center().x();
        DoubleClickFromTo(tree.viewport(), {x, tree.visualRect(tree.IndexOf(greeting)).bottom()},
                          {x, tree.visualRect(tree.IndexOf(thanks)).top()});
        QVERIFY(greeting->Checked() && thanks->Checked());
        QCOMPARE(tree.Selected(), thanks);
        QCOMPARE(Result(form), QStringLiteral("Dear %Name%,\nThank you."));

        const QRect image = tree.ImageRect(greeting->Parent());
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
        form.show();
        form.ConfigTree().InternalCheck(item);
        form.CPCConfigTreeView->SetSelected(item);
        QCOMPARE(form.ItemRichEdit->toPlainText(), QStringLiteral("Dear %Name%,\n"));
        QVERIFY(!form.ItemTextEdited); // showing the text stores nothing

        form.ItemRichEdit->moveCursor(QTextCursor::End);
        QTest::keyClicks(form.ItemRichEdit, "%Company%");
        QCOMPARE(item->ContentText, std::string("Dear %Name%,\r\n%Company%"));
        QVERIFY(form.ItemTextEdited);
        QCOMPARE(form.VariableRows().Rows().ToStrings(), (std::vector<std::string>{"Name=%Name%", "Company=%Company%"}));
        QVERIFY(form.UpdateTimer->isActive());
        // Keystrokes that add no field wait for the timer.
        QTest::keyClicks(form.ItemRichEdit, " Ltd");
        QVERIFY(!Result(form).endsWith(QStringLiteral(" Ltd")));
        QTRY_VERIFY_WITH_TIMEOUT(Result(form).endsWith(QStringLiteral("%Company% Ltd")), 2000);
        QVERIFY(!form.UpdateTimer->isActive());
    }

    // The editor shows a lone CR or LF as a line break like CR LF, but gives back what it was
    // given until the user changes it; typed text keeps its no-break spaces.
    void theItemEditorGivesBackTheBytesItShows()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        TCPCCheckBoxNode* item = AddGreeting(form);
        const std::string text = "a\xA0" "b\rc\nd\r\ne\x01\x7F\x81";
        item->ContentText = text;
        form.show();
        form.CPCConfigTreeView->SetSelected(item);
        form.CPCConfigTreeView->SetSelected(item->Parent());
        form.CPCConfigTreeView->SetSelected(item);
        QCOMPARE(item->ContentText, text);
        QVERIFY(!form.ItemTextEdited);

        form.ItemRichEdit->moveCursor(QTextCursor::End);
        QTest::keyClicks(form.ItemRichEdit, "x");
        QCOMPARE(item->ContentText, std::string("a\xA0" "b\r\nc\r\nd\r\ne\x01\x7F\x81x"));
        QVERIFY(form.ItemTextEdited);
        form.ItemRichEdit->undo();
        QCOMPARE(item->ContentText, text);
    }

    void formattingModesWrapOrFlow()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        TCPCCheckBoxNode* item = AddGreeting(form);
        item->ContentText = QByteArray(40, 'a').toStdString() + " " + QByteArray(40, 'b').toStdString();
        form.show();
        form.ConfigTree().InternalCheck(item);
        QCOMPARE(form.TextResult->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(!Result(form).contains('\n'));

        form.FormattingComboBox->setCurrentIndex(1);
        form.FormattingComboBoxChange();
        QCOMPARE(form.TextResult->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(!Result(form).contains('\n'));

        for (int mode : {2, 3}) {
            form.FormattingComboBox->setCurrentIndex(mode);
            form.FormattingComboBoxChange();
            QCOMPARE(form.TextResult->lineWrapMode(), QPlainTextEdit::NoWrap);
            QCOMPARE(Result(form).split('\n').first(), QString(40, 'a'));
        }
    }

    // Before the window is ready no refresh runs, so a new mode must leave the shown text alone.
    void formattingModeBeforeReadyKeepsTheShownText()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        QVERIFY(!form.Ready);
        form.TextResult->setPlainText(QStringLiteral("shown"));
        form.FormattingComboBox->setCurrentIndex(1);
        form.FormattingComboBoxChange();
        QCOMPARE(form.TextResult->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(form.TextResult->toPlainText(), QStringLiteral("shown"));
    }

    void blankCommentsHideTheCommentsPane()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        form.show();
        form.ConfigTree().Comments = " \r\n\t ";
        form.UpdateAll();
        QVERIFY(form.PanelComments->isHidden());
        form.ConfigTree().Comments = "Tick what applies.";
        form.UpdateAll();
        QVERIFY(!form.PanelComments->isHidden());
        QCOMPARE(form.MemoComments->toPlainText(), QStringLiteral("Tick what applies."));
    }

    void ordinaryClosePreparesOnceAndRemovesTheUnusedOutputFile()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        form.show();
        fixture.Write("letter.txt", "old");
        form.OutputTarget = "letter.txt";
        QVERIFY(!form.close()); // refused: the exit is prepared first
        QVERIFY(form.MayClose);
        QVERIFY(form.ExitTimer->isActive());
        QCOMPARE(form.OutputTarget, std::string());
        QVERIFY(!fixture.Exists("letter.txt"));
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 2000);
        // A second request passes without another preparation.
        form.show();
        form.OutputTarget = "letter.txt";
        fixture.Write("letter.txt", "kept");
        QVERIFY(form.close());
        QVERIFY(fixture.Exists("letter.txt"));
    }

    void ordinaryCloseWithStandardOutputRemovesNothing()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        form.show();
        fixture.Write("stdout", "x");
        form.Dispatch(WM_CLOSE, 0, 0);
        QVERIFY(form.MayClose);
        QVERIFY(fixture.Exists("stdout"));
    }

    void forcedCloseClosesAtOnceAndTouchesNothing_data()
    {
        QTest::addColumn<unsigned>("message");
        QTest::addColumn<qintptr>("lParam");
        QTest::addColumn<bool>("closes");
        QTest::newRow("WM_CLOSE 98/99") << WM_CLOSE << qintptr(99) << true;
        QTest::newRow("WM_USER 98/99") << WM_USER << qintptr(99) << true;
        QTest::newRow("WM_CLOSE 98/97") << WM_CLOSE << qintptr(97) << false;
        QTest::newRow("WM_CLOSE 98/98") << WM_CLOSE << qintptr(98) << false;
        QTest::newRow("WM_USER 98/97") << WM_USER << qintptr(97) << false;
    }
    void forcedCloseClosesAtOnceAndTouchesNothing()
    {
        QFETCH(unsigned, message);
        QFETCH(qintptr, lParam);
        QFETCH(bool, closes);
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        form.show();
        fixture.Write("letter.txt", "kept");
        form.OutputTarget = "letter.txt";
        form.Dispatch(message, kForcedCloseWParam, lParam);
        QCOMPARE(form.isVisible(), !closes);
        QCOMPARE(form.MayClose, closes);
        QVERIFY(!form.ExitTimer->isActive());
        QCOMPARE(form.OutputTarget, std::string("letter.txt"));
        QVERIFY(fixture.Exists("letter.txt"));
    }

    void otherUserMessagesAreIgnored()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        form.show();
        form.Dispatch(WM_USER, 1, 99);
        QVERIFY(form.isVisible());
        QVERIFY(!form.MayClose);
    }

    // The query may still be cancelled and changes nothing; the end itself closes the window at
    // once, with no question (the tree is changed) and no output file removed.
    void sessionEndClosesWithoutPreparation()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        form.show();
        fixture.Write("letter.txt", "kept");
        form.OutputTarget = "letter.txt";
        form.TreeModified = true;
        QCOMPARE(form.Dispatch(WM_QUERYENDSESSION, 0, 0), qintptr(1));
        QVERIFY(!form.MayClose && !form.SessionEnding);
        QVERIFY(form.isVisible());
        form.Dispatch(WM_ENDSESSION, 1, 0);
        QVERIFY(form.MayClose && form.SessionEnding);
        QVERIFY(!form.isVisible());
        QVERIFY(!form.ExitTimer->isActive());
        QVERIFY(fixture.Exists("letter.txt"));
    }

    void shippedSampleComposesALetter()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        const QString samples = QStringLiteral(QUILLMIX_SOURCE_DIR "/resources/userdata/");
        form.ConfigTree().LoadFromFile((samples + "trees/Business Letter.dat").toStdString());
        QFile vars(samples + "vars/Business Letter.dat");
        QVERIFY(vars.open(QIODevice::ReadOnly));
        std::vector<std::string> rows;
        for (const QByteArray& line : vars.readAll().split('\n'))
            if (!line.isEmpty())
                rows.push_back(line.chopped(1).toStdString()); // each line ends in CR LF
        form.VariableRows().SetRows(rows);
        form.show();
        const QString letter = Result(form);
        QVERIFY2(letter.contains("Harbour Lights Trading Ltd.\n"), qPrintable(letter));
        QVERIFY(letter.contains("Dear Ms. Jane Porter,\n\n"));
        QVERIFY(letter.contains("order HL-20417."));
        QVERIFY(letter.contains("Yours sincerely,"));
        QVERIFY(!letter.contains("Best regards"));
        QVERIFY(!letter.contains('%'));
        QVERIFY(!form.PanelComments->isHidden());

        // The first start's layout, at the window's first size, shows every row of the sample's
        // variable grid whole, below the comments: its seven variables and the date fields its
        // tree uses.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(874, 647));
        QTableView* grid = form.ValueListEditor;
        const int last = grid->model()->rowCount() - 1;
        QCOMPARE(last + 1, 9);
        QCOMPARE(grid->rowViewportPosition(0), 0);
        QVERIFY2(grid->rowViewportPosition(last) + grid->rowHeight(last) <= grid->viewport()->height(),
                 qPrintable(QStringLiteral("rows end at %1, the grid shows %2 pixels")
                                .arg(grid->rowViewportPosition(last) + grid->rowHeight(last))
                                .arg(grid->viewport()->height())));
        QVERIFY(grid->rowHeight(0) >= grid->fontMetrics().height());
        QCOMPARE(form.acSplitterPanelTopRight->SplitterPos(), 78);
    }

    void trayRestoreBringsBackTheListSelections()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        // Real files: every showing refills the lists from the folders.
        for (const char* name : {"userdata/trees/a.dat", "userdata/trees/b.dat", "userdata/trees/c.dat",
                                 "userdata/vars/x.dat", "userdata/vars/y.dat"})
            fixture.Write(name, "");
        form.show();
        form.MainConfigComboBox->setCurrentIndex(2);
        form.VarSettingsComboBox->setCurrentIndex(1);
        form.FormattingComboBox->setCurrentIndex(3);
        form.acTrayIconMinimize();
        QVERIFY(form.IsMinimizedToTray());
        // The start-up sequence runs again on the way back and leaves the lists alone.
        form.MainConfigComboBox->setCurrentIndex(0);
        form.VarSettingsComboBox->setCurrentIndex(0);
        form.FormattingComboBox->setCurrentIndex(0);
        form.InitializeOnShow();
        QCOMPARE(form.TextResult->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        form.acTrayIconRestore();
        QVERIFY(!form.IsMinimizedToTray());
        QCOMPARE(form.MainConfigComboBox->currentIndex(), 2);
        QCOMPARE(form.VarSettingsComboBox->currentIndex(), 1);
        QCOMPARE(form.FormattingComboBox->currentIndex(), 3);
        QCOMPARE(form.TextResult->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    void commentsSplitterKeepsTheLowerPanesHeight()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        form.ConfigTree().Comments = "Read me.";
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TSplitterPanel& panel = *form.acSplitterPanelTopRight;
        const int lower = form.CommentsSplitterDistance;
        QVERIFY(lower > 0);
        form.acSplitterRight->SetSplitterPos(form.acSplitterRight->SplitterPos() + 60);
        QTRY_COMPARE(panel.Extent() - panel.SplitterPos(), lower);
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
