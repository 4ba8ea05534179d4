// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the print module offers the program, by name: KvarnelisPrint shows
// Qt's print dialog over parent and, when the user prints, hands paint the
// printer to draw its pages on. Returns 1 when printed, 0 when cancelled.

class QPagedPaintDevice;
class QWidget;

using KvarnelisPaintPages = void (*)(QPagedPaintDevice& device, void* context);
using KvarnelisPrintFunction = int (*)(QWidget* parent, KvarnelisPaintPages paint, void* context);
inline constexpr const char* KvarnelisPrintSymbol = "KvarnelisPrint";
