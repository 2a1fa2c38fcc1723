#pragma once
// A main window started as the user starts it, but with a home folder and a program folder of its
// own: the program folder holds a "ConfigDir.ini" that asks for portable use, so every file the
// window touches lies in a temporary folder. Each fixture starts as a fresh program, whatever an
// earlier test did (a forced close).

#include "composer/composer_session.h"
#include "composer/session_folders.h"
#include "composer/widgets/main_form.h"
#include "composer/widgets/splitter_panel.h"
#include "composer/widgets/value_list_editor.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "options/widgets/options_form.h"
#include "support/widgets/forced_close.h"
#include "update/download_threads.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

// A part of the window, found by the object name it shows the desktop's tools.
template <typename T> T* Part(const QObject& window, const char* name)
{
    T* part = window.findChild<T*>(QLatin1String(name));
    if (!part)
        qFatal("The main window has no %s", name);
    return part;
}

// The item of the window's menu (by its object name: "FileMenu", "SysTrayPopupMenu", ...) whose
// text is `text`.
inline QAction* MenuItem(const QObject& window, const char* menu, const QString& text)
{
    for (QAction* action : Part<QMenu>(window, menu)->actions())
        if (action->text() == text)
            return action;
    qFatal("The menu %s has no item %s", menu, qPrintable(text));
}

// A tree file: the group "Letter" holding one checked item for each text, captioned with it.
inline void WriteLetterTree(const std::string& path, const std::vector<std::string>& texts)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Letter");
    for (const std::string& text : texts) {
        TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, text);
        item->ContentText = text;
        item->SetChecked(true);
    }
    tree.SaveToFile(path);
}

// Chooses an entry of one of the window's lists as the user does.
inline void Choose(QComboBox* list, const QString& entry)
{
    const int index = list->findText(entry);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Changes the options as the options dialog's OK does; the refusal of a user-data folder, if any.
inline std::optional<std::string> ChangeOptions(TMainForm& form, const std::function<void(TOptions&)>& change)
{
    TOptions options = form.Session().Options();
    change(options);
    return form.Session().ChangeOptions(options);
}

// Starts the window as main() does: the start-up sequence with the program's arguments, once,
// then the showing.
inline void Start(TMainForm& form, const std::vector<std::string>& arguments = {})
{
    form.InitializeOnShow(arguments);
    form.show();
}

// Chooses entry `index` of one of the window's lists as the user does.
inline void ChooseIndex(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

class MainFormFixture {
public:
    explicit MainFormFixture(bool portable = true)
    {
        ProgramForcedClose().Reset();
        KeepQtSettingsInTheTestsHome();
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toLocal8Bit());
        qunsetenv("XDG_DOCUMENTS_DIR");
        QDir(program_.path()).mkpath("userdata/trees");
        QDir(program_.path()).mkpath("userdata/vars");
        if (portable)
            Write("ConfigDir.ini", "PORTABLE\r\n");
        // Started from its own folder, where a relative output file then lands.
        QDir::setCurrent(program_.path());
        form = std::make_unique<TMainForm>(SetUpSessionFolders(ProgramFolder()));
        options = std::make_unique<TOptionsForm>(form.get(), &form->ResultView());
        form->SetOptionsForm(options.get());
        form->SetDownloadThreads(downloads);
    }
    ~MainFormFixture()
    {
        options.reset();
        form.reset();
    }

    std::string ProgramFolder() const { return program_.path().toStdString() + "/"; }
    QString HomePath() const { return home_.path(); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = program_.path() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    bool Exists(const QString& name) const { return QFile::exists(program_.path() + "/" + name); }

    DownloadThreads downloads; // made first, gone last, as in main()
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TOptionsForm> options;

private:
    // Qt settles the folder of its own settings (the file dialog's history) once, and writes them
    // as late as the program's exit: it is pinned to the test's home before a fixture's home, gone
    // by then, could be taken, and come back as a leftover in the temporary folder.
    static void KeepQtSettingsInTheTestsHome()
    {
        static const QString testsHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, testsHome);
    }

    QTemporaryDir home_;
    QTemporaryDir program_;
};
