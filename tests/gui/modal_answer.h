#pragma once
// Answers the next modal dialog of type Dialog once it is up, from inside its event loop. An answer
// that leaves the dialog open fails the test and the dialog is closed, so no modal loop hangs.

#include "gui/left_open_guard.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Owner of the answers still waiting for their dialog.
inline QObject& PendingAnswers()
{
    static QObject pending;
    return pending;
}

// How many answers are still waiting; a test's cleanup drops them so none answers a later test.
inline int DropPendingAnswers()
{
    const QList<QTimer*> polls = PendingAnswers().findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(polls);
    return static_cast<int>(polls.size());
}

template <typename Dialog> void AnswerNextModal(std::function<void(Dialog*)> answer)
{
    auto* poll = new QTimer(&PendingAnswers());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->setParent(nullptr);
            poll->deleteLater();
            const QPointer<QWidget> answered(dialog);
            answer(dialog);
            CloseIfLeftOpen(answered);
        }
    });
    poll->start();
}
