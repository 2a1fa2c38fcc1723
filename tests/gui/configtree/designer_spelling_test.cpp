// Live spelling in the designer's text editor: marks, suggestions, auto-correction. Skipped where
// no Hunspell dictionary is installed; without one the editor simply marks nothing.

#include "designer_fixture.h"

#include "configtree/widgets/spell_check_edit.h"
#include "configtree/widgets/spell_checker.h"
#include "configtree/widgets/spell_highlighter.h"
#include "configtree/widgets/spelling_dialog.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

// Checks the live spelling support of TSpellCheckEdit: red wavy marks on unknown words,
// suggestions and spelling entries in its context menu, the spelling dialog, and auto-correction
// while typing. The private helpers read the marks from the first block's layout formats, find a
// word's point on screen, and drive the context menu with a real event while a timer clicks in the
// popup. ShownEdit builds an editor on TSpellChecker::Shared(). Tests that use the shared checker
// skip when it has no dictionary. The two tests that build their own checker on a path that does
// not exist run everywhere.
class DesignerSpellingTest : public QObject {
    Q_OBJECT
private:
    // The ranges of the first block drawn with the misspelt format.
    static QList<QPair<int, int>> Marks(const TSpellCheckEdit& edit)
    {
        QList<QPair<int, int>> marks;
        const QTextBlock block = edit.document()->firstBlock();
        // Only the first block's layout is read, so marks in later paragraphs are not counted; a
        // range counts only if it has both the wave underline and the red colour.
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline &&
                range.format.underlineColor() == QColor(Qt::red))
                marks << qMakePair(range.start, range.length);
        return marks;
    }

    // The middle of the n-th occurrence of `word`, in viewport coordinates.
    static QPoint PointOn(const TSpellCheckEdit& edit, const QString& word, int occurrence = 0)
    {
        // Starting at -1 makes the first search begin at 0, and each later round searches from one
        // past the last hit; for "Zorblat and Zorblat" with occurrence 1 the hits are 0, then 12.
        int at = -1;
        for (int i = 0; i <= occurrence; ++i)
            at = static_cast<int>(edit.toPlainText().indexOf(word, at + 1));
        QTextCursor cursor(edit.document());
        // The cursor goes to the middle of the word, so the point is inside it: 12 + 7/2 = 15 for
        // the second Zorblat.
        cursor.setPosition(at + static_cast<int>(word.size()) / 2);
        return edit.cursorRect(cursor).center();
    }

    // Opens the editor's context menu at `point` as a right click does and clicks `entry` in it.
    static void ChooseFromContextMenu(TSpellCheckEdit& edit, QPoint point, const QString& entry)
    {
        bool chosen = false;
        // The timer is armed before the event is sent, since the check of `chosen` right after
        // sendEvent expects the lambda to have run while the menu was open.
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                if (action->text() == entry) {
                    chosen = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            // With no matching entry the menu is closed so the send returns, and the QVERIFY2
            // below then fails with the entry's name.
            menu->close();
        });
        // The event carries both the viewport position and the global position, as a real right
        // click does.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, edit.viewport()->mapToGlobal(point));
        QApplication::sendEvent(edit.viewport(), &event);
        QVERIFY2(chosen, qPrintable(entry));
    }

    // An editor on the shared checker holding `text`, shown and ready for input.
    static std::unique_ptr<TSpellCheckEdit> ShownEdit(const QString& text)
    {
        auto edit = std::make_unique<TSpellCheckEdit>(TSpellChecker::Shared());
        edit->resize(400, 120);
        edit->show();
        // Returns nullptr if the window is never exposed, so each caller must QVERIFY the result
        // before using it.
        if (!QTest::qWaitForWindowExposed(edit.get()))
            return nullptr;
        edit->setPlainText(text);
        return edit;
    }

