// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefile/line_document.h"

#include <utility>

namespace kvarnelis {

void LineDocument::Stored(std::string path, LineRecord line) {
    // The key must be copied from path before the next line moves it away; the other order would
    // file the record under a moved-from string.
    held_[path] = std::move(line);
    path_ = std::move(path);
}

void LineDocument::Forget() {
    path_.clear();
}

void LineDocument::Belong(std::string path) {
    path_ = std::move(path);
}

bool LineDocument::Changed(const LineRecord& line) const {
    // A path that Belong set but that has no record in held_ counts as unchanged, as there is
    // nothing to compare the line with.
    const auto held = held_.find(path_);
    return hasFile() && held != held_.end() && line != held->second;
}

bool LineDocument::NeedsSaving(const LineRecord& line, bool dataEntered) const {
    return hasFile() ? Changed(line) : HoldsEntry(line, dataEntered);
}

bool LineDocument::HoldsEntry(const LineRecord& line, bool dataEntered) {
    // A name given is something to lose as well.
    return dataEntered || !line.LineTitle.empty() || !line.LineObject.empty();
}

bool LineDocument::Differs(const std::string& path, const LineRecord& line) const {
    // An unknown path gives false, so a caller can't tell it from a file that holds the same line.
    const auto held = held_.find(path);
    return held != held_.end() && line != held->second;
}

void LineDocument::Held(const std::string& path, LineRecord line) {
    held_[path] = std::move(line);
}

std::string LineDocument::SaveQuestion() const {
    if (!hasFile())
        return "Сохранить введённую линию?";
    return "Сохранить изменения в «" + path_ + "»?";
}

} // namespace kvarnelis
