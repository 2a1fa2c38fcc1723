#pragma once
// The options dialog. Its controls hold the program's options; the main window reads them directly.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TColorPickCombo;
class TFontDialog;
class TMainForm;
class TNumberEdit;

class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    // The main window is the dialog's owner and the target of ApplyFontAndColor.
    explicit TOptionsForm(TMainForm* mainForm);

    // The chosen font and colour go to the preview and to the main window's result view.
    void ApplyFontAndColor();

    QCheckBox* CheckBoxCheckUpdatesAtStartup;
    TNumberEdit* WrapPosEdit;
    QCheckBox* IndentWrapCheckBox;
    QPlainTextEdit* SampleMemo;
    TColorPickCombo* ColorPickCombo;
    QLineEdit* EditCustomDateField;
    QLineEdit* EditCustomUserDataDirectory;
    TFontDialog* FontDialog1;

private:
    void FontButtonClick();

    TMainForm* mainForm_;
};

// The font name the result view starts with; where no such family is installed the system's
// fixed-width font is shown in its place.
inline constexpr const char* kDefaultResultFontName = "Fixedsys";
