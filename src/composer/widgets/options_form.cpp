/*
 * Builds the options dialog: an update-at-startup box, text wrap settings, a font and colour
 * preview, a custom date format and a user data directory, each in its own group above an OK
 * button. The dialog keeps no separate copy of its settings, so its public widgets are the state.
 * Choosing a font in the font dialog or picking a colour calls ApplyFontAndColor. That call styles
 * the preview memo and the main window's result view in the same way, so the preview matches the
 * result.
 */
#include "composer/widgets/options_form.h"

#include "composer/widgets/color_pick_combo.h"
#include "composer/widgets/font_dialog.h"
#include "composer/widgets/main_form.h"
#include "composer/widgets/number_edit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOptionsForm::TOptionsForm(TMainForm* mainForm)
    : QDialog(mainForm)
    , mainForm_(mainForm)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Quillmix - Options"));

    CheckBoxCheckUpdatesAtStartup = new QCheckBox(QStringLiteral("Check for updates at startup"), this);
    CheckBoxCheckUpdatesAtStartup->setObjectName(QStringLiteral("CheckBoxCheckUpdatesAtStartup"));

    WrapPosEdit = new TNumberEdit(QStringLiteral("WrapPosEdit"), this);
    // 78 is the starting wrap column until the owner sets another value.
    WrapPosEdit->SetValue(78);
    IndentWrapCheckBox = new QCheckBox(QStringLiteral("Indent After Wrap"), this);
    IndentWrapCheckBox->setObjectName(QStringLiteral("IndentWrapCheckBox"));
    IndentWrapCheckBox->setLayoutDirection(Qt::RightToLeft); // text left of the box

    SampleMemo = new QPlainTextEdit(this);
    SampleMemo->setObjectName(QStringLiteral("SampleMemo"));
    // Read-only, because the memo only previews the chosen font and colour.
    SampleMemo->setReadOnly(true);
    SampleMemo->setPlainText(QStringLiteral(
        "This is some sample text.\n\nUse the buttons on the right to \nadjust font and color."));
    ColorPickCombo = new TColorPickCombo(QStringLiteral("ColorPickCombo"), this);
    FontDialog1 = new TFontDialog(QStringLiteral("FontDialog1"), this);
    FontDialog1->Font = QFont(QString::fromLatin1(kDefaultResultFontName));
    // The size is set in pixels, not points, so the preview starts at 11 px high text.
    FontDialog1->Font.setPixelSize(11);
    auto* fontButton = new QPushButton(QStringLiteral("Change Font"), this);
    fontButton->setObjectName(QStringLiteral("FontButton"));

    // The starting pattern for the %CUSTOMDATE% field named in the group title below.
    EditCustomDateField = new QLineEdit(QStringLiteral("%A, %B %d, %Y (%I:%M%p)"), this);
    EditCustomDateField->setObjectName(QStringLiteral("EditCustomDateField"));
    EditCustomUserDataDirectory = new QLineEdit(this);
    EditCustomUserDataDirectory->setObjectName(QStringLiteral("EditCustomUserDataDirectory"));

    auto* text = new QGroupBox(QStringLiteral(" Text Options "), this);
    auto* textLayout = new QFormLayout(text);
    textLayout->addRow(QStringLiteral("Text Wrap Position:"), WrapPosEdit);
    textLayout->addRow(IndentWrapCheckBox);

    auto* look = new QGroupBox(QStringLiteral(" Colors and Appearance "), this);
    auto* lookLayout = new QHBoxLayout(look);
    // The font button and colour combo form a column to the right of the preview memo.
    auto* lookButtons = new QFormLayout;
    lookButtons->addRow(fontButton);
    lookButtons->addRow(QStringLiteral("Color:"), ColorPickCombo);
    lookLayout->addWidget(SampleMemo);
    lookLayout->addLayout(lookButtons);

    auto* date = new QGroupBox(QStringLiteral("Custom Date+Time Field (%CUSTOMDATE%)"), this);
    (new QVBoxLayout(date))->addWidget(EditCustomDateField);

    auto* folder = new QGroupBox(QStringLiteral("Custom User Data Directory: "), this);
    auto* folderLayout = new QVBoxLayout(folder);
    folderLayout->addWidget(EditCustomUserDataDirectory);
    // The label only states the rule; nothing in the dialog checks that the directory or its
    // subdirectories exist.
    folderLayout->addWidget(new QLabel(QStringLiteral("This directory must exist and must have subdirs 'trees' and 'vars'"), folder));

    // There is only an OK button, and edits live in the controls themselves, so they stay in place
    // however the dialog is closed.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));

    auto* layout = new QVBoxLayout(this);
    // The groups stack top to bottom in this order; the casts give the initializer list a single
    // element type.
    for (QWidget* part : {static_cast<QWidget*>(CheckBoxCheckUpdatesAtStartup), static_cast<QWidget*>(text),
                          static_cast<QWidget*>(look), static_cast<QWidget*>(date), static_cast<QWidget*>(folder),
                          static_cast<QWidget*>(buttons)})
        layout->addWidget(part);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(fontButton, &QPushButton::clicked, this, &TOptionsForm::FontButtonClick);
    // A colour pick is applied at once, in the same way as a confirmed font choice.
    connect(ColorPickCombo, &TColorPickCombo::Changed, this, &TOptionsForm::ApplyFontAndColor);
}

void TOptionsForm::FontButtonClick()
{
    // Font and colour are applied again only when Execute returns true; otherwise both views keep
    // their look.
    if (FontDialog1->Execute(this))
        ApplyFontAndColor();
}

void TOptionsForm::ApplyFontAndColor()
{
    const QFont font = DisplayFont(FontDialog1->Font);
    const QColor color = ColorPickCombo->ActiveColor();
    // Both views get the same font and colour, so the preview shows what the result view will look
    // like.
    for (QPlainTextEdit* view : {SampleMemo, mainForm_->TextResult}) {
        view->setFont(font);
        QPalette palette = view->palette();
        // Base is the palette role for a text area's background, so the picked colour becomes the
        // background, not the text colour.
        palette.setColor(QPalette::Base, color);
        view->setPalette(palette);
    }
}
