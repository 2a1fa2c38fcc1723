// The variable grid: editing keys and values, adding and deleting rows, and refusing a key that
// another row already has.

#include "composer/variable_rows.h"
#include "composer/widgets/value_list_editor.h"

#include <QMessageBox>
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
