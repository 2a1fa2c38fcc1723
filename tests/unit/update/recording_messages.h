/*
 * Implements UpdateCheckMessages by appending each call's arguments to a public list, so tests can
 * inspect what the check would have shown and in what order.
 */
#pragma once
// Answers the update check's messages by writing down what it would have shown.

#include "update/update_check_messages.h"

#include <string>
#include <vector>

class RecordingMessages : public UpdateCheckMessages {
public:
    struct Information {
        WindowHandle owner;
        std::string caption;
        std::string text;
    };
    std::vector<Information> informations;
    std::vector<UpdateResultTexts> results;

    void ShowInformation(WindowHandle owner, const std::string& caption, const std::string& text) override
    {
        informations.push_back({owner, caption, text});
    }
    void ShowUpdateResult(const UpdateResultTexts& texts) override { results.push_back(texts); }

    // True when neither kind of message has been recorded since the lists were last cleared.
    bool ShowedNothing() const { return informations.empty() && results.empty(); }
};
