// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/printing.h"

#include "toolkit/replaceable.h"

#include "print/print_module.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace kvarnelis::toolkit {

namespace {

void PaintThrough(QPagedPaintDevice& device, void* context) {
    (*static_cast<const PagePainter*>(context))(device);
}

PrintResult PrintThroughModule(const PagePainter& paint) {
    const QString path = PrintModulePath();
    if (path.isEmpty())
        return PrintResult::Unavailable;
    // Loaded once and kept: it goes when the program ends.
    static QLibrary module(path);
    const auto print =
        reinterpret_cast<KvarnelisPrintFunction>(module.resolve(KvarnelisPrintSymbol));
    if (!print)
        return PrintResult::Unavailable;
    const int printed =
        print(QApplication::activeWindow(), PaintThrough, const_cast<PagePainter*>(&paint));
    return printed == 1 ? PrintResult::Printed : PrintResult::Cancelled;
}

Replaceable<PrintResult(const PagePainter&)>& Printers() {
    static Replaceable<PrintResult(const PagePainter&)> printers(PrintThroughModule);
    return printers;
}

} // namespace

QString PrintModulePath() {
    const QString name = QFileInfo(QString::fromUtf8(KVARNELIS_PRINT_MODULE_BUILT)).fileName();
    const QString installed =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(KVARNELIS_PRINT_MODULE_INSTALLED "/") + name);
    for (const QString& candidate : {installed, QString::fromUtf8(KVARNELIS_PRINT_MODULE_BUILT)}) {
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    }
    return {};
}

PrintResult Print(const PagePainter& paint) {
    return Printers()(paint);
}

Printer SetPrinter(Printer printer) {
    return Printers().Replace(std::move(printer));
}

} // namespace kvarnelis::toolkit
