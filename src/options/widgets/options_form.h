#pragma once
// The options dialog: it shows the options value it is given and gives back what its controls
// hold. There is no Cancel: every change is kept, however the dialog closes. Font and colour
// take effect at once in the result view it is given.

#include "options/options.h"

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
    // The controls start with the options of a first start. The main window is the dialog's
    // owner; its result view is, with the preview, the target of ApplyFontAndColor.
    TOptionsForm(QWidget* mainForm, QPlainTextEdit* resultView);

    // Shows `options` in the controls, runs the dialog modally and puts what the controls hold
    // then back into `options`; true when it was closed with OK, false by its close box.
    bool ShowModal(TOptions& options);
    void SetOptions(const TOptions& options);
    TOptions Options() const;

    // The chosen font and colour go to the preview and to the result view.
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
