// What the panes do: the item editor, the triggers that rebuild the letter, the formatting list
// and the comments pane's splitter.

#include "composer/composer_session.h"
#include "letter_engine/template_engine.h"
#include "composer/widgets/main_form.h"
#include "composer/widgets/value_list_editor.h"
#include "composer/widgets/splitter_panel.h"
#include "support/widgets/text_boundary.h"
#include "configtree/widgets/cpc_config_tree_view.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTimer>

#include <utility>

TMainForm::RefreshHold::RefreshHold(TMainForm& form)
    : form_(form)
{
    ++form_.refreshHolds_;
}

TMainForm::RefreshHold::~RefreshHold() noexcept(false)
{
    if (--form_.refreshHolds_ == 0)
        end_.Run([this] { form_.RunHeldRefreshes(); });
}

void TMainForm::RunHeldRefreshes()
{
    const int holds = std::exchange(refreshHolds_, 0);
    const auto restore = qScopeGuard([&] { refreshHolds_ = holds; });
    if (std::exchange(gridRefreshHeld_, false))
        ValueListEditor->Model()->RowsChanged();
    if (std::exchange(resultRefreshHeld_, false))
        UpdateResultText();
}

void TMainForm::VariableRowsChange()
{
    if (refreshHolds_ > 0)
        gridRefreshHeld_ = true;
    else
        ValueListEditor->Model()->RowsChanged();
    ValueListEditorStringsChange();
}

void TMainForm::UpdateResultText()
{
    if (refreshHolds_ > 0) {
        resultRefreshHeld_ = true;
        return;
    }
    session_->UpdateResultText();
}

void TMainForm::ShowResultText(const std::string& text)
{
    // Qt's text layout leaves the view blank for a letter much larger than this. The letter
    // leaves the program from its bytes, so Close and Copy still give it whole.
    if (text.size() > kMaxShownLetterBytes) {
        TextResult->setPlainText(QStringLiteral("The letter is too large to show here (%1 bytes); "
                                                "the Close button and Copy to Clipboard still give it whole.")
                                     .arg(text.size()));
        return;
    }
    TextResult->setPlainText(CrlfTextToView(text));
}

void TMainForm::ShowCommentsPanel(const std::string& comments, bool visible)
{
    MemoComments->setPlainText(CrlfTextToView(comments));
    PanelComments->setVisible(visible);
}

void TMainForm::CPCConfigTreeViewChange(TTreeNode* node)
{
    ShowNodeInItemEditor(node);
    if (!session_->Loading())
        UpdateAll();
}

void TMainForm::ShowNodeInItemEditor(TTreeNode* node)
{
    auto* item = dynamic_cast<TCPCTreeNode*>(node);
    itemEditorText_->SetText(item ? item->ContentText : std::string());
    // With no node selected, typing would change nothing the letter is made of.
    ItemRichEdit->setReadOnly(!item);
}

bool TMainForm::TakePendingEdits()
{
    RefreshHold hold(*this); // both at once make one refresh
    if (UpdateTimer->isActive())
        UpdateTimerTimer();
    return ValueListEditor->CommitOpenEditor();
}

void TMainForm::ItemRichEditChange()
{
    auto* node = dynamic_cast<TCPCTreeNode*>(CPCConfigTreeView->Selected());
    if (session_->Loading() || !node)
        return;
    const std::string text = itemEditorText_->Text();
    if (text == node->ContentText)
        return;
    session_->EditItemText(*node, text);
    // A running timer is not restarted, so steady typing still refreshes every half second.
    if (!UpdateTimer->isActive())
        UpdateTimer->start();
}

void TMainForm::UpdateTimerTimer()
{
    UpdateTimer->stop();
    UpdateResultText();
}

void TMainForm::ItemRichEditExit()
{
    UpdateAll();
}

void TMainForm::UpdateButtonClick()
{
    UpdateResultText();
}

void TMainForm::CPCConfigTreeViewNodeChecked(TCPCConfigItemNode*)
{
    UpdateResultText();
}

void TMainForm::ValueListEditorStringsChange()
{
    UpdateResultText();
}

void TMainForm::FormattingComboBoxChange()
{
    session_->SetFormatting(FormattingComboBox->currentIndex());
    ShowFormatting();
    UpdateResultText();
}

void TMainForm::ShowFormatting()
{
    FormattingComboBox->setCurrentIndex(session_->FormattingIndex());
    // A new wrap mode lays the shown text out again, which costs as much as showing it; when the
    // refresh that follows replaces that text at once, the view is emptied first so it is laid out
    // once.
    if (session_->Ready() && refreshHolds_ == 0)
        TextResult->clear();
    const bool flowWrap = session_->FormattingIndex() == fiFlowWrap;
    TextResult->setLineWrapMode(flowWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMainForm::acSplitterPanel4Resize()
{
    TextResult->viewport()->update();
}

// The panes are laid out when the window is shown, and a window shown maximized gets its size
// from the window manager later still: only then are the stored positions measured against the
// sizes they were left at. The panes' own resizes come before the window's.
void TMainForm::ReleasePanesOnceLaidOut()
{
    if (panesLaidOut_ || !isVisible() || (isMaximized() && size() == normalGeometry().size()))
        return;
    panesLaidOut_ = true;
    for (TSplitterPanel* panel : findChildren<TSplitterPanel*>())
        panel->Release();
}

// The comments pane takes every change of the panel's height once the window is ready and laid
// out, so the item editor and the variables keep theirs. The resizes that lay the window out at
// start-up keep the stored position instead.
void TMainForm::acSplitterPanelTopRightResize()
{
    if (session_->Ready() && acSplitterPanelTopRight->Released() && commentsSplitterDistance_ > 0)
        acSplitterPanelTopRight->SetSplitterPos(acSplitterPanelTopRight->Extent() - commentsSplitterDistance_);
    acSplitterPanelTopRightSplitterPosChanged();
}

void TMainForm::acSplitterPanelTopRightSplitterPosChanged()
{
    commentsSplitterDistance_ = acSplitterPanelTopRight->Extent() - acSplitterPanelTopRight->SplitterPos();
}
