#pragma once
// Answers a modal dialog the way a user would: once a visible modal dialog of the given type is
// on screen, `act` runs with it (and is expected to close it: if it does not, the test fails and
// the dialog is closed). Call before the code that opens
// the dialog; Answered() tells whether the dialog ever came.

#include "gui/left_open_guard.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

template <typename Dialog>
class ModalDialog {
public:
    explicit ModalDialog(std::function<void(Dialog&)> act)
        : state_(std::make_shared<State>())
    {
        state_->act = std::move(act);
        Poll(state_);
    }

    bool Answered() const { return state_->answered; }

private:
    struct State {
        std::function<void(Dialog&)> act;
        bool answered = false;
        int triesLeft = 500; // 5 s
    };

    static void Poll(const std::shared_ptr<State>& state)
    {
        QTimer::singleShot(10, [state] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                state->answered = true;
                const QPointer<QWidget> answered(dialog);
                state->act(*dialog);
                CloseIfLeftOpen(answered);
            } else if (--state->triesLeft > 0) {
                Poll(state);
            } else if (QWidget* other = QApplication::activeModalWidget()) {
                other->close(); // not the expected dialog: do not hang the test
            }
        });
    }

    std::shared_ptr<State> state_;
};
