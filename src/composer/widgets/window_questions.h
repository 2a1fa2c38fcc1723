#pragma once
// The window's answers to what the composer asks (composer/user_questions.h): message boxes with
// the caption "Confirmation Request", the save dialog, and the boxes that tell.

#include "composer/user_questions.h"

#include <functional>

class QWidget;

class TWindowQuestions : public TUserQuestions {
public:
    // The boxes open over `parent`; `beforeAsking` runs before each, so the window under it shows
    // what the question is about.
    explicit TWindowQuestions(QWidget* parent, std::function<void()> beforeAsking = {});

    bool YesNo(const TQuestion& question) override;
    TAnswer YesNoCancel(const std::string& question) override;
    std::string ChooseFileToWrite(const TSaveOffer& offer) override;
    void Tell(TNotice kind, const std::string& text) override;

private:
    QWidget* parent_;
    std::function<void()> beforeAsking_;
};
