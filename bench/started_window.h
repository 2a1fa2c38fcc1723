#pragma once
// A started main window in a home and a portable program folder of its own, for the benchmarks
// that drive the window as a user does. The files the window is to list are written before it
// starts. Made on first use and ended before the application object is.

#include "composer/composer_session.h"
#include "composer/session_folders.h"
#include "composer/widgets/main_form.h"
#include "options/widgets/options_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

class StartedWindow
{
public:
    // `writeFiles` gets the trees folder and the vars folder (each ending with a separator).
    explicit StartedWindow(const std::function<void(const std::string& trees, const std::string& vars)>& writeFiles)
    {
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toLocal8Bit());
        QDir(program_.path()).mkpath("userdata/trees");
        QDir(program_.path()).mkpath("userdata/vars");
        QFile config(program_.path() + "/ConfigDir.ini");
        config.open(QIODevice::WriteOnly);
        config.write("PORTABLE\r\n");
        config.close();
        trees = program_.path().toStdString() + "/userdata/trees/";
        vars = program_.path().toStdString() + "/userdata/vars/";
        writeFiles(trees, vars);
        form = std::make_unique<TMainForm>(SetUpSessionFolders(program_.path().toStdString() + "/"));
        options = std::make_unique<TOptionsForm>(form.get(), &form->ResultView());
        form->SetOptionsForm(options.get());
        form->InitializeOnShow({});
        form->show();
        QApplication::processEvents();
    }
    ~StartedWindow()
    {
        options.reset();
        form.reset();
    }

    // Chooses the entry as a click in the list does, and lets the window paint.
    void Activate(QComboBox* list, const QString& entry)
    {
        const int index = list->findText(entry);
        list->setCurrentIndex(index);
        emit list->activated(index);
        QApplication::processEvents();
        benchmark::DoNotOptimize(form->grab());
    }

    std::string trees;
    std::string vars;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TOptionsForm> options;

private:
    QTemporaryDir home_;
    QTemporaryDir program_;
};
