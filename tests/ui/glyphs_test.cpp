// SPDX-License-Identifier: GPL-3.0-or-later
// Every character the program can write has a glyph in every font it
// writes with: the window's, the dialogs', the report's and the profile's.
// A missing one draws nothing or a box, as "ρ₁" did with Liberation 1.

#include "toolkit/fonts.h"
#include "ui/tbase.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QRawFont>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace kvarnelis::tests {
namespace {

// Every character of every string literal in the program's own sources,
// comments left out: the texts it can show are all written there.
std::set<char32_t> CharactersOfTheProgram() {
    std::set<char32_t> characters;
    const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    for (const char* folder : {"app", "cli", "core", "disk", "document", "linefile", "linetable",
                               "proposal", "report", "toolkit", "ui"}) {
        QDirIterator files(QStringLiteral(KVARNELIS_SOURCE_DIR "/") + QString::fromLatin1(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString text = QString::fromUtf8(file.readAll()).remove(comment);
            for (const QRegularExpressionMatch& match : literal.globalMatch(text)) {
                for (const char32_t c : match.captured(1).toUcs4()) {
                    if (c >= 0x20)
                        characters.insert(c);
                }
            }
        }
    }
    return characters;
}

TEST(Glyphs, EveryFontInUseHasEveryCharacterTheProgramWrites) {
    const std::set<char32_t> characters = CharactersOfTheProgram();
    ASSERT_TRUE(characters.contains(U'₀')) << "the sources were read";
    ASSERT_TRUE(characters.contains(U'ρ'));

    const ui::TBase window;
    QFont report(toolkit::TextFamily());
    QFont mono(toolkit::FixedPitchFamily());
    mono.setStyleHint(QFont::TypeWriter);
    const std::pair<const char*, QFont> fonts[] = {{"the window's", window.font()},
                                                   {"the dialogs'", QApplication::font()},
                                                   {"the report's and the profile's", report},
                                                   {"the report's listings'", mono}};
    for (const auto& [role, font] : fonts) {
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid()) << role;
        QString missing;
        for (const char32_t c : characters) {
            if (!raw.supportsCharacter(c))
                missing += QString::fromUcs4(&c, 1);
        }
        EXPECT_EQ(missing, QString())
            << role << " font " << raw.familyName().toStdString() << " lacks them";
    }
}

} // namespace
} // namespace kvarnelis::tests
