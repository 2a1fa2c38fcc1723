/*
 * Builds a temporary user-data folder holding the trees "Another" and "Letter" and the variable
 * sets "Shop" and "Home", then opens a TComposerSession on it. The constructor's order matters.
 * Folders and files exist before the session is made, and the last-used names are set before the
 * lists are refreshed and the selected tree and variable set are loaded. Shown, Listed and Tree
 * let tests compare what the view displays, what the session selects and what lies on disk.
 */
#pragma once
// A session over a user-data folder of its own, started from a caller's folder beside it, showing
// the tree "Letter" and the variable set "Shop". Each tree file holds one group named as the file.

#include "composer/composer_session.h"
#include "configtree/cpc_nodes.h"
#include "configtree/custom_config_tree_view.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class SessionSetUp
{
public:
    SessionSetUp()
    {
        namespace fs = std::filesystem;
        fs::create_directories(data / "trees");
        fs::create_directories(data / "vars");
        fs::create_directories(data / "caller");
        folders.CallerFolder = data / "caller/";
        folders.ProgramFolder = data.str() + "/";
        folders.ConfigDirectory = data.str() + "/";
        folders.SetUserDataFolder(data.str());
        for (const char* name : {"Another", "Letter"})
            WriteTree(folders.TreesFolder, name);
        data.Write("vars/Shop.dat", "Name=Ann\r\nCity=Bonn\r\n");
        data.Write("vars/Home.dat", "Name=Bob\r\n");
        // The session gets the same tree view that Shown reads back.
        session = std::make_unique<TComposerSession>(folders, tree);
        session->SetUserProperty("LastNameTree", "Letter");
        session->SetUserProperty("LastNameVars", "Shop");
        session->RefreshDataFileLists();
        session->LoadConfigTree(session->SelectedTree());
        session->LoadVariableSettings(session->SelectedVars());
    }

    static void WriteTree(const std::string& folder, const std::string& name)
    {
        TCustomCPCConfigTreeView written;
        written.AddGroupNode(nullptr, name);
        written.SaveToFile(folder + name + ".dat");
    }
    std::string Shown() const
    {
        const TTreeNode* first = tree.Items().GetFirstNode();
        // An empty tree gives an empty caption instead of a null dereference.
        return first ? first->Text() : "";
    }
    std::string Listed() const { return session->SelectedTree(); }
    std::string Tree(const std::string& name) const { return TempFolder::Read(folders.TreesFolder + name); }

    TempFolder data;
    TSessionFolders folders;
    TCustomCPCConfigTreeView tree;
    std::unique_ptr<TComposerSession> session;
};

class Session : public ::testing::Test, protected SessionSetUp
{
};
