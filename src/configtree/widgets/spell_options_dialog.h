#pragma once
// The spell checker's configuration dialog: live spelling and live correction on or off, and the
// auto-correct list (word and replacement), which the user extends and trims.

#include "configtree/widgets/spell_checker.h"

#include <QDialog>

class QCheckBox;
class QTableWidget;

class TSpellOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSpellOptionsDialog(const TSpellOptions& options, QWidget* parent = nullptr);

    // The settings as the dialog shows them; rows with an empty word are left out.
    TSpellOptions Options() const;

    // Shows the dialog for the checker and stores its settings on OK.
    static void Edit(TSpellChecker& checker, QWidget* parent);

private:
    void AddRow(const QString& word, const QString& replacement);

    QCheckBox* liveSpelling_;
    QCheckBox* liveCorrect_;
    QTableWidget* autoCorrect_;
};
