// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_pane.h"

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

TEST(TextPane, IsReadOnlyWithoutWrapping) {
    TextPane pane;
    EXPECT_TRUE(pane.isReadOnly());
    EXPECT_EQ(pane.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(pane.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

} // namespace
} // namespace kvarnelis::toolkit
