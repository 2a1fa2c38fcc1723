#pragma once
// Makes sure a modal dialog that a test has answered is closed: an answer that failed half-way
// (a check inside it, a button it could not press) must fail the test, never leave the dialog's
// event loop running until the test is killed.

#include <QDialog>
#include <QPointer>
#include <QtTest>

#include <source_location>

// Waits a bounded time for `watched` (taken before the answer, as the answer may delete it) to
// close; if it is still open, records a failure at `where` and closes it. True when it closed by
// itself.
inline bool CloseIfLeftOpen(const QPointer<QWidget>& watched, std::source_location where = std::source_location::current())
{
    if (QTest::qWaitFor([&] { return !watched || !watched->isVisible(); }, 5000))
        return true;
    QTest::qFail("the answer left the modal dialog open; closed it", where.file_name(), static_cast<int>(where.line()));
    if (auto* dialog = qobject_cast<QDialog*>(watched.data()))
        dialog->reject();
    else
        watched->close();
    return false;
}
