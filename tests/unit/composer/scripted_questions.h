#pragma once
// Answers the composer's questions from a script, in order, and keeps what was asked and told.
// Answers: "yes", "no", "cancel"; at a save dialog a file name (in the folder the dialog offers) or
// "cancel"; "forced" runs the forced end the test gives and answers as a forced end does, this
// and every later question cancelled. A question beyond the script fails the test.

#include "composer/user_questions.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ScriptedQuestions : public TUserQuestions {
public:
    explicit ScriptedQuestions(std::vector<std::string> answers, std::function<void()> forcedEnd = {})
        : answers_(answers.begin(), answers.end())
        , forcedEnd_(std::move(forcedEnd))
    {
    }

    bool YesNo(const TQuestion& question) override
    {
        asked.push_back(question.text);
        return Next() == "yes";
    }
    TAnswer YesNoCancel(const std::string& question) override
    {
        asked.push_back(question);
        const std::string answer = Next();
        return answer == "yes" ? TAnswer::Yes : answer == "no" ? TAnswer::No : TAnswer::Cancel;
    }
    std::string ChooseFileToWrite(const TSaveOffer& offer) override
    {
        asked.push_back("save dialog: " + offer.title);
        const std::string answer = Next();
        if (answer == "cancel")
            return "";
        if (onFileChosen)
            onFileChosen();
        return offer.folder + (offer.folder.ends_with('/') ? "" : "/") + answer;
    }
    void Tell(TNotice, const std::string& text) override { told.push_back(text); }

    bool AllAnswered() const { return answers_.empty(); }

    std::vector<std::string> asked;
    std::vector<std::string> told;
    // Runs once a file was chosen, before anything is written.
    std::function<void()> onFileChosen;

private:
    std::string Next()
    {
        if (forced_)
            return "cancel";
        if (answers_.empty()) {
            ADD_FAILURE() << "a question the script does not answer: " << (asked.empty() ? "" : asked.back());
            return "cancel";
        }
        std::string answer = std::move(answers_.front());
        answers_.pop_front();
        if (answer == "forced") {
            forced_ = true;
            if (forcedEnd_)
                forcedEnd_();
            return "cancel";
        }
        return answer;
    }

    std::deque<std::string> answers_;
    std::function<void()> forcedEnd_;
    bool forced_ = false;
};
