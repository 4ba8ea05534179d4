// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"
#include "toolkit/application.h"
#include "toolkit/message_box.h"
#include "ui/tbase.h"
#include "ui/wire_catalogue_window.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    // Any option is for the program without its window.
    if (kvarnelis::cli::WantsCommandLine(argc, argv))
        return kvarnelis::cli::RunCommandLine(argc, argv);
    return kvarnelis::toolkit::RunApplication(argc, argv, [] {
        // The designer's own wires, before any line names one.
        const std::optional<QString> unread = kvarnelis::ui::LoadOwnWires();
        auto window = std::make_unique<kvarnelis::ui::TBase>();
        if (unread) {
            QMetaObject::invokeMethod(
                window.get(), [text = *unread] { kvarnelis::toolkit::ShowMessage(text); },
                Qt::QueuedConnection);
        }
        // A line file named on the command line, as a desktop passes one on a
        // double-click. It opens once the window is up, so that a message
        // about a bad file stands over the window.
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() > 1) {
            QMetaObject::invokeMethod(
                window.get(),
                [target = window.get(), path = arguments.at(1)] { target->OpenLineFile(path); },
                Qt::QueuedConnection);
        }
        return window;
    });
}
