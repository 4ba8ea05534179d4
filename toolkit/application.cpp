// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/application.h"

#include "toolkit/translation.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kvarnelis::toolkit {

namespace {

// QMessageLogContext cannot be copied, so its parts are kept.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// Qt's complaints while it looks for a display, kept back so that a failure
// to find one is reported in the program's words alone.
QList<HeldMessage>& HeldMessages() {
    static QList<HeldMessage> messages;
    return messages;
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs("Кварнелис: не удалось открыть графический дисплей. Запустите программу в "
                   "графическом сеансе или без экрана так: xvfb-run kvarnelis\n",
                   stderr);
        std::_Exit(1);
    }
    HeldMessages().append(
        {type, context.file, context.line, context.function, context.category, text});
}

} // namespace

int RunApplication(int& argc, char** argv,
                   const std::function<std::unique_ptr<QWidget>()>& create) {
    // Qt hands back its own default handler when none was installed before.
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& held : std::as_const(HeldMessages())) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        previous(held.type, context, held.text);
    }
    HeldMessages().clear();
    InstallRussianTranslation();

    const std::unique_ptr<QWidget> window = create();
    window->show();
    return QApplication::exec();
}

} // namespace kvarnelis::toolkit
