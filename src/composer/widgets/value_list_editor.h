#pragma once
// The variable grid: a Key/Value table over the variable rows. Keys and values are edited in
// place; Insert (or Down on the last row) adds a row, Ctrl+Delete deletes the current one; a key
// that another row already has (letter case ignored) is refused, and its editor stays open. Tab and Shift+Tab leave the grid
// for the next or previous control, also from an open cell editor.

#include <QAbstractTableModel>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

class TVariableRows;

class TVariableRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TVariableRowsModel(TVariableRows& rows, QObject* parent = nullptr);

    // The rows changed: show them again. A change that is the grid's own edit is reported as that
    // cell's change instead, so the view keeps the editor it is about to close.
    void RowsChanged();
    // Shows an empty row after the last one; it becomes a variable row once something is typed.
    void AddPendingRow();
    bool HasPendingRow() const { return pendingRow_; }
    void DeleteRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void DuplicateKeyRefused(const QString& key);

private:
    TVariableRows& rows_;
    bool pendingRow_ = false;
    bool applyingEdit_ = false;
};

class TValueListEditor : public QTableView {
    Q_OBJECT
public:
    TValueListEditor(TVariableRows& rows, const QString& name, QWidget* parent = nullptr);

    TVariableRowsModel* Model() const { return model_; }
    // Commits the cell being edited, if any, and closes its editor, so the rows hold what was
    // typed. A key that another row has is refused as on Enter: the result is false, and the
    // command that wanted the edit stops.
    bool CommitOpenEditor();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void commitData(QWidget* editor) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // A box says why; the cell editor stays open with what was typed until the user mends the
    // edit or gives it up (Escape).
    void RefuseEdit(const QString& key);
    // The cell editor that is open: the refused one, else the current cell's; nullptr for none.
    QWidget* OpenEditor() const;

    TVariableRowsModel* model_;
    // While the open editor's last commit was refused: its cell, which stays the current one.
    QPersistentModelIndex refusedCell_;
    QWidget* committing_ = nullptr;     // while commitData runs
    QPointer<QMessageBox> refusal_;
};
