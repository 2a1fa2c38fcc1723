#pragma once
// Answers the next modal dialog of type Dialog once it is up, from inside its event loop.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

template <typename Dialog> void AnswerNextModal(std::function<void(Dialog*)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
}
