// The variable grid: editing keys and values, adding and deleting rows, and refusing a key that
// another row already has.

#include "composer/variable_rows.h"
#include "composer/widgets/value_list_editor.h"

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
        QCOMPARE(grid.rows.Rows(), (std::vector<std::string>{"Name=J\xf8rgen", "Town=Oslo"}));
        QCOMPARE(grid.changes, 2);
    }

    void refusesADuplicateKeyIgnoringCase()
    {
        Grid grid;
        QSignalSpy refused(grid.editor.Model(), &TVariableRowsModel::DuplicateKeyRefused);
        QVERIFY(!grid.editor.model()->setData(grid.At(1, 0), QStringLiteral("NAME")));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(grid.rows.Rows(), (std::vector<std::string>{"Name=%Name%", "City=Oslo"}));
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
        QCOMPARE(grid.rows.Rows(), (std::vector<std::string>{"Name=%Name%", "City=Oslo", "Zip="}));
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
            QCOMPARE(grid.rows.Rows(), rows);
        }
    }

    void ctrlDeleteRemovesTheCurrentRow()
    {
        Grid grid;
        grid.editor.setCurrentIndex(grid.At(0, 1));
        QTest::keyClick(&grid.editor, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid.rows.Rows(), std::vector<std::string>{"City=Oslo"});
        QCOMPARE(grid.editor.model()->rowCount(), 1);
    }
};

QTEST_MAIN(ValueListEditorTest)
#include "value_list_editor_test.moc"