private slots:
    void noDictionaryMeansNoMarks()
    {
        // A dictionary path that does not exist gives a checker with no dictionary; it must mark
        // nothing and suggest nothing.
        TSpellChecker checker(QStringLiteral("/nonexistent/en_US"));
        QVERIFY(!checker.HasDictionary());
        TSpellCheckEdit edit(checker);
        edit.setPlainText(QStringLiteral("Thsi is wrnog"));
        QVERIFY(Marks(edit).isEmpty());
        QVERIFY(checker.Suggestions(QStringLiteral("Thsi")).isEmpty());
    }

    void unknownWordsAreUnderlinedAndOfferSuggestions()
    {
        TSpellChecker& checker = TSpellChecker::Shared();
        if (!checker.HasDictionary())
            QSKIP("no en_US Hunspell dictionary installed");
        TSpellCheckEdit edit(checker);
        edit.resize(300, 120);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setPlainText(QStringLiteral("Thsi letter is fine"));
        // Only "Thsi" is marked, starting at 0 with length 4; the other three words are known.
        QCOMPARE(Marks(edit), (QList<QPair<int, int>>{{0, 4}}));

        // The cursor rect at the start of block 0, moved 4 pixels right, lands inside the first
        // word.
        const QPoint onWord = edit.cursorRect(QTextCursor(edit.document()->findBlockByNumber(0))).center() + QPoint(4, 0);
        std::unique_ptr<QMenu> menu(edit.CreateContextMenu(onWord));
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << action->text();
        QVERIFY2(entries.contains(QStringLiteral("This")), qPrintable(entries.join(QLatin1Char('|'))));
        QVERIFY(entries.contains(QStringLiteral("Ignore All")));
        QVERIFY(entries.contains(QStringLiteral("Add")));
        // Picking a suggestion replaces the word, and the mark goes.
        menu->actions().at(entries.indexOf(QStringLiteral("This")))->trigger();
        QCOMPARE(edit.toPlainText(), QStringLiteral("This letter is fine"));
        QVERIFY(Marks(edit).isEmpty());

        // Ignore All clears the mark of every occurrence.
        edit.setPlainText(QStringLiteral("Quillmixx and Quillmixx"));
        QCOMPARE(Marks(edit).size(), 2);
        // The text is not edited here, so the test expects ignoring the word in the checker to be
        // enough for the editor to drop both marks.
        checker.IgnoreWord(QStringLiteral("Quillmixx"));
        QVERIFY(Marks(edit).isEmpty());
    }

    // The entries for a marked word, after its suggestions.
    void contextMenuOfAMarkedWordOffersTheSpellingEntries()
    {
        if (!TSpellChecker::Shared().HasDictionary())
            QSKIP("no en_US Hunspell dictionary installed");
        const std::unique_ptr<TSpellCheckEdit> owned = ShownEdit(QStringLiteral("Thsi letter"));
        QVERIFY(owned);
        TSpellCheckEdit& edit = *owned;
        std::unique_ptr<QMenu> menu(edit.CreateContextMenu(PointOn(edit, QStringLiteral("Thsi"))));
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << action->text();
        const qsizetype first = entries.indexOf(QStringLiteral("Spelling..."));
        // An index above 0 means at least one suggestion comes before the spelling entries, which
        // then follow in this fixed order of six.
        QVERIFY2(first > 0, qPrintable(entries.join(QLatin1Char('|'))));
        QCOMPARE(entries.mid(first, 6), (QStringList{"Spelling...", "AutoCorrect", "Change All", "Add", "Ignore All", "Ignore"}));
    }

    // Ignore leaves that one occurrence unmarked, also when the text before it changes; the same
    // word elsewhere stays marked.
    void ignoreUnmarksThisOccurrenceOnly()
    {
        if (!TSpellChecker::Shared().HasDictionary())
            QSKIP("no en_US Hunspell dictionary installed");
        const std::unique_ptr<TSpellCheckEdit> owned = ShownEdit(QStringLiteral("Zorblat and Zorblat"));
        QVERIFY(owned);
        TSpellCheckEdit& edit = *owned;
        // Occurrence 1 is the second Zorblat, at 12; after Ignore only the first one, at 0, keeps
        // its mark.
        ChooseFromContextMenu(edit, PointOn(edit, QStringLiteral("Zorblat"), 1), QStringLiteral("Ignore"));
        QCOMPARE(Marks(edit), (QList<QPair<int, int>>{{0, 7}}));
        QTextCursor start(edit.document());
        start.insertText(QStringLiteral("Dear "));
        // Inserting the 5 characters of "Dear " moves the remaining mark from 0 to 5, while the
        // ignored occurrence, now at 17, stays unmarked.
        QCOMPARE(Marks(edit), (QList<QPair<int, int>>{{5, 7}}));
        // Ignore affects only this occurrence and does not make the word known to the checker.
        QVERIFY(!TSpellChecker::Shared().IsKnown(QStringLiteral("Zorblat")));
    }

    // The spelling dialog starts at the word of the menu, runs to the end and then from the start
    // back to it: Change All there, Ignore for the first word, then it reports the end.
    void spellingDialogGoesThroughTheUnknownWords()
    {
        if (!TSpellChecker::Shared().HasDictionary())
            QSKIP("no en_US Hunspell dictionary installed");
        const std::unique_ptr<TSpellCheckEdit> owned = ShownEdit(QStringLiteral("Thsi is wrnog, so wrnog."));
        QVERIFY(owned);
        TSpellCheckEdit& edit = *owned;
        QStringList shown;
        // Armed before the dialog opens, so it answers the completion box that follows the dialog.
        MessageAnswer complete(QMessageBox::Ok);
        ModalAnswer<TSpellingDialog> answer([&](TSpellingDialog& dialog) {
            shown << dialog.NotInDictionary->text();
            dialog.ChangeTo->setText(QStringLiteral("wrong"));
            // Change All replaces both "wrnog" occurrences; the dialog then wraps to the start and
            // shows "Thsi".
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ChangeAll")), Qt::LeftButton);
            shown << dialog.NotInDictionary->text();
            // The editor selects the word the dialog is showing.
            QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("Thsi"));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Ignore")), Qt::LeftButton);
        });
        ChooseFromContextMenu(edit, PointOn(edit, QStringLiteral("wrnog")), QStringLiteral("Spelling..."));
        QCOMPARE(answer.seen, 1);
        QCOMPARE(shown, (QStringList{"wrnog", "Thsi"}));
        QCOMPARE(complete.text, QStringLiteral("The spelling check is complete."));
        QCOMPARE(edit.toPlainText(), QStringLiteral("Thsi is wrong, so wrong."));
        // "Thsi" stays in the text but loses its mark, because the dialog ignored it.
        QVERIFY(Marks(edit).isEmpty());
    }

    void autoCorrectReplacesAWordWhenItEnds()
    {
        TSpellChecker checker(QStringLiteral("/nonexistent/en_US")); // the list works without a dictionary
        checker.AddAutoCorrection(QStringLiteral("yuor"), QStringLiteral("your"));
        TSpellCheckEdit edit(checker);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, QStringLiteral("teh letter, yuor"));
        // "teh" is already corrected when the space ends it, although only "yuor" was added here;
        // "yuor" is kept until a following character ends it.
        QCOMPARE(edit.toPlainText(), QStringLiteral("the letter, yuor"));
        QTest::keyClick(&edit, Qt::Key_Period);
        QCOMPARE(edit.toPlainText(), QStringLiteral("the letter, your."));
        // With LiveCorrect off the same " teh " is left as typed.
        TSpellOptions off = checker.Options();
        off.LiveCorrect = false;
        checker.SetOptions(off);
        QTest::keyClicks(&edit, QStringLiteral(" teh "));
        QCOMPARE(edit.toPlainText(), QStringLiteral("the letter, your. teh "));
    }
};

// Creates the application that the widgets need and runs each private slot as a test.
QTEST_MAIN(DesignerSpellingTest)
#include "designer_spelling_test.moc"
