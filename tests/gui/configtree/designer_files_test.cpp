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

    // A file that holds no whole tree is refused with its name and the reason; the designer's tree
    // stays as it was, and so does the dialog.
    void anItemFileThatCannotBeReadChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("unknown class") << QByteArray("\x0E\x01\x0BTCPCNoSuchNode", 17);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << QByteArray("Dear Sir,\r\nthis is no tree.\r\n");
        TCPCConfigTreeView whole;
        BuildSampleTree(whole);
        const QString path = QDir::temp().filePath(QStringLiteral("quillmix-truncated-%1.cti").arg(QCoreApplication::applicationPid()));
        whole.SaveToFile(path.toStdString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.remove();
        QTest::newRow("truncated") << bytes.left(bytes.size() / 2);
    }
    void anItemFileThatCannotBeReadChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("broken.cti"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        DesignerFixture f;
        QVERIFY(f.Open());
        f.TV().Options.Include(TCPCCTOption::ctoEnableSaveLoadInEdit);
        f.designer->MemoComments->setPlainText(QStringLiteral("typed comments"));
        f.TV().SetSelected(nullptr);
        f.designer->TVChange(nullptr);
        const QStringList before = ChildCaptions(f.TV(), nullptr);
        const QStringList inside = ChildCaptions(f.TV(), f.At({1}));
        QVERIFY(f.designer->ToolButton10->isEnabled());
        MessageAnswer error(QMessageBox::Ok);
        FileAnswer answer(path);
        f.designer->ToolButton10->click();
        QCOMPARE(answer.seen, 1);
        QTRY_COMPARE(error.seen, 1);
        QVERIFY2(error.text.startsWith(QStringLiteral("Cannot read file \"") + path + QStringLiteral("\". ")) &&
                     error.text.size() > path.size() + 21,
                 qPrintable(error.text));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QVERIFY(f.designer->isVisible());
        QCOMPARE(ChildCaptions(f.TV(), nullptr), before);
        QCOMPARE(ChildCaptions(f.TV(), f.At({1})), inside);
        QCOMPARE(f.designer->MemoComments->toPlainText(), QStringLiteral("typed comments"));
    }

    // With the caller's file rules the save dialog asks nothing itself: the rules decide, and a
    // file they do not let be written keeps its bytes.
    void savingItemsFollowsTheCallersRules()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("theirs.cti"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("theirs");
        file.close();
        for (const bool allowed : {false, true}) {
            DesignerFixture f;
            QVERIFY(f.Open());
            std::string asked;
            f.designer->MayWriteItems = [&](QWidget* parent, const std::string& chosen) {
                asked = chosen;
                return parent == f.designer.get() && allowed;
            };
            {
                FileAnswer answer(path);
                f.Key(Qt::Key_S, Qt::ControlModifier);
                QCOMPARE(answer.seen, 1);
            }
            QCOMPARE(QString::fromStdString(asked), path);
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll() == "theirs", !allowed);
        }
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
