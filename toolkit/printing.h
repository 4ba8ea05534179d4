// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QPagedPaintDevice;

namespace kvarnelis::toolkit {

// Draws every page of a document onto a printer or any paged device.
using PagePainter = std::function<void(QPagedPaintDevice& device)>;

enum class PrintResult { Printed, Cancelled };

// Asks through Qt's print dialog where to print, on A4 upright, then prints
// with paint. Every printing of the program goes through here.
using Printer = std::function<PrintResult(const PagePainter& paint)>;
PrintResult Print(const PagePainter& paint);

// Puts printer in the place of the dialog, for instance so that a test can
// print onto a file; returns the one it replaces. An empty printer brings the
// dialog back.
Printer SetPrinter(Printer printer);

} // namespace kvarnelis::toolkit
