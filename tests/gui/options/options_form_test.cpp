// The options dialog as the user drives it: its controls and captions, the wrap position field,
// closing with OK or the close box, font and colour shown at once, the date-field help and the
// user-data folder chosen with the folder browser.

#include "options/color_palette.h"
#include "options/widgets/col_btn.h"
#include "options/widgets/color_pick_combo.h"
#include "options/widgets/color_picker_form.h"
#include "options/widgets/font_dialog.h"
#include "options/widgets/my_browse_for_folder.h"
#include "options/widgets/number_edit.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/modal_dialog.h"
#include "gui/file_dialog_answer.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class OptionsFormTest : public QObject {
    Q_OBJECT

private:
    // The dialog shown (not modally) over its main window, as far as a test needs it on screen.
    struct Shown {
        Shown()
        {
            options.show();
            QVERIFY(QTest::qWaitForWindowExposed(&options));
        }
        MainFormFixture fixture;
        TOptionsForm& options = *fixture.options;
        TMainForm& form = *fixture.form;
    };

    static QColor Background(QPlainTextEdit* view) { return view->palette().color(QPalette::Base); }

    // Every character one width wide, as the font is drawn (not as it was asked for).
    static bool IsFixedPitch(const QFont& font)
    {
        const QFontMetrics metrics(font);
        return QFontInfo(font).fixedPitch()
            && metrics.horizontalAdvance(QStringLiteral("iiiiiiiiii")) == metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM"));
    }

    // The user types `folder` into the folder browser's edit box and presses Enter.
    static ModalDialog<QFileDialog> ChooseInBrowser(const QString& folder, QString* openedAt = nullptr)
    {
        return ModalDialog<QFileDialog>([folder, openedAt](QFileDialog& dialog) {
            if (openedAt)
                *openedAt = dialog.directory().absolutePath();
            ChooseInFileDialog(dialog, folder, FileDialogConfirm::ReturnKey);
        });
    }

    static ModalDialog<QMessageBox> AnswerQuestion(QMessageBox::StandardButton answer, QString* text)
    {
        return ModalDialog<QMessageBox>([answer, text](QMessageBox& box) {
            *text = box.text();
            box.button(answer)->click();
        });
    }

