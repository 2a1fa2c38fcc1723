// Linked into every GUI test. A modal window that nobody answers (a message box the test did not
// expect, or an answer that never found its dialog) would keep its event loop running until ctest
// ends the test at its time limit, minutes later, saying nothing of the window. After
// kUnansweredLimitMs this fails the running test, naming the window and its text, and closes it,
// so the test goes on to its end.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kUnansweredLimitMs = 10000;

class UnansweredModalGuard : public QObject {
public:
    explicit UnansweredModalGuard(QObject* parent)
        : QObject(parent)
    {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &UnansweredModalGuard::Check);
        poll->start(250);
    }

private:
    void Check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != watched_) {
            watched_ = modal;
            since_.start();
            return;
        }
        if (!modal || since_.elapsed() < kUnansweredLimitMs)
            return;
        QString what = modal->windowTitle();
        if (const auto* box = qobject_cast<QMessageBox*>(modal))
            what += QStringLiteral(": ") + box->text();
        const QByteArray message = QStringLiteral("a modal window was left unanswered for %1 s, and is closed: %2")
                                       .arg(kUnansweredLimitMs / 1000)
                                       .arg(what)
                                       .toUtf8();
        if (QTest::currentTestFunction())
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        else
            qWarning("%s", message.constData());
        since_.start(); // a window that will not close is named again only after another wait
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QPointer<QWidget> watched_;
    QElapsedTimer since_;
};

void GuardAgainstUnansweredModals()
{
    new UnansweredModalGuard(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(GuardAgainstUnansweredModals)
