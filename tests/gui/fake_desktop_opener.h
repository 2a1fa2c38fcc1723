#pragma once
// A stand-in for the desktop's opener on PATH for the test's length: none at all, or a script that
// records each target it is asked to open and ends with a chosen exit status. The ways it can fail
// come with the reason the user is to read.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <utility>

class FakeDesktopOpener {
public:
    FakeDesktopOpener() : path_(qgetenv("PATH")) {}
    ~FakeDesktopOpener() { qputenv("PATH", path_); }
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    // The opener's exit status, "" for no opener on PATH.
    static inline const std::pair<QByteArray, std::string> kFailures[] = {
        {"", "The desktop opener \"xdg-open\" is not installed (it comes with the package xdg-utils)."},
        {"3", "The desktop opener \"xdg-open\" found no program to open it with (exit status 3)."},
    };

    // An opener that ends with `status` ("" removes it); what it was asked before is forgotten.
    void EndWith(const QByteArray& status)
    {
        QFile::remove(bin_.path() + "/xdg-open.asked");
        if (status.isEmpty()) {
            qputenv("PATH", "/nonexistent");
            return;
        }
        QFile script(bin_.path() + "/xdg-open");
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\necho \"$1\" >> \"$0.asked\"\nexit " + status + "\n");
        script.close();
        // Kept writable, so that the next EndWith can rewrite it without root's rights.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin_.path().toLocal8Bit());
    }

    // The targets it was asked to open, a line each.
    QByteArray Asked() const
    {
        QFile asked(bin_.path() + "/xdg-open.asked");
        return asked.open(QIODevice::ReadOnly) ? asked.readAll() : QByteArray();
    }

private:
    QByteArray path_;
    QTemporaryDir bin_;
};
