// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kvarnelis::toolkit {

enum class FileChoice { Open, Save };

// What a file dialog is asked: for which command, with which caption and
// filter ("Файлы линии (*.kvl)"), the suffix a typed name gets when it has
// none, and where it starts.
struct FileQuestion {
    FileChoice choice;
    QString caption;
    QString filter;
    QString defaultSuffix;
    QString start;
};

// The path the user chose, or an empty text when the dialog was cancelled.
// Every file dialog of the program goes through here.
using FileChooser = std::function<QString(const FileQuestion& question)>;
QString ChooseFile(const FileQuestion& question);

// Puts chooser in the place of Qt's dialog, for instance so that a test can
// answer with a path; returns the chooser it replaces. An empty chooser
// brings the dialog back.
FileChooser SetFileChooser(FileChooser chooser);

} // namespace kvarnelis::toolkit
