#include "composer/widgets/value_list_editor.h"

#include "letter_engine/variable_rows.h"
#include "support/widgets/text_boundary.h"
#include "support/widgets/message_box.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <string_view>

namespace {

enum Column { KeyColumn = 0, ValueColumn = 1 };

// A cell editor commits what was typed when it loses the focus. An edit the grid refused is not
// committed again that way (the box that says why takes the focus, say): it stays open until the
// user mends it (Enter) or gives it up (Escape).
class TCellDelegate : public QStyledItemDelegate {
public:
    TCellDelegate(const QPersistentModelIndex& refusedCell, QObject* parent)
        : QStyledItemDelegate(parent)
        , refusedCell_(refusedCell)
    {
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (refusedCell_.isValid() && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
            return false;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    const QPersistentModelIndex& refusedCell_;
};

// A row's key is its text before the first "=", its value the text after it.
std::pair<std::string, std::string> SplitRow(std::string_view row)
{
    const std::size_t equals = row.find('=');
    if (equals == std::string_view::npos)
        return {std::string(row), ""};
    return {std::string(row.substr(0, equals)), std::string(row.substr(equals + 1))};
}

} // namespace

TVariableRowsModel::TVariableRowsModel(TVariableRows& rows, QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(rows)
{
}

void TVariableRowsModel::RowsChanged()
{
    if (applyingEdit_)
        return;
    beginResetModel();
    pendingRow_ = false;
    endResetModel();
}

void TVariableRowsModel::AddPendingRow()
{
    if (pendingRow_)
        return;
    beginInsertRows({}, rows_.Count(), rows_.Count());
    pendingRow_ = true;
    endInsertRows();
}

void TVariableRowsModel::DeleteRow(int row)
{
    if (row == rows_.Count() && pendingRow_) {
        beginRemoveRows({}, row, row);
        pendingRow_ = false;
        endRemoveRows();
        return;
    }
    if (row < 0 || row >= rows_.Count())
        return;
    TRowText rows = rows_.Rows();
    rows.Remove(static_cast<std::size_t>(row));
    rows_.SetRows(std::move(rows));
}

int TVariableRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.Count() + (pendingRow_ ? 1 : 0);
}

int TVariableRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TVariableRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= rows_.Count())
        return {};
    const auto [key, value] = SplitRow(rows_.Strings(index.row()));
    return AnsiToQString(index.column() == KeyColumn ? key : value);
}

QVariant TVariableRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == KeyColumn ? QStringLiteral("Key") : QStringLiteral("Value");
}

Qt::ItemFlags TVariableRowsModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool TVariableRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row();
    const std::string text = QStringToAnsi(value.toString());
    const bool pending = row >= rows_.Count();
    auto [key, rowValue] = pending ? std::pair<std::string, std::string>{} : SplitRow(rows_.Strings(row));
    if (index.column() == KeyColumn) {
        if (text == key && !pending)
            return true;
        const int existing = rows_.IndexOfName(text);
        if (existing >= 0 && existing != row) {
            emit DuplicateKeyRefused(value.toString());
            return false;
        }
        key = text;
    } else {
        rowValue = text;
    }
    if (pending && key.empty() && rowValue.empty())
        return true; // nothing typed yet
    // A reset here would take the open editor away from the view while the view is still
    // committing it; the edit changes one row only, in place (a pending row becomes a real one).
    const QScopedValueRollback<bool> applying(applyingEdit_, true);
    if (pending) {
        pendingRow_ = false;
        rows_.Append(key, rowValue);
    } else {
        TRowText rows = rows_.Rows();
        rows.Replace(static_cast<std::size_t>(row), key + "=" + rowValue);
        rows_.SetRows(std::move(rows));
    }
    emit dataChanged(this->index(row, KeyColumn), this->index(row, ValueColumn));
    return true;
}

TValueListEditor::TValueListEditor(TVariableRows& rows, const QString& name, QWidget* parent)
    : QTableView(parent)
    , model_(new TVariableRowsModel(rows, this))
{
    setObjectName(name);
    setModel(model_);
    setItemDelegate(new TCellDelegate(refusedCell_, this));
    verticalHeader()->hide();
    // Rows as high as a line of text with its cell editor, not the style's roomier default, so a
    // variable set of a letter fits the pane.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(KeyColumn, 69);
    setColumnWidth(ValueColumn, 347);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(model_, &TVariableRowsModel::DuplicateKeyRefused, this, &TValueListEditor::RefuseEdit);
    // New rows take every editor away, the refused one too.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        refusedCell_ = QPersistentModelIndex();
    });
}

QWidget* TValueListEditor::OpenEditor() const
{
    if (state() != EditingState)
        return nullptr;
    return indexWidget(refusedCell_.isValid() ? QModelIndex(refusedCell_) : currentIndex());
}

void TValueListEditor::RefuseEdit(const QString& key)
{
    // The cell the refused editor stands on; the current cell may already have moved on.
    const QModelIndex cell = committing_ ? indexAt(committing_->geometry().center()) : QModelIndex();
    refusedCell_ = cell.isValid() ? cell : currentIndex();
    if (refusal_ && refusal_->isVisible())
        return;
    refusal_ = new TMessageBox(QMessageBox::Warning, QStringLiteral("Quillmix"),
                               QStringLiteral("Duplicate Name: A key with the name '%1' already exists").arg(key),
                               QMessageBox::Ok, this);
    refusal_->setAttribute(Qt::WA_DeleteOnClose);
    // The user is back in the edit, to mend it or give it up with Escape.
    connect(refusal_, &QDialog::finished, this, [this] {
        if (QWidget* editor = OpenEditor())
            editor->setFocus();
    });
    refusal_->open();
}

void TValueListEditor::commitData(QWidget* editor)
{
    refusedCell_ = QPersistentModelIndex();
    const QScopedValueRollback committing(committing_, editor);
    QTableView::commitData(editor);
}

void TValueListEditor::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous); // commits the editor of the cell left
    // A refused edit keeps its cell: moving on would leave its editor open on a cell that is no
    // longer the one the commands and the keys go to.
    if (refusedCell_.isValid() && current != QModelIndex(refusedCell_)) {
        setCurrentIndex(refusedCell_);
        if (QWidget* editor = OpenEditor())
            editor->setFocus();
    }
}

void TValueListEditor::keyPressEvent(QKeyEvent* event)
{
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    const bool lastRow = row == model_->rowCount() - 1;
    if (event->key() == Qt::Key_Insert || (event->key() == Qt::Key_Down && (lastRow || row < 0))) {
        model_->AddPendingRow();
        setCurrentIndex(model_->index(model_->rowCount() - 1, KeyColumn));
        return;
    }
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier) && row >= 0) {
        model_->DeleteRow(row);
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TValueListEditor::CommitOpenEditor()
{
    QWidget* editor = OpenEditor();
    if (!editor)
        return true;
    commitData(editor);
    if (refusedCell_.isValid())
        return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void TValueListEditor::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A refused edit stays open with what was typed (Enter, Tab, a click elsewhere); only giving
    // it up (Escape) closes it.
    if (hint == QAbstractItemDelegate::RevertModelCache)
        refusedCell_ = QPersistentModelIndex();
    if (refusedCell_.isValid())
        return;
    // The cell editor ends Tab and Shift+Tab with "edit the next/previous cell", which would keep
    // the focus inside the grid for ever; the edit is kept and the focus leaves the grid instead.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (!next && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    focusNextPrevChild(next);
}
