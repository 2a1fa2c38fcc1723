// Live spelling in the designer's text editor: marks, suggestions, auto-correction. Skipped where
// no Hunspell dictionary is installed; without one the editor simply marks nothing.

#include "configtree/widgets/spell_check_edit.h"
#include "configtree/widgets/spell_checker.h"
#include "configtree/widgets/spell_highlighter.h"

#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

class DesignerSpellingTest : public QObject {
    Q_OBJECT
private:
    // The ranges of the first block drawn with the misspelt format.
    static QList<QPair<int, int>> Marks(const TSpellCheckEdit& edit)
    {
        QList<QPair<int, int>> marks;
        const QTextBlock block = edit.document()->firstBlock();
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline &&
                range.format.underlineColor() == QColor(Qt::red))
                marks << qMakePair(range.start, range.length);
        return marks;
    }

private slots:
    void noDictionaryMeansNoMarks()
    {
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
        QCOMPARE(Marks(edit), (QList<QPair<int, int>>{{0, 4}}));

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
        checker.IgnoreWord(QStringLiteral("Quillmixx"));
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
        QCOMPARE(edit.toPlainText(), QStringLiteral("the letter, yuor"));
        QTest::keyClick(&edit, Qt::Key_Period);
        QCOMPARE(edit.toPlainText(), QStringLiteral("the letter, your."));
        TSpellOptions off = checker.Options();
        off.LiveCorrect = false;
        checker.SetOptions(off);
        QTest::keyClicks(&edit, QStringLiteral(" teh "));
        QCOMPARE(edit.toPlainText(), QStringLiteral("the letter, your. teh "));
    }
};

QTEST_MAIN(DesignerSpellingTest)
#include "designer_spelling_test.moc"
