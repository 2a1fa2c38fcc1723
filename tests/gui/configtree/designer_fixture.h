#pragma once
// The tree designer opened on the sample tree, as the designer tests drive it, and a helper that
// answers the next modal box (message box or file dialog) the way a user would.

#include "sample_tree.h"

#include "gui/file_dialog_answer.h"
#include "gui/left_open_guard.h"

#include "configtree/widgets/designer_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// Runs `answer` on the next modal widget of type Box as soon as it is shown; `seen` counts answers.
// An answer that leaves the box open fails the test and the box is closed.
template <typename Box> class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Box&)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<Box*>(QApplication::activeModalWidget())) {
                timer_.stop();
                ++seen;
                const QPointer<QWidget> answered(box);
                answer_(*box);
                CloseIfLeftOpen(answered);
            }
        });
        timer_.start();
    }
    int seen = 0;

private:
    std::function<void(Box&)> answer_;
    QTimer timer_;
};

// Answers the next message box with `button` and keeps its text.
struct MessageAnswer : ModalAnswer<QMessageBox> {
    explicit MessageAnswer(QMessageBox::StandardButton button)
        : ModalAnswer<QMessageBox>([this, button](QMessageBox& box) {
              text = box.text();
              icon = box.icon();
              box.button(button)->click();
          })
    {
    }
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Picks `path` in the next file dialog: typed as a user does, then confirmed with Enter.
struct FileAnswer : ModalAnswer<QFileDialog> {
    explicit FileAnswer(const QString& path)
        : ModalAnswer<QFileDialog>([path](QFileDialog& dialog) {
              ChooseInFileDialog(dialog, path, FileDialogConfirm::ReturnKey);
          })
    {
    }
};

struct DesignerFixture {
    TCPCConfigTreeView tree; // the caller's tree
    SampleTree sample = BuildSampleTree(tree);
    std::unique_ptr<TCPCConfigTreeDesigner> designer;

    // Shows the designer (non-modally, so the test keeps running) and waits until it can be used.
    bool Open(const std::string& caption = {}, const std::string& help = {})
    {
        designer = std::make_unique<TCPCConfigTreeDesigner>(tree, caption, help);
        designer->show();
        designer->activateWindow();
        return QTest::qWaitForWindowExposed(designer.get());
    }

    TCPCConfigTreeView& TV() const { return *designer->TV; }

    // The node of the designer's tree at a path of child positions from the top level.
    TTreeNode* At(std::initializer_list<int> path) const
    {
        TTreeNode* node = nullptr;
        for (int index : path) {
            node = node ? node->GetFirstChild() : TV().Items().GetFirstNode();
            for (int i = 0; i < index && node; ++i)
                node = node->GetNextSibling();
        }
        return node;
    }

    // Selects a node with a click on its caption.
    void Select(TTreeNode* node) const
    {
        QTest::mouseClick(TV().viewport(), Qt::LeftButton, {}, TV().LabelRect(node).center());
    }

    // A key pressed in the designer's tree; the designer is active again after any message box.
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) const
    {
        designer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(designer.get()));
        TV().setFocus();
        QTest::keyClick(&TV(), static_cast<Qt::Key>(key), modifiers);
    }
};

inline QStringList ChildCaptions(const TCPCConfigTreeView& view, const TTreeNode* parent)
{
    QStringList captions;
    for (TTreeNode* n = parent ? parent->GetFirstChild() : view.Items().GetFirstNode(); n; n = n->GetNextSibling())
        captions << QString::fromStdString(n->Text());
    return captions;
}
