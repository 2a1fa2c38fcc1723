// The main window's text views stay readable whatever palette the desktop hands the program: the
// item editor, the comments pane and the result view are drawn, and the text that shows is
// measured against the background it shows on. With QUILLMIX_SCREENSHOT_DIR naming a folder,
// renderSampleLetter saves the window on the shipped sample under a light and a dark palette.

#include "configtree/widgets/cpc_config_tree_view.h"
#include "gui/composer/main_form_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPlainTextEdit>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double s = value / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The view as drawn: its background is the colour most of its pixels have, its text the pixels
// that stand out most from it (the cores of the glyphs).
double DrawnTextContrast(QPlainTextEdit& view)
{
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (image.width() < 50 || image.height() < 20)
        return 0.0; // nothing to read there
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, Contrast(it.key(), background));
    return best;
}

QPalette DarkPalette()
{
    QPalette dark;
    const QColor window(42, 46, 50), base(27, 30, 32), text(239, 240, 241);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

} // namespace

class TextColoursTest : public QObject {
    Q_OBJECT

private slots:
    void textViewsAreReadable_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light palette") << QPalette(Qt::black, QColor(240, 240, 240), Qt::white, Qt::darkGray,
                                                   Qt::gray, Qt::black, Qt::white);
        QTest::newRow("dark palette") << DarkPalette();
    }

    void textViewsAreReadable()
    {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        {
            MainFormFixture fixture;
            TMainForm& form = *fixture.form;
            Start(form);
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            Part<QWidget>(form, "PanelComments")->show();
            QCoreApplication::processEvents(); // lay out the comments pane
            const QString text = QStringLiteral("Dear Ms. Porter, thank you for your letter.");
            for (QPlainTextEdit* view : {Part<QPlainTextEdit>(form, "ItemRichEdit"), Part<QPlainTextEdit>(form, "MemoComments"), Part<QPlainTextEdit>(form, "TextResult")}) {
                view->setPlainText(text);
                const double contrast = DrawnTextContrast(*view);
                // 4.5 is the guidelines' least contrast for body text.
                QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: contrast %2")
                                                         .arg(view->objectName())
                                                         .arg(contrast, 0, 'f', 2)));
            }
        }
        QApplication::setPalette(before);
    }

    void renderSampleLetter_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("name");
        QTest::newRow("light palette") << false << QStringLiteral("main-window-light-palette.png");
        QTest::newRow("dark palette") << true << QStringLiteral("main-window-dark-palette.png");
    }

    // The sample letter as a first start shows it, with an item chosen in the tree so that the item
    // editor holds its text.
    void renderSampleLetter()
    {
        QFETCH(bool, dark);
        QFETCH(QString, name);
        const QString folder = qEnvironmentVariable("QUILLMIX_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("no QUILLMIX_SCREENSHOT_DIR to save the picture in");
        const QPalette before = QApplication::palette();
        if (dark)
            QApplication::setPalette(DarkPalette());
        {
            MainFormFixture fixture;
            TMainForm& form = *fixture.form;
            for (const char* file : {"trees/Business Letter.dat", "vars/Business Letter.dat"}) {
                QFile sample(QStringLiteral(QUILLMIX_SOURCE_DIR "/resources/userdata/") + file);
                QVERIFY(sample.open(QIODevice::ReadOnly));
                fixture.Write(QStringLiteral("userdata/") + file, sample.readAll());
            }
            form.Session().SetUserProperty("LastNameTree", "Business Letter");
            form.Session().SetUserProperty("LastNameVars", "Business Letter");
            Start(form);
            QCOMPARE(form.Session().TreeFile(), form.Session().Folders().TreesFolder + "Business Letter.dat");
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto* tree = Part<TCPCConfigTreeView>(form, "CPCConfigTreeView");
            QAbstractItemModel& nodes = *tree->model();
            const QModelIndexList thanks = nodes.match(nodes.index(0, 0), Qt::DisplayRole,
                                                       QStringLiteral("Thanks for the letter"), 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(thanks.size(), 1);
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            tree->setFocus(); // the tree shows its choice while it has the focus
            tree->setCurrentIndex(thanks.first());
            const QPlainTextEdit* editor = Part<QPlainTextEdit>(form, "ItemRichEdit");
            QTRY_VERIFY(editor->toPlainText().startsWith(QStringLiteral("Thank you for your letter")));
            QTest::qWait(200); // the panes' last layout
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(form.grab().save(folder + "/" + name));
        }
        QApplication::setPalette(before);
    }
};

QTEST_MAIN(TextColoursTest)
#include "text_colours_test.moc"
