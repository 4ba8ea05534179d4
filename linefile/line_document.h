// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "linefile/line_record.h"

#include <map>
#include <string>

namespace kvarnelis {

// The line as a document: the file it was last opened from or saved to, what
// each file read or written this session holds, and whether the line of the
// moment needs saving before it may be thrown away.
class LineDocument {
public:
    // The file's absolute path, UTF-8; empty for a line of no file.
    const std::string& path() const { return path_; }
    bool hasFile() const { return !path_.empty(); }

    // The line was read from path or written to it, as it stands in line.
    void Stored(std::string path, LineRecord line);
    // A new line, of no file.
    void Forget();
    // The line belongs to path again, as undo puts back an opening or a
    // reset; empty for no file. What the file holds stays as last read or
    // written, so that a file saved since is judged by what it holds now.
    void Belong(std::string path);

    // Whether the line differs from what its file holds. A line of no file
    // has nothing to differ from.
    bool Changed(const LineRecord& line) const;
    // Whether throwing the line away loses anything: a line of a file that
    // differs from it, or a line of no file with an element entered.
    bool NeedsSaving(const LineRecord& line, bool dataEntered) const;

    // Whether a line of no file has something to lose: an element entered
    // or a name given.
    static bool HoldsEntry(const LineRecord& line, bool dataEntered);
    // Whether `line` differs from what the file at path holds, as last read
    // or written this session.
    bool Differs(const std::string& path, const LineRecord& line) const;
    // The file at path now holds `line`, the line on show staying where it
    // belongs.
    void Held(const std::string& path, LineRecord line);

    // What the user is asked before the changes are thrown away.
    std::string SaveQuestion() const;

private:
    std::string path_;
    std::map<std::string, LineRecord> held_; // by path
};

} // namespace kvarnelis
