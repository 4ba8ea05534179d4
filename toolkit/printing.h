// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace kvarnelis::toolkit {

// Draws every page of a document onto a printer or any paged device.
using PagePainter = std::function<void(QPagedPaintDevice& device)>;

enum class PrintResult { Printed, Cancelled, Unavailable };

// Asks through Qt's print dialog where to print, then prints with paint.
// Every printing of the program goes through here. The dialog lives in the
// print module, which is loaded on the first call.
using Printer = std::function<PrintResult(const PagePainter& paint)>;
PrintResult Print(const PagePainter& paint);

// Puts printer in the place of the dialog, for instance so that a test can
// print onto a file; returns the one it replaces. An empty printer brings the
// dialog back.
Printer SetPrinter(Printer printer);

// The print module's file, where one is found; empty where none is.
QString PrintModulePath();

} // namespace kvarnelis::toolkit
