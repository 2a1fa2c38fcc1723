#pragma once
// The options dialog. Its controls hold the program's options and the main window reads them
// directly. There is no Cancel: every change stays in the controls, however the dialog closes.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TColorPickCombo;
class TFontDialog;
class TMyBrowseForFolder;
class TNumberEdit;

class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    // The main window is the dialog's owner; its result view is, with the preview, the target of
    // ApplyFontAndColor.
    TOptionsForm(QWidget* mainForm, QPlainTextEdit* resultView);

    // Shows the dialog modally; true when it was closed with OK, false by its close box.
    bool ShowModal();

    // The chosen font and colour go to the preview and to the main window's result view.
    void ApplyFontAndColor();

    QCheckBox* CheckBoxCheckUpdatesAtStartup;
    QGroupBox* GroupBox1;
    TNumberEdit* WrapPosEdit;
    QCheckBox* IndentWrapCheckBox;
    QGroupBox* GroupBox2;
    QPlainTextEdit* SampleMemo;
    QPushButton* FontButton;
    TColorPickCombo* ColorPickCombo;
    QGroupBox* GroupBox3;
    QPushButton* ButtonCustomDateInfo;
    QLineEdit* EditCustomDateField;
    QGroupBox* GroupBox4;
    QLineEdit* EditCustomUserDataDirectory;
    QToolButton* ButtonBrowseDir;
    QLabel* Label3;
    QPushButton* OkButton;
    TFontDialog* FontDialog1;
    TMyBrowseForFolder* MyBrowseForFolder;

protected:
    // Esc does not close the dialog: without a Cancel it would look like one.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void LayOut();
    void FontButtonClick();
    void ColorPickComboChanged();
    void ButtonCustomDateInfoClick();
    void ButtonBrowseDirClick();

    QPlainTextEdit* resultView_;
};

// The font name the result view starts with; where no such family is installed the system's
// fixed-width font is shown in its place.
inline constexpr const char* kDefaultResultFontName = "Fixedsys";
