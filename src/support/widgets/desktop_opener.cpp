#include "support/widgets/desktop_opener.h"

#include "platform/shell_open.h"
#include "support/widgets/message_box.h"

#include <QSocketNotifier>

#include <memory>

namespace {

void ReportFailure(QWidget* parent, const std::string& target, const std::string& what, const std::string& reason)
{
    ShowMessageBox(parent, QMessageBox::Warning, what + " could not be opened:\n" + target + "\n\n" + reason);
}

} // namespace

void OpenOnDesktop(QWidget* parent, const std::string& target, const std::string& what)
{
    auto report = std::make_shared<platform::FileDescriptor>(platform::StartWatchedShellOpen(target));
    if (!report->valid()) {
        ReportFailure(parent, target, what, platform::ShellOpenFailure(std::nullopt));
        return;
    }
    // The opener may run as long as the program it starts (a plain desktop waits for it), so its
    // end is awaited by the event loop. The descriptor closes when the notifier and its connection
    // are gone: after the report, or with `parent`.
    auto* notifier = new QSocketNotifier(report->get(), QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [=] {
        notifier->setEnabled(false);
        notifier->deleteLater();
        const std::string reason = platform::ShellOpenFailure(platform::ReadProcessEnd(report->get()));
        if (!reason.empty())
            ReportFailure(parent, target, what, reason);
    });
}
