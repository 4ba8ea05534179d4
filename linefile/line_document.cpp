// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefile/line_document.h"

#include <utility>

namespace kvarnelis {

void LineDocument::Stored(std::string path, LineRecord line) {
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
    const auto held = held_.find(path_);
    return hasFile() && held != held_.end() && line != held->second;
}

bool LineDocument::NeedsSaving(const LineRecord& line, bool dataEntered) const {
    // A name given is something to lose as well.
    return hasFile() ? Changed(line) : dataEntered || !line.title.empty() || !line.object.empty();
}

std::string LineDocument::SaveQuestion() const {
    if (!hasFile())
        return "Сохранить введённую линию?";
    return "Сохранить изменения в «" + path_ + "»?";
}

} // namespace kvarnelis
