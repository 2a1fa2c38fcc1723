/*
 * Copies a TSpellOptions into two check boxes and a two-column table, lets the user edit them, and
 * reads them back into a fresh TSpellOptions only when asked. Edit runs the dialog modally for a
 * checker and hands the result to SetOptions on OK, so Cancel leaves the checker untouched. The
 * object names given to the controls let them be looked up by name.
 */
#include "configtree/widgets/spell_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TSpellOptionsDialog::TSpellOptionsDialog(const TSpellOptions& options, QWidget* parent)
    : QDialog(parent),
      liveSpelling_(new QCheckBox(tr("Check spelling as you type"), this)),
      liveCorrect_(new QCheckBox(tr("Correct words as you type (auto-correct)"), this)),
      autoCorrect_(new QTableWidget(0, 2, this))
{
    setWindowTitle(tr("Spell Checking Options"));
    liveSpelling_->setObjectName(QStringLiteral("LiveSpelling"));
    liveCorrect_->setObjectName(QStringLiteral("LiveCorrect"));
    autoCorrect_->setObjectName(QStringLiteral("AutoCorrectList"));
    liveSpelling_->setChecked(options.LiveSpelling);
    liveCorrect_->setChecked(options.LiveCorrect);
    autoCorrect_->setHorizontalHeaderLabels({tr("Replace"), tr("With")});
    // Both columns share the table's width equally.
    autoCorrect_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    autoCorrect_->verticalHeader()->hide();
    autoCorrect_->setTabKeyNavigation(false); // Tab leaves the list for the buttons
    // std::map iterates in key order, so the rows appear sorted by word.
    for (const auto& [word, replacement] : options.AutoCorrect)
        AddRow(word, replacement);

    auto* add = new QPushButton(tr("&Add"), this);
    auto* remove = new QPushButton(tr("&Remove"), this);
    connect(add, &QPushButton::clicked, this, [this] {
        // The empty row opens its first cell for editing at once; if the user leaves that cell
        // empty, Options drops the row.
        AddRow({}, {});
        autoCorrect_->editItem(autoCorrect_->item(autoCorrect_->rowCount() - 1, 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no row is current, and then nothing is removed.
        if (autoCorrect_->currentRow() >= 0)
            autoCorrect_->removeRow(autoCorrect_->currentRow());
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(remove);
    listButtons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(liveSpelling_);
    layout->addWidget(liveCorrect_);
    layout->addWidget(new QLabel(tr("Auto-correct list:"), this));
    layout->addWidget(autoCorrect_);
    layout->addLayout(listButtons);
    layout->addWidget(buttons);
    resize(380, 360);
}

void TSpellOptionsDialog::AddRow(const QString& word, const QString& replacement)
{
    const int row = autoCorrect_->rowCount();
    autoCorrect_->insertRow(row);
    autoCorrect_->setItem(row, 0, new QTableWidgetItem(word));
    autoCorrect_->setItem(row, 1, new QTableWidgetItem(replacement));
}

TSpellOptions TSpellOptionsDialog::Options() const
{
    TSpellOptions options;
    options.LiveSpelling = liveSpelling_->isChecked();
    options.LiveCorrect = liveCorrect_->isChecked();
    // Rows are read from top to bottom, so when two rows hold the same trimmed word, the lower
    // row's replacement is kept.
    for (int row = 0; row < autoCorrect_->rowCount(); ++row) {
        // Only the word is trimmed; the replacement keeps its spaces.
        const QString word = autoCorrect_->item(row, 0) ? autoCorrect_->item(row, 0)->text().trimmed() : QString();
        const QString replacement = autoCorrect_->item(row, 1) ? autoCorrect_->item(row, 1)->text() : QString();
        if (!word.isEmpty())
            options.AutoCorrect[word] = replacement;
    }
    return options;
}

void TSpellOptionsDialog::Edit(TSpellChecker& checker, QWidget* parent)
{
    TSpellOptionsDialog dialog(checker.Options(), parent);
    // Only the Accepted result stores settings, and SetOptions ignores settings equal to the
    // current ones.
    if (dialog.exec() == QDialog::Accepted)
        checker.SetOptions(dialog.Options());
}
