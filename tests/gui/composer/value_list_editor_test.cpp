// The variable grid: editing keys and values, adding and deleting rows, and refusing a key that
// another row already has.

#include "letter_engine/variable_rows.h"
#include "composer/widgets/value_list_editor.h"
#include "gui/real_mouse.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

class ValueListEditorTest : public QObject {
    Q_OBJECT

private:
    struct Grid {
        Grid()
            : editor(rows, QStringLiteral("ValueListEditor"))
        {
            rows.SetRows({"Name=%Name%", "City=Oslo"});
            editor.Model()->RowsChanged();
            rows.OnChange = [this] {
                ++changes;
                editor.Model()->RowsChanged();
            };
        }
        QModelIndex At(int row, int column) const { return editor.model()->index(row, column); }
        TVariableRows rows;
        TValueListEditor editor;
        int changes = 0;
    };

private slots:
    void showsKeysAndValuesAndEditsThem()
    {
        Grid grid;
        QAbstractItemModel& model = *grid.editor.model();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(grid.At(0, 0)).toString(), QStringLiteral("Name"));
        QCOMPARE(model.data(grid.At(1, 1)).toString(), QStringLiteral("Oslo"));
        QVERIFY(model.setData(grid.At(0, 1), QStringLiteral("J\u00f8rgen")));
        QVERIFY(model.setData(grid.At(1, 0), QStringLiteral("Town")));
        QCOMPARE(grid.rows.Rows().ToStrings(), (std::vector<std::string>{"Name=J\xf8rgen", "Town=Oslo"}));
        QCOMPARE(grid.changes, 2);
    }

    void refusesADuplicateKeyIgnoringCase()
    {
        Grid grid;
        QSignalSpy refused(grid.editor.Model(), &TVariableRowsModel::DuplicateKeyRefused);
        QVERIFY(!grid.editor.model()->setData(grid.At(1, 0), QStringLiteral("NAME")));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(grid.rows.Rows().ToStrings(), (std::vector<std::string>{"Name=%Name%", "City=Oslo"}));
        QVERIFY(grid.editor.model()->setData(grid.At(0, 0), QStringLiteral("name"))); // its own key
        QCOMPARE(grid.rows.Strings(0), std::string("name=%Name%"));
        auto* box = grid.editor.findChild<QMessageBox*>();
        QVERIFY(box && box->text().contains("NAME"));
        box->close();
    }

    void insertAddsARowThatCountsOnceTyped()
    {
        Grid grid;
        grid.editor.setCurrentIndex(grid.At(1, 0));
        QTest::keyClick(&grid.editor, Qt::Key_Down); // on the last row: a new row
        QCOMPARE(grid.editor.model()->rowCount(), 3);
        QCOMPARE(grid.rows.Count(), 2); // not a variable until something is typed
        QVERIFY(grid.editor.model()->setData(grid.At(2, 0), QStringLiteral("Zip")));
        QCOMPARE(grid.rows.Rows().ToStrings(), (std::vector<std::string>{"Name=%Name%", "City=Oslo", "Zip="}));
        QCOMPARE(grid.editor.model()->rowCount(), 3);
    }

    // Opening a cell's editor and committing it unchanged gives every byte back.
    void committingAnUnchangedCellKeepsEveryByte()
    {
        std::string value;
        for (int b = 1; b <= 0xFF; ++b) {
            if (b != '\r' && b != '\n')
                value += static_cast<char>(b);
        }
        const std::vector<std::string> rows{"Bytes=" + value, "Key\x01\x7F\x80\x81\xA0\xFF=k"};
        for (const auto& [row, column] : {std::pair{0, 1}, std::pair{1, 0}}) {
            Grid grid;
            grid.rows.SetRows(rows);
            grid.editor.show();
            const QModelIndex cell = grid.At(row, column);
            grid.editor.setCurrentIndex(cell);
            grid.editor.edit(cell);
            QPointer<QLineEdit> lineEdit = grid.editor.findChild<QLineEdit*>();
            QVERIFY(lineEdit && lineEdit->isVisible());
            QCOMPARE(lineEdit->text(), grid.editor.model()->data(cell).toString());
            QTest::keyClick(lineEdit, Qt::Key_Return);
            QTRY_VERIFY(!lineEdit); // committed and closed
            QCOMPARE(grid.rows.Rows().ToStrings(), rows);
        }
    }

    void ctrlDeleteRemovesTheCurrentRow()
    {
        Grid grid;
        grid.editor.setCurrentIndex(grid.At(0, 1));
        QTest::keyClick(&grid.editor, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid.rows.Rows().ToStrings(), std::vector<std::string>{"City=Oslo"});
        QCOMPARE(grid.editor.model()->rowCount(), 1);
    }

    // Editing as the user does it: a double click on the cell, typing, then the key that ends the
    // edit. The grid's own change must leave the open editor to the view that closes it, so the
    // view never meets an editor it no longer knows.
    void typingIntoACellAndEndingTheEdit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("endKey");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("value, Enter") << 1 << 1 << int(Qt::Key_Return) << QStringList{"Name=%Name%", "City=Oslo Nord"};
        QTest::newRow("key, Enter") << 0 << 0 << int(Qt::Key_Enter) << QStringList{"Name2=%Name%", "City=Oslo"};
        QTest::newRow("value, Tab") << 0 << 1 << int(Qt::Key_Tab) << QStringList{"Name=%Name%2", "City=Oslo"};
        QTest::newRow("new row, Enter") << 2 << 0 << int(Qt::Key_Return) << QStringList{"Name=%Name%", "City=Oslo", "Zip="};
    }

    void typingIntoACellAndEndingTheEdit()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, endKey);
        QFETCH(QStringList, rows);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        Grid grid;
        grid.editor.resize(420, 200);
        grid.editor.show();
        grid.editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid.editor));
        if (row == grid.rows.Count()) {
            grid.editor.setCurrentIndex(grid.At(row - 1, 0));
            QTest::keyClick(&grid.editor, Qt::Key_Down);
        }
        const QRect cell = grid.editor.visualRect(grid.At(row, column));
        DoubleClickFromTo(grid.editor.viewport(), cell.center(), cell.center());
        auto* editor = qobject_cast<QLineEdit*>(grid.editor.indexWidget(grid.At(row, column)));
        QVERIFY(editor);
        editor->end(false);
        QTest::keyClicks(editor, row == 1 ? QStringLiteral(" Nord") : row == 2 ? QStringLiteral("Zip") : QStringLiteral("2"));
        QTest::keyClick(editor, static_cast<Qt::Key>(endKey));
        QCoreApplication::processEvents();
        std::vector<std::string> expected;
        for (const QString& text : rows)
            expected.push_back(text.toStdString());
        QCOMPARE(grid.rows.Rows().ToStrings(), expected);
        QCOMPARE(grid.editor.model()->data(grid.At(row, column)).toString(),
                 QString::fromStdString(expected[row]).section('=', column, column));
        // The edited cell's editor is gone, and Tab did not go on to edit the next cell: it leaves
        // the grid.
        QVERIFY(!grid.editor.indexWidget(grid.At(row, column)));
        QVERIFY(!grid.editor.indexWidget(grid.At(1, 0)));
    }

    // The lookups by name that the letter and the field scan use follow the grid's edits.
    void lookupsByNameFollowEveryEditOfTheGrid()
    {
        Grid grid;
        QAbstractItemModel& model = *grid.editor.model();
        QVERIFY(model.setData(grid.At(0, 0), QStringLiteral(" Person ")));
        QCOMPARE(grid.rows.IndexOfKey("Name"), -1);
        QCOMPARE(grid.rows.IndexOfKey("Person"), 0); // the key is found trimmed
        QCOMPARE(grid.rows.IndexOfName("person"), -1); // the grid's own lookup does not trim
        QCOMPARE(grid.rows.IndexOfName(" PERSON "), 0);

        grid.editor.setCurrentIndex(grid.At(1, 0));
        QTest::keyClick(&grid.editor, Qt::Key_Insert);
        QVERIFY(model.setData(grid.At(2, 0), QStringLiteral("Zip")));
        QCOMPARE(grid.rows.IndexOfKey("Zip"), 2);

        grid.editor.setCurrentIndex(grid.At(0, 1));
        QTest::keyClick(&grid.editor, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid.rows.IndexOfKey("Person"), -1);
        QCOMPARE(grid.rows.IndexOfKey("City"), 0);
        QCOMPARE(grid.rows.IndexOfKey("Zip"), 1);
        QCOMPARE(grid.rows.IndexOfName("ZIP"), 1);
    }
};

QTEST_MAIN(ValueListEditorTest)
#include "value_list_editor_test.moc"
