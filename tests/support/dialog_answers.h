// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/file_dialog.h"
#include "toolkit/message_box.h"

#include <QStringList>

#include <deque>

namespace kvarnelis::tests {

// While it lives, the file dialogs and the save question are answered from
// the queues below, in order, instead of being shown; an empty queue
// answers as a user who cancels. What was asked is kept.
class DialogAnswers {
public:
    DialogAnswers()
        : previousChooser_(toolkit::SetFileChooser([this](const toolkit::FileQuestion& question) {
            fileQuestions.push_back(question);
            return Take(paths, QString());
        }))
        , previousQuestion_(toolkit::SetSaveQuestionHandler([this](const QString& question) {
            saveQuestions.append(question);
            return Take(answers, toolkit::SaveAnswer::Cancel);
        })) {}
    ~DialogAnswers() {
        toolkit::SetFileChooser(std::move(previousChooser_));
        toolkit::SetSaveQuestionHandler(std::move(previousQuestion_));
    }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    std::deque<QString> paths;               // chosen in the file dialogs
    std::deque<toolkit::SaveAnswer> answers; // to "save the changes first?"
    std::vector<toolkit::FileQuestion> fileQuestions;
    QStringList saveQuestions;

private:
    template <typename T> static T Take(std::deque<T>& queue, T otherwise) {
        if (queue.empty())
            return otherwise;
        T first = std::move(queue.front());
        queue.pop_front();
        return first;
    }

    toolkit::FileChooser previousChooser_;
    toolkit::SaveQuestionHandler previousQuestion_;
};

} // namespace kvarnelis::tests
