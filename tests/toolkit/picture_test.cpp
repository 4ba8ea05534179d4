// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/picture.h"

#include "tests/support/qt_printers.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

// A picture of 32 × 32 px in red and its twin of 64 × 64 px in blue.
class PictureFiles : public ::testing::Test {
protected:
    // Called by each test when it needs the files, not in SetUp, so that a picture can also be
    // made before they exist. The function returns void because the ASSERT macros require it; a
    // failed one leaves this function only.
    void Write() const {
        QImage normal(32, 32, QImage::Format_ARGB32);
        normal.fill(Qt::red);
        ASSERT_TRUE(normal.save(folder.filePath("start.png")));
        QImage doubled(64, 64, QImage::Format_ARGB32);
        doubled.fill(Qt::blue);
        // The @2x suffix is Qt's convention for double density. Tests pass only the plain name, so
        // this twin has to be found from it, and its colour tells which file was drawn.
        ASSERT_TRUE(doubled.save(folder.filePath("start@2x.png")));
    }
    QString Name() const { return folder.filePath("start.png"); }

    // Each test gets a fresh fixture and so an empty folder, which is removed together with its
    // files when the fixture goes.
    QTemporaryDir folder;
};

QColor Centre(const QPixmap& pixmap) {
    // The image is measured in device pixels, so a pixmap of 64 × 64 is read at (32, 32) whatever
    // its device pixel ratio.
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST_F(PictureFiles, TakesTheFileThatTheDensityNeeds) {
    Write();
    const QIcon picture = LoadPicture(Name());
    EXPECT_FALSE(picture.isNull());

    const QPixmap normal = picture.pixmap(QSize(32, 32), 1.0);
    EXPECT_EQ(normal.size(), QSize(32, 32));
    EXPECT_EQ(Centre(normal), QColor(Qt::red));

    // The size asked for is logical: 32 at density 2.0 needs 64 device pixels, which the blue file
    // has exactly.
    const QPixmap doubled = picture.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(doubled.size(), QSize(64, 64)) << "sharp at double density";
    EXPECT_EQ(Centre(doubled), QColor(Qt::blue));

    EXPECT_EQ(picture.pixmap(QSize(16, 16), 1.0).size(), QSize(16, 16)) << "scaled down to fit";
    EXPECT_EQ(picture.actualSize(QSize(256, 256)), QSize(64, 64)) << "never scaled up";
    EXPECT_EQ(picture.availableSizes(), (QList<QSize>{{32, 32}, {64, 64}}));
}

TEST_F(PictureFiles, ReadsNothingBeforeItIsDrawn) {
    // Made while its files are not there yet: made lazily, it still draws.
    const QIcon picture = LoadPicture(Name());
    Write();
    EXPECT_EQ(Centre(picture.pixmap(QSize(32, 32), 1.0)), QColor(Qt::red));
}

TEST_F(PictureFiles, DrawsItselfGreyWhenDisabledAndIntoAPainter) {
    Write();
    const QIcon picture = LoadPicture(Name());
    // Only a difference from pure red is required, since the exact grey is left to the style.
    EXPECT_NE(Centre(picture.pixmap(QSize(32, 32), QIcon::Disabled)), QColor(Qt::red));

    QImage canvas(32, 32, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    picture.paint(&painter, canvas.rect());
    // Ends the painting before the canvas is read. The canvas began white, so red at its centre
    // can only come from the picture.
    painter.end();
    EXPECT_EQ(canvas.pixelColor(16, 16), QColor(Qt::red));
}

TEST_F(PictureFiles, MissingFilesDrawNothing) {
    const QIcon picture = LoadPicture(folder.filePath("missing.png"));
    // The pixmap is null, not a transparent one of the requested size.
    EXPECT_TRUE(picture.pixmap(QSize(32, 32)).isNull());
}

} // namespace
} // namespace kvarnelis::toolkit
