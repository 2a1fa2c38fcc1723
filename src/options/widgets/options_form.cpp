/*
 * Builds the options dialog and moves a TOptions value into and out of its controls. The
 * constructor creates the controls, lays them out and loads default options. ShowModal loads the
 * given options, runs the dialog and reads the controls back. Font and colour changes apply at
 * once to both the sample text and the main window's result view. The folder button runs the
 * folder dialog, then checks the chosen user data folder and may create it.
 */
#include "options/widgets/options_form.h"

#include "options/custom_date_help.h"
#include "options/user_data_folder_choice.h"
#include "options/widgets/color_pick_combo.h"
#include "options/widgets/font_dialog.h"
#include "options/widgets/my_browse_for_folder.h"
#include "options/widgets/number_edit.h"
#include "options/widgets/view_font_and_color.h"
#include "support/widgets/file_name_boundary.h"
#include "support/widgets/message_box.h"
#include "support/widgets/text_boundary.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lower bound for the dialog's fixed size; larger fonts can only grow it.
constexpr QSize kClientSize(387, 375);

// Sets the object name and returns the same pointer, so creating and naming a control fit in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TOptionsForm::TOptionsForm(QWidget* mainForm, QPlainTextEdit* resultView)
    : QDialog(mainForm)
    , resultView_(resultView)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Quillmix - Options"));
    CreateControls();
    LayOut();
    // Loading defaults here gives every control a valid value before the first ShowModal.
    SetOptions(TOptions());

    // There is no Cancel button and keyPressEvent swallows Escape, so exec ends through OK or by
    // closing the window.
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(FontButton, &QPushButton::clicked, this, &TOptionsForm::FontButtonClick);
    connect(ColorPickCombo, &TColorPickCombo::OnChanged, this, &TOptionsForm::ColorPickComboChanged);
    connect(ButtonCustomDateInfo, &QPushButton::clicked, this, &TOptionsForm::ButtonCustomDateInfoClick);
    connect(ButtonBrowseDir, &QToolButton::clicked, this, &TOptionsForm::ButtonBrowseDirClick);
}

void TOptionsForm::CreateControls()
{
    CheckBoxCheckUpdatesAtStartup = Named(new QCheckBox(QStringLiteral("Check for updates at startup"), this),
                                          "CheckBoxCheckUpdatesAtStartup");

    GroupBox1 = Named(new QGroupBox(QStringLiteral(" Text Options "), this), "GroupBox1");
    // TNumberEdit takes its object name as a constructor argument, so it needs no Named call.
    WrapPosEdit = new TNumberEdit(QStringLiteral("WrapPosEdit"), GroupBox1);
    IndentWrapCheckBox = Named(new QCheckBox(QStringLiteral("Indent After Wrap"), GroupBox1), "IndentWrapCheckBox");
    IndentWrapCheckBox->setLayoutDirection(Qt::RightToLeft); // text left of the box

    GroupBox2 = Named(new QGroupBox(QStringLiteral(" Colors and Appearance "), this), "GroupBox2");
    SampleMemo = Named(new QPlainTextEdit(GroupBox2), "SampleMemo");
    SampleMemo->setReadOnly(true);
    SampleMemo->setPlainText(QStringLiteral(
        "This is some sample text.\n\nUse the buttons on the right to \nadjust font and color."));
    FontButton = Named(new QPushButton(QStringLiteral("Change Font"), GroupBox2), "FontButton");
    ColorPickCombo = new TColorPickCombo(QStringLiteral("ColorPickCombo"), GroupBox2);
    ColorPickCombo->SetDropDnColor(clBtnFace);
    ColorPickCombo->SetOtherBtnCaption(QStringLiteral("&Other colors..."));

    GroupBox3 = Named(new QGroupBox(QStringLiteral("Custom Date+Time Field (%CUSTOMDATE%)"), this), "GroupBox3");
    ButtonCustomDateInfo = Named(new QPushButton(QStringLiteral("Click for Explanation of Fields:"), GroupBox3),
                                 "ButtonCustomDateInfo");
    EditCustomDateField = Named(new QLineEdit(GroupBox3), "EditCustomDateField");

    GroupBox4 = Named(new QGroupBox(QStringLiteral("Custom User Data Directory: "), this), "GroupBox4");
    EditCustomUserDataDirectory = Named(new QLineEdit(GroupBox4), "EditCustomUserDataDirectory");
    ButtonBrowseDir = Named(new QToolButton(GroupBox4), "ButtonBrowseDir");
    ButtonBrowseDir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Label3 = Named(new QLabel(QStringLiteral("This directory must exist and must have subdirs 'trees' and 'vars'"), GroupBox4),
                   "Label3");

    OkButton = Named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
    OkButton->setDefault(true); // Enter closes the dialog

    FontDialog1 = new TFontDialog(QStringLiteral("FontDialog1"), this);

    MyBrowseForFolder = new TMyBrowseForFolder(QStringLiteral("MyBrowseForFolder"), this);
    MyBrowseForFolder->StatusText = "Select the parent folder for the trees\\ and vars\\ subdirectories";
    MyBrowseForFolder->NewDialogStyle = true;
    MyBrowseForFolder->EditBox = true;
}