private slots:
    void controlsAndCaptions()
    {
        Shown shown;
        TOptionsForm& options = shown.options;
        QCOMPARE(options.windowTitle(), QStringLiteral("Quillmix - Options"));
        QCOMPARE(options.CheckBoxCheckUpdatesAtStartup->text(), QStringLiteral("Check for updates at startup"));
        QCOMPARE(options.GroupBox1->title(), QStringLiteral(" Text Options "));
        QCOMPARE(options.IndentWrapCheckBox->text(), QStringLiteral("Indent After Wrap"));
        QCOMPARE(options.GroupBox2->title(), QStringLiteral(" Colors and Appearance "));
        QCOMPARE(options.SampleMemo->toPlainText(),
                 QStringLiteral("This is some sample text.\n\nUse the buttons on the right to \nadjust font and color."));
        QVERIFY(options.SampleMemo->isReadOnly());
        QCOMPARE(options.FontButton->text(), QStringLiteral("Change Font"));
        QCOMPARE(options.GroupBox3->title(), QStringLiteral("Custom Date+Time Field (%CUSTOMDATE%)"));
        QCOMPARE(options.ButtonCustomDateInfo->text(), QStringLiteral("Click for Explanation of Fields:"));
        QCOMPARE(options.GroupBox4->title(), QStringLiteral("Custom User Data Directory: "));
        QCOMPARE(options.Label3->text(), QStringLiteral("This directory must exist and must have subdirs 'trees' and 'vars'"));
        QVERIFY(options.OkButton->isDefault());
        QCOMPARE(options.FontDialog1->Font.Height, -11);
        QCOMPARE(options.ColorPickCombo->DropDnColor(), clBtnFace);
        QCOMPARE(options.ColorPickCombo->OtherBtnCaption(), QStringLiteral("&Other colors..."));
        QCOMPARE(options.MyBrowseForFolder->StatusText,
                 std::string("Select the parent folder for the trees\\ and vars\\ subdirectories"));
        QVERIFY(options.MyBrowseForFolder->NewDialogStyle);
        QVERIFY(options.MyBrowseForFolder->EditBox);

        // A fixed-size dialog with its parts from top to bottom, OK at the bottom right.
        QCOMPARE(options.minimumSize(), options.maximumSize());
        QVERIFY(options.width() >= 387 && options.height() >= 375);
        const QList<QWidget*> order{options.CheckBoxCheckUpdatesAtStartup, options.GroupBox1, options.GroupBox2,
                                    options.GroupBox3, options.GroupBox4, options.OkButton};
        for (qsizetype i = 1; i < order.size(); ++i)
            QVERIFY2(order[i - 1]->geometry().bottom() < order[i]->geometry().top(), qPrintable(order[i]->objectName()));
        QVERIFY(options.OkButton->geometry().right() > options.GroupBox4->geometry().center().x());
        QVERIFY(options.ButtonBrowseDir->geometry().left() > options.EditCustomUserDataDirectory->geometry().right());
    }

    void wrapPositionTakesUnsigned32BitNumbers()
    {
        Shown shown;
        TNumberEdit* edit = shown.options.WrapPosEdit;
        struct Case {
            const char* typed;
            const char* text;
            std::uint32_t value;
        } cases[] = {
            {"120", "120", 120},
            {"0", "0", 0},
            {"", "", 0},
            {"7a-b.9", "79", 79},
            {"4294967295", "4294967295", 4294967295u},
            {"4294967296", "429496729", 429496729}, // one more does not fit: the last digit is refused
            {"99999999999", "999999999", 999999999},
        };
        for (const Case& c : cases) {
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            QCOMPARE(edit->text(), QString::fromLatin1(c.text));
            QCOMPARE(edit->Value(), c.value);
        }
        edit->SetValue(78);
        QCOMPARE(edit->text(), QStringLiteral("78"));
    }

    void everyWayOfClosingKeepsTheChanges()
    {
        MainFormFixture fixture;
        TOptionsForm& options = *fixture.options;
        TOptions values;
        bool escapeClosed = true;
        ModalDialog<TOptionsForm> withOk([&](TOptionsForm& dialog) {
            dialog.WrapPosEdit->selectAll();
            QTest::keyClicks(dialog.WrapPosEdit, QStringLiteral("100"));
            QTest::keyClick(dialog.IndentWrapCheckBox, Qt::Key_Space);
            dialog.EditCustomDateField->setText(QStringLiteral("%Y"));
            QTest::keyClick(&dialog, Qt::Key_Escape); // there is no Cancel
            escapeClosed = !dialog.isVisible();
            QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
        QVERIFY(options.ShowModal(values));
        QVERIFY(withOk.Answered());
        QVERIFY(!escapeClosed);
        QCOMPARE(values.WrapPos, 100u);
        QVERIFY(values.IndentWrap);
        QCOMPARE(values.CustomDateFormat, std::string("%Y"));

        ModalDialog<TOptionsForm> withCloseBox([](TOptionsForm& dialog) {
            QTest::keyClicks(dialog.WrapPosEdit, QStringLiteral("0"));
            QTest::keyClick(dialog.CheckBoxCheckUpdatesAtStartup, Qt::Key_Space);
            dialog.close();
        });
        QVERIFY(!options.ShowModal(values));
        QVERIFY(withCloseBox.Answered());
        QCOMPARE(values.WrapPos, 1000u);
        QVERIFY(values.CheckUpdatesAtStartup);

        // Values changed while the dialog was closed (a settings file read again) are what it shows.
        values.WrapPos = 33;
        values.CheckUpdatesAtStartup = false;
        std::uint32_t shownWrap = 0;
        bool shownCheck = true;
        ModalDialog<TOptionsForm> withEnter([&](TOptionsForm& dialog) {
            shownWrap = dialog.WrapPosEdit->Value();
            shownCheck = dialog.CheckBoxCheckUpdatesAtStartup->isChecked();
            QTest::keyClicks(dialog.EditCustomDateField, QStringLiteral("%m"));
            QTest::keyClick(dialog.EditCustomDateField, Qt::Key_Return);
        });
        QVERIFY(options.ShowModal(values));
        QVERIFY(withEnter.Answered());
        QCOMPARE(shownWrap, 33u);
        QVERIFY(!shownCheck);
        QCOMPARE(values.CustomDateFormat, std::string("%Y%m"));
        QCOMPARE(values.WrapPos, 33u);
    }

    // The palette used from the dialog as the program shows it, modally, with input delivered to
    // the windows as the window system delivers it (through the toolkit's modality check): a swatch
    // picks and shows its colour at once, Esc and a click elsewhere close the palette without a
    // pick, and OK while the palette is open takes it away.
    void paletteAnswersInTheModalDialog()
    {
        MainFormFixture fixture;
        TOptionsForm& options = *fixture.options;
        TMainForm& form = *fixture.form;
        options.ApplyFontAndColor();
        QCOMPARE(Background(Part<QPlainTextEdit>(form, "TextResult")), QColor(255, 255, 225));
        TColorPickerForm& palette = TColorPickerForm::Shared();
        const auto click = [](QWidget* widget) {
            QWidget* window = widget->window();
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              widget->mapTo(window, widget->rect().center()));
        };
        // A click on the combo, which the window system first makes activate the dialog.
        const auto open = [&](TOptionsForm& dialog) {
            dialog.activateWindow();
            if (!QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, 2000))
                return false;
            click(dialog.ColorPickCombo);
            return palette.isVisible() && QTest::qWaitFor([&] { return palette.isActiveWindow(); }, 2000);
        };
        bool opened = false, picked = false, escapeClosed = false, elsewhereClosed = false, reopened = false;
        QColor sample;
        ModalDialog<TOptionsForm> use([&](TOptionsForm& dialog) {
            opened = open(dialog) && palette.Buttons[74]->isChecked(); // Info Back, the colour in use
            click(palette.Buttons[PressedSwatch(0x80FF80)]);
            picked = !palette.isVisible() && dialog.ColorPickCombo->ActiveColor() == 0x80FF80;
            sample = Background(dialog.SampleMemo);

            open(dialog);
            QTest::keyClick(palette.windowHandle(), Qt::Key_Escape);
            escapeClosed = !palette.isVisible();

            open(dialog);
            dialog.activateWindow(); // the window system moves the focus to the clicked window
            elsewhereClosed = QTest::qWaitFor([&] { return !palette.isVisible(); }, 2000);

            reopened = open(dialog);
            click(dialog.OkButton);
        });
        TOptions chosen = form.Session().Options();
        QVERIFY(options.ShowModal(chosen));
        QVERIFY(use.Answered());
        QVERIFY(opened);
        QVERIFY(picked);
        QCOMPARE(sample, QColor(0x80, 0xFF, 0x80));
        QCOMPARE(Background(Part<QPlainTextEdit>(form, "TextResult")), QColor(0x80, 0xFF, 0x80));
        QVERIFY(escapeClosed);
        QVERIFY(elsewhereClosed);
        QVERIFY(reopened);
        QVERIFY(!palette.isVisible()); // closed with the dialog: no swatch can be clicked any more
        QCOMPARE(chosen.ResultBackground, 0x80FF80);
    }

    void confirmedFontGoesToTheResultView()
    {
        Shown shown;
        TOptionsForm& options = shown.options;
        ModalDialog<QFontDialog> cancel([](QFontDialog& dialog) {
            dialog.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 20));
            dialog.reject();
        });
        QTest::mouseClick(options.FontButton, Qt::LeftButton);
        QVERIFY(cancel.Answered());
        QCOMPARE(options.FontDialog1->Font.Name, std::string("Fixedsys"));

        ModalDialog<QFontDialog> confirm([](QFontDialog& dialog) {
            QFont font(QStringLiteral("DejaVu Serif"), 14);
            font.setBold(true);
            dialog.setCurrentFont(font);
            dialog.accept();
        });
        QTest::mouseClick(options.FontButton, Qt::LeftButton);
        QVERIFY(confirm.Answered());
        const TFont& font = options.FontDialog1->Font;
        QCOMPARE(font.Name, std::string("DejaVu Serif"));
        QCOMPARE(font.Height, -19);
        QCOMPARE(font.Size(), 14);
        QCOMPARE(font.Style, TFontStyles(fsBold));
        for (QPlainTextEdit* view : {options.SampleMemo, &shown.form.ResultView()}) {
            QCOMPARE(view->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(view->font().pixelSize(), 19);
            QVERIFY(view->font().bold());
        }
    }

    // The stored font ("Fixedsys" at first) is not installed here: both views show the system's
    // fixed-pitch font in the stored size and style, every character one width wide, so wrapped
    // and justified letters line up.
    void missingFontFallsBackToAFixedPitchFont()
    {
        Shown shown;
        TOptionsForm& options = shown.options;
        QVERIFY(!QFontDatabase::hasFamily(QStringLiteral("Fixedsys")));
        options.FontDialog1->Font.Style = fsItalic;
        options.ApplyFontAndColor();
        for (QPlainTextEdit* view : {options.SampleMemo, Part<QPlainTextEdit>(shown.form, "TextResult")}) {
            QVERIFY(IsFixedPitch(view->font()));
            QCOMPARE(view->font().pixelSize(), 11);
            QVERIFY(view->font().italic());
        }
    }

    // A desktop theme that names no fixed-pitch font gives its ordinary, proportional one in its
    // place; the fallback is fixed-pitch all the same, and keeps the theme font's size.
    void fixedPitchFallbackUnderAThemeWithoutOne()
    {
        QFont proportional(QStringLiteral("DejaVu Sans"));
        proportional.setPixelSize(13);
        QVERIFY(!IsFixedPitch(proportional));
        const QFont fallback = FixedPitchFont(proportional);
        QVERIFY2(IsFixedPitch(fallback), qPrintable(QFontInfo(fallback).family()));
        QCOMPARE(fallback.pixelSize(), 13);

        const QFont themeFixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (IsFixedPitch(themeFixed))
            QCOMPARE(FixedPitchFont(themeFixed), themeFixed);
    }

    void dateFieldHelpListsTheFields()
    {
        Shown shown;
        QString text;
        ModalDialog<QMessageBox> help([&](QMessageBox& box) {
            text = box.text();
            box.accept();
        });
        QTest::mouseClick(shown.options.ButtonCustomDateInfo, Qt::LeftButton);
        QVERIFY(help.Answered());
        QVERIFY(text.startsWith(QStringLiteral(
            "Fields for use when expanding the %CUSTOMDATE% variable (from strftime function in c library):\n"
            "  %a\tAbbreviated weekday name\n")));
        QVERIFY(text.contains(QStringLiteral("  %H\tHour in 24-hour format (00 \u2013 23)\n")));
        QVERIFY(text.endsWith(QStringLiteral("  %Z\tTime-zone abbreviation\n")));
    }

    void browsingForTheUserDataFolder()
    {
        Shown shown;
        TOptionsForm& options = shown.options;
        QLineEdit* field = options.EditCustomUserDataDirectory;
        QTemporaryDir root;
        const QString complete = root.path() + "/complete";
        const QString partial = root.path() + "/partial";
        QDir(root.path()).mkpath("complete/trees");
        QDir(root.path()).mkpath("complete/vars");
        QDir(root.path()).mkpath("partial/trees");

        // Both subfolders there: taken without a question; the browser opened at the field's folder.
        field->setText(root.path());
        QString openedAt;
        auto chooseComplete = ChooseInBrowser(complete, &openedAt);
        QString question;
        auto noQuestion = AnswerQuestion(QMessageBox::Cancel, &question);
        QTest::mouseClick(options.ButtonBrowseDir, Qt::LeftButton);
        QVERIFY(chooseComplete.Answered());
        QCOMPARE(openedAt, root.path());
        QCOMPARE(field->text(), complete);

        // "vars" missing, question cancelled: nothing made, the field keeps its text.
        auto choosePartial = ChooseInBrowser(partial);
        QTest::mouseClick(options.ButtonBrowseDir, Qt::LeftButton);
        QVERIFY(choosePartial.Answered());
        QVERIFY(noQuestion.Answered());
        QCOMPARE(question, QStringLiteral("The subdirectories \\trees and \\vars do not exist in the chosen folder.\n"
                                          " Do you wish to continue and create these subdirectories here\n"
                                          " (required to use this folder)?"));
        QCOMPARE(field->text(), complete);
        QVERIFY(!QDir(partial + "/vars").exists());

        // Yes makes the missing one and takes the folder.
        auto choosePartialAgain = ChooseInBrowser(partial);
        auto yes = AnswerQuestion(QMessageBox::Yes, &question);
        QTest::mouseClick(options.ButtonBrowseDir, Qt::LeftButton);
        QVERIFY(yes.Answered());
        QCOMPARE(field->text(), partial);
        QVERIFY(QDir(partial + "/vars").exists());

        // Cancelling the browser changes nothing.
        ModalDialog<QFileDialog> cancel([](QFileDialog& dialog) { dialog.reject(); });
        QTest::mouseClick(options.ButtonBrowseDir, Qt::LeftButton);
        QVERIFY(cancel.Answered());
        QCOMPARE(field->text(), partial);
    }

    // A name of Western European letters is taken as it is; one the settings file cannot hold is
    // refused with a message, and nothing is made inside it.
    void browsingForNonAsciiFolders()
    {
        Shown shown;
        TOptionsForm& options = shown.options;
        QLineEdit* field = options.EditCustomUserDataDirectory;
        QTemporaryDir root;
        const QString western = root.path() + QStringLiteral("/zo\u00EB");
        const QString cyrillic = root.path() + QStringLiteral("/\u042E\u0440\u0438\u0439");
        QDir(root.path()).mkpath(western + "/trees");
        QDir(root.path()).mkpath(western + "/vars");
        QDir(root.path()).mkpath(cyrillic);

        auto chooseWestern = ChooseInBrowser(western);
        QTest::mouseClick(options.ButtonBrowseDir, Qt::LeftButton);
        QVERIFY(chooseWestern.Answered());
        QCOMPARE(field->text(), western);

        auto chooseCyrillic = ChooseInBrowser(cyrillic);
        QString refusal;
        auto refused = AnswerQuestion(QMessageBox::Ok, &refusal);
        QTest::mouseClick(options.ButtonBrowseDir, Qt::LeftButton);
        QVERIFY(chooseCyrillic.Answered());
        QVERIFY(refused.Answered());
        QVERIFY2(refusal.contains(cyrillic) && refusal.contains(QStringLiteral("cannot be used")), qPrintable(refusal));
        QCOMPARE(field->text(), western);
        QVERIFY(!QDir(cyrillic + "/trees").exists());
    }
};

QTEST_MAIN(OptionsFormTest)
#include "options_form_test.moc"
