// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/printing.h"

#include "toolkit/replaceable.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace kvarnelis::toolkit {

namespace {

// Passes the caller's PagePainter to the current Printer, which at first is the dialog route here.
// The painter is called only once a destination is accepted, so a cancelled print draws nothing.
PrintResult PrintThroughDialog(const PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The dialog works on this printer through a pointer, so the printer must outlive it.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Печать отчёта"));
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    // The user may have changed the paper or orientation by now, so paint must take the page's
    // measures from the device.
    paint(printer);
    return PrintResult::Printed;
}

Replaceable<PrintResult(const PagePainter&)>& Printers() {
    static Replaceable<PrintResult(const PagePainter&)> printers(PrintThroughDialog);
    return printers;
}

} // namespace

PrintResult Print(const PagePainter& paint) {
    return Printers()(paint);
}

Printer SetPrinter(Printer printer) {
    return Printers().Replace(std::move(printer));
}

} // namespace kvarnelis::toolkit
