// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/files.h"

#include "tests/support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

class Files : public ::testing::Test {
protected:
    QString Path(const char* name) const { return folder.filePath(name); }
    QByteArray Content(const char* name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // GoogleTest makes a new fixture for each test, so each starts with an empty folder, which is
    // deleted with its contents afterwards.
    QTemporaryDir folder;
};

TEST_F(Files, AreWrittenWholeAndReadBack) {
    EXPECT_EQ(WriteFileWhole(Path("line.kvl"), "first"), std::nullopt);
    EXPECT_EQ(WriteFileWhole(Path("line.kvl"), "second"), std::nullopt) << "replaced";
    const FileBytes read = ReadFileStart(Path("line.kvl"), 100);
    ASSERT_TRUE(read.bytes);
    EXPECT_EQ(*read.bytes, "second");
    // The folder must hold this one name, so replacing a file may leave no temporary or backup
    // copy beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"line.kvl"});
}

TEST_F(Files, ReadNoMoreThanOneByteBeyondTheLimit) {
    ASSERT_EQ(WriteFileWhole(Path("long.kvl"), QByteArray(5000, 'x')), std::nullopt);
    // The one byte over lets a caller see that size exceeds limit without the whole file being
    // read.
    const FileBytes read = ReadFileStart(Path("long.kvl"), 1000);
    ASSERT_TRUE(read.bytes);
    EXPECT_EQ(read.bytes->size(), 1001) << "enough to tell that it is too long";
}

TEST_F(Files, SayWhyTheyCannotBeRead) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.kvl"));
    // Faults are compared word for word, so rewording a message means changing it here too.
    EXPECT_EQ(ReadFileStart(Path("missing.kvl"), 100).fault, "такого файла нет");
    EXPECT_EQ(ReadFileStart(Path("folder.kvl"), 100).fault, "это папка, а не файл");
}

TEST_F(Files, ANameIsShortenedToWhatAFileSystemTakes) {
    // 200 Cyrillic letters are 400 bytes of UTF-8.
    const QString name = FileNameWithin(QString(200, QChar(0x0416)), ".pdf");
    EXPECT_LE(name.toUtf8().size(), 255);
    // The ending takes 4 of the 255 bytes and leaves 251: 125 letters of 2 bytes make 250, and one
    // more would make 252.
    EXPECT_EQ(name, QString(125, QChar(0x0416)) + ".pdf");
    EXPECT_EQ(WriteFileWhole(Path(name.toUtf8().constData()), "x"), std::nullopt);
    // Each of these is 4 bytes in UTF-8 but two QChars, so 62 fit in 248 bytes, and a cut by QChar
    // could split a pair.
    const QString emoji = FileNameWithin(QString::fromUtf8("😀").repeated(100), ".pdf");
    EXPECT_EQ(emoji, QString::fromUtf8("😀").repeated(62) + ".pdf") << "never half a character";
    EXPECT_EQ(FileNameWithin("Линия 3", ".pdf"), "Линия 3.pdf");
}

TEST_F(Files, APipeOrADeviceIsRefusedAtOnceNotWaitedOn) {
    // Opened for reading, a named pipe with no writer would block for ever.
    const QByteArray pipe = QFile::encodeName(Path("pipe.kvl"));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    const QString refused = "это не обычный файл, а канал или устройство";
    EXPECT_EQ(ReadFileStart(Path("pipe.kvl"), 100).fault, refused);
    // This device never reports an end, so it is the kind of file that must decide, not its size
    // or a read.
    EXPECT_EQ(ReadFileStart("/dev/zero", 100).fault, refused);
    // The link's target is what counts, so the kind must be looked up through the link.
    ASSERT_TRUE(QFile::link(Path("pipe.kvl"), Path("link.kvl")));
    EXPECT_EQ(ReadFileStart(Path("link.kvl"), 100).fault, refused) << "nor through a link";
}

TEST_F(Files, SayWhyTheyCannotBeWrittenAndLeaveWhatIsThere) {
    // A missing folder is not created; the message gives its full path.
    EXPECT_EQ(WriteFileWhole(Path("none/line.kvl"), "x"), "нет папки «" + Path("none") + "»");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.kvl"));
    EXPECT_EQ(WriteFileWhole(Path("folder.kvl"), "x"), "на этом месте папка");
    // A write that replaces its target must not remove or replace a folder of that name.
    EXPECT_TRUE(QFileInfo(Path("folder.kvl")).isDir());
}

} // namespace
} // namespace kvarnelis::toolkit
