// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefile/line_document.h"

#include <utility>

namespace kvarnelis {

void LineDocument::Stored(std::string path, LineRecord line) {
    path_ = std::move(path);
    stored_ = std::move(line);
}

void LineDocument::Forget() {
    path_.clear();
    stored_.reset();
}

bool LineDocument::Changed(const LineRecord& line) const {
    return stored_ && line != *stored_;
}

std::string LineDocument::SaveQuestion() const {
    return "Сохранить изменения в «" + path_ + "»?";
}

} // namespace kvarnelis
