#pragma once
// Mouse input through the window, as the windowing system delivers it: the application itself
// turns two quick presses close together into a double click, whichever widget is under each
// press, exactly as it does for a user's hand.

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Two clicks of `button` in quick succession, the first at `first` and the second at `second`
// (points of `widget`), so close in time that the application takes the second press as a double
// click wherever it lands.
inline void DoubleClickFromTo(QWidget* widget, QPoint first, QPoint second, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow* window = widget->window()->windowHandle();
    auto send = [&](QPoint point, QEvent::Type type) {
        const QPoint local = widget->mapTo(widget->window(), point);
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QTest::lastMouseTimestamp += 20;
        qt_handleMouseEvent(window, local, window->mapToGlobal(local), held, button, type, {}, QTest::lastMouseTimestamp);
    };
    send(first, QEvent::MouseButtonPress);
    send(first, QEvent::MouseButtonRelease);
    send(second, QEvent::MouseButtonPress);
    send(second, QEvent::MouseButtonRelease);
    QTest::lastMouseTimestamp += QGuiApplication::styleHints()->mouseDoubleClickInterval(); // the next click is a new one
    QCoreApplication::processEvents();
}