void TOptionsForm::LayOut()
{
    // Room for eleven digits, one more than the ten digits of the largest 32-bit value.
    WrapPosEdit->setMaximumWidth(WrapPosEdit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 11);
    auto* text = new QFormLayout(GroupBox1);
    text->addRow(QStringLiteral("Text Wrap Position:"), WrapPosEdit);
    text->addRow(IndentWrapCheckBox);

    auto* look = new QHBoxLayout(GroupBox2);
    auto* lookButtons = new QFormLayout;
    lookButtons->addRow(FontButton);
    lookButtons->addRow(QStringLiteral("Color:"), ColorPickCombo);
    // Exactly five text lines tall, plus the frame on both top and bottom.
    SampleMemo->setFixedHeight(SampleMemo->fontMetrics().lineSpacing() * 5 + 2 * SampleMemo->frameWidth());
    look->addWidget(SampleMemo);
    look->addLayout(lookButtons);

    auto* date = new QVBoxLayout(GroupBox3);
    date->addWidget(ButtonCustomDateInfo, 0, Qt::AlignLeft);
    date->addWidget(EditCustomDateField);

    auto* folder = new QVBoxLayout(GroupBox4);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(EditCustomUserDataDirectory);
    folderRow->addWidget(ButtonBrowseDir);
    folder->addLayout(folderRow);
    folder->addWidget(Label3);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* part : std::initializer_list<QWidget*>{CheckBoxCheckUpdatesAtStartup, GroupBox1, GroupBox2, GroupBox3, GroupBox4})
        layout->addWidget(part);
    layout->addWidget(OkButton, 0, Qt::AlignRight);
    // Fixed size: its usual size, or larger where the system's fonts need more room.
    setFixedSize(layout->sizeHint().expandedTo(kClientSize));
}

bool TOptionsForm::ShowModal(TOptions& options)
{
    SetOptions(options);
    const bool ok = exec() == QDialog::Accepted;
    // The options are read back whatever the outcome; the result only says whether OK was pressed.
    options = Options();
    return ok;
}

void TOptionsForm::SetOptions(const TOptions& options)
{
    WrapPosEdit->SetValue(options.WrapPos);
    IndentWrapCheckBox->setChecked(options.IndentWrap);
    FontDialog1->Font = options.ResultFont;
    ColorPickCombo->SetActiveColor(options.ResultBackground);
    EditCustomDateField->setText(AnsiToQString(options.CustomDateFormat));
    EditCustomUserDataDirectory->setText(FileNameToQString(options.CustomUserDataDirectory));
    CheckBoxCheckUpdatesAtStartup->setChecked(options.CheckUpdatesAtStartup);
    // The result view shows the options' font and colour already; the window applies them.
    ShowFontAndColor(*SampleMemo, options.ResultFont, options.ResultBackground);
}

TOptions TOptionsForm::Options() const
{
    TOptions options;
    options.WrapPos = WrapPosEdit->Value();
    options.IndentWrap = IndentWrapCheckBox->isChecked();
    options.ResultFont = FontDialog1->Font;
    options.ResultBackground = ColorPickCombo->ActiveColor();
    options.CustomDateFormat = QStringToAnsi(EditCustomDateField->text());
    options.CustomUserDataDirectory = QStringToFileName(EditCustomUserDataDirectory->text());
    options.CheckUpdatesAtStartup = CheckBoxCheckUpdatesAtStartup->isChecked();
    return options;
}

void TOptionsForm::keyPressEvent(QKeyEvent* event)
{
    // Escape without modifiers is consumed here, so QDialog's default handling never rejects the
    // dialog on it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOptionsForm::FontButtonClick()
{
    // Applied only when the font dialog was confirmed; a cancel leaves Font and both views
    // unchanged.
    if (FontDialog1->Execute(this))
        ApplyFontAndColor();
}

void TOptionsForm::ColorPickComboChanged()
{
    ApplyFontAndColor();
}

void TOptionsForm::ApplyFontAndColor()
{
    // The sample and the main window's result view update together, so the change is visible
    // before OK.
    for (QPlainTextEdit* view : {SampleMemo, resultView_})
        ShowFontAndColor(*view, FontDialog1->Font, ColorPickCombo->ActiveColor());
}

void TOptionsForm::ButtonCustomDateInfoClick()
{
    TMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    CrlfTextToView(CustomDateFieldsExplanation()), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("CustomDateInfo"));
    box.exec();
}

void TOptionsForm::ButtonBrowseDirClick()
{
    // The folder dialog opens at whatever folder is typed in the field.
    MyBrowseForFolder->Path = QStringToFileName(EditCustomUserDataDirectory->text());
    if (!MyBrowseForFolder->Execute())
        return;
    // A folder the settings file cannot store is refused with a warning, and the field keeps its
    // old text.
    if (!SettingsFileCanHoldFolder(MyBrowseForFolder->Path)) {
        ShowMessageBox(this, QMessageBox::Warning, UnstorableFolderMessage(MyBrowseForFolder->Path));
        return;
    }
    // The question AcceptUserDataFolder may put through this callback; only Yes returns true.
    const auto confirmCreate = [this] {
        TMessageBox question(QMessageBox::Question, QStringLiteral("Confirm"),
                             QStringLiteral("The subdirectories \\trees and \\vars do not exist in the chosen folder.\n"
                                            " Do you wish to continue and create these subdirectories here\n"
                                            " (required to use this folder)?"),
                             QMessageBox::Yes | QMessageBox::Cancel, this);
        question.setObjectName(QStringLiteral("ConfirmCreateSubfolders"));
        return question.exec() == QMessageBox::Yes;
    };
    // The field changes only when AcceptUserDataFolder returns a folder, and it shows that
    // returned folder rather than the raw choice.
    if (const auto folder = AcceptUserDataFolder(MyBrowseForFolder->Path, confirmCreate))
        EditCustomUserDataDirectory->setText(FileNameToQString(*folder));
}
