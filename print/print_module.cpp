// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's print dialog and printer, in a module of their own that the program
// loads when "Печать…" is first chosen: linked into the program, Qt's print
// support would cost every start-up about 1.7 M instructions.

#include "print/print_module.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT int KvarnelisPrint(QWidget* parent, KvarnelisPaintPages paint,
                                            void* context) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать отчёта"));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    paint(printer, context);
    return 1;
}
