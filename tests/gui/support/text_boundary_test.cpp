// Program text (Windows-1252, CR LF) on its way into and out of plain-text widgets.

#include "support/widgets/text_boundary.h"

#include <QPlainTextEdit>
#include <QtTest>

class TextBoundaryTest : public QObject {
    Q_OBJECT

private slots:
    void viewText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("view");
        QTest::newRow("CR LF becomes LF") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n");
        QTest::newRow("lone CR and LF stay") << QByteArray("a\rb\nc") << QStringLiteral("a\rb\nc");
        QTest::newRow("CR before CR LF") << QByteArray("\r\r\n") << QStringLiteral("\r\n");
        QTest::newRow("CR at the end") << QByteArray("a\r") << QStringLiteral("a\r");
        QTest::newRow("code page") << QByteArray("\x80\x81\x9f\xa0\xe9\xff")
                                   << QString::fromUtf16(u"\u20ac\u0081\u0178\u00a0\u00e9\u00ff");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void viewText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, view);
        QCOMPARE(CrlfTextToView(std::string_view(text.constData(), text.size())), view);
    }

    // A text the user did not touch comes back as it was set, even where the view cannot hold it;
    // an edited one comes back with CR LF and its no-break spaces.
    void editorGivesBackWhatWasSetUntilEdited()
    {
        QPlainTextEdit editor;
        TEditorText text(editor);
        const std::string given = "one\rtwo\nthree\xa0\r\n";
        text.SetText(given);
        QCOMPARE(text.Text(), given);

        editor.moveCursor(QTextCursor::End);
        editor.insertPlainText(QStringLiteral("four\u00a0"));
        QCOMPARE(text.Text(), std::string("one\r\ntwo\r\nthree\xa0\r\nfour\xa0"));
    }
};

QTEST_MAIN(TextBoundaryTest)
#include "text_boundary_test.moc"
