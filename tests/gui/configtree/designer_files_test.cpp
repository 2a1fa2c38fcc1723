// Item files from the designer: Ctrl+S and Ctrl+O through the file dialogs, with real files, and
// the error box for a damaged file. Also renders the designer for a screenshot when
// QUILLMIX_SCREENSHOT_DIR names a folder.

#include "designer_fixture.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

class DesignerFilesTest : public QObject {
    Q_OBJECT
private slots:
    void saveAndLoadItemFilesEvenWithTheButtonsDisabled()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("letters.cti"));
        DesignerFixture f;
        f.tree.Comments = "caller's comments";
        QVERIFY(f.Open());
        QVERIFY(!f.designer->ToolButton11->isEnabled());
        {
            FileAnswer answer(folder.filePath(QStringLiteral("letters"))); // the default extension is added
            f.designer->MemoComments->setFocus(); // Ctrl+S works anywhere in the dialog
            QTest::keyClick(f.designer->MemoComments, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(answer.seen, 1);
        }
        QVERIFY(QFile::exists(path));

        DesignerFixture g;
        QVERIFY(g.Open());
        g.TV().Items().Clear();
        {
            FileAnswer answer(path);
            g.Key(Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(answer.seen, 1);
        }
        QCOMPARE(ChildCaptions(g.TV(), nullptr), ChildCaptions(f.TV(), nullptr));
        QCOMPARE(ChildCaptions(g.TV(), g.At({1})), ChildCaptions(f.tree, f.sample.body));
        QVERIFY(static_cast<TCPCCheckBoxNode*>(g.At({1, 1}))->Checked());
        // The file's comments go to the designer's own tree, not to the memo or the caller.
        QCOMPARE(g.TV().Comments, std::string());
        QCOMPARE(g.designer->MemoComments->toPlainText(), QString());
        QCOMPARE(g.tree.Comments, std::string());
    }

    void aDamagedItemFileShowsTheErrorAndKeepsTheDialogOpen()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("broken.cti"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x0E\x01\x0BTCPCNoSuchNode", 17);
        file.close();
        DesignerFixture f;
        QVERIFY(f.Open());
        f.TV().Options.Include(TCPCCTOption::ctoEnableSaveLoadInEdit);
        f.TV().SetSelected(nullptr);
        f.designer->TVChange(nullptr);
        QVERIFY(f.designer->ToolButton10->isEnabled());
        MessageAnswer error(QMessageBox::Ok);
        FileAnswer answer(path);
        f.designer->ToolButton10->click();
        QCOMPARE(answer.seen, 1);
        QTRY_COMPARE(error.seen, 1);
        QVERIFY(!error.text.isEmpty());
        QCOMPARE(error.icon, QMessageBox::Critical);
        QVERIFY(f.designer->isVisible());
    }

    void renderDesigner()
    {
        DesignerFixture f;
        f.tree.Comments = "Letters to customers.";
        f.sample.enclosed->ContentText = "Please find enclosed the documents you asked for.\r\nThsi line has a mistake.";
        QVERIFY(f.Open("Quillmix - Tree Configuration", "You can specify fields to be filled in by using %FIELDNAME%."));
        f.Select(f.At({1, 1}));
        QTest::qWait(50);
        const QImage image = f.designer->grab().toImage();
        QVERIFY(!image.isNull());
        const QString folder = qEnvironmentVariable("QUILLMIX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(image.save(folder + QStringLiteral("/designer.png")));
        }
    }
};

QTEST_MAIN(DesignerFilesTest)
#include "designer_files_test.moc"
