// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/picture.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <array>

namespace kvarnelis::toolkit {

namespace {

int Area(QSize size) {
    return size.width() * size.height();
}

// Draws a picture as Qt's own pixmap engine would from its two files, but
// reads a file only when a pixmap of it is first asked for.
class LazyPictureEngine : public QIconEngine {
public:
    explicit LazyPictureEngine(const QString& fileName) {
        files_[0].name = fileName;
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        files_[1].name =
            dot > 0 ? fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot) : QString();
    }

    QIconEngine* clone() const override { return new LazyPictureEngine(*this); }
    QString key() const override { return QStringLiteral("kvarnelis-lazy-picture"); }
    // Asked by menus and windows long before anything is drawn; a named
    // picture of the program's own counts as there without opening it.
    bool isNull() override { return files_[0].name.isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int density = 0; density < 2; ++density) {
            if (const QSize size = NaturalSize(density); !size.isEmpty())
                sizes.append(size);
        }
        return sizes;
    }

    // The size a pixmap for size comes out at: its file's, scaled down to
    // fit, never up.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual = NaturalSize(DensityFor(size));
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture = Decoded(DensityFor(size));
        const QSize actual = actualSize(size, mode, state);
        if (picture.isNull() || actual.isEmpty())
            return {};
        if (picture.size() != actual)
            picture = picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            // Grey for a disabled command, and whatever else the style does.
            QStyleOption option;
            option.palette = QApplication::palette();
            const QPixmap generated =
                QApplication::style()->generatedIconPixmap(mode, picture, &option);
            if (!generated.isNull())
                picture = generated;
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

private:
    struct File {
        QString name;
        QSize size;     // read from the file's header once asked for
        QPixmap pixmap; // decoded once drawn
        bool sized = false;
    };

    QSize NaturalSize(int density) {
        File& file = files_[density];
        if (!file.sized && !file.name.isEmpty()) {
            file.size = QImageReader(file.name, "png").size();
            file.sized = true;
        }
        return file.size;
    }

    // The smaller of the two files that still covers size, else the larger.
    int DensityFor(QSize size) {
        const int wanted = Area(size);
        const int normal = Area(NaturalSize(0));
        const int doubled = Area(NaturalSize(1));
        if (doubled <= 0)
            return 0;
        if (std::min(normal, doubled) >= wanted)
            return normal <= doubled ? 0 : 1;
        return normal >= doubled ? 0 : 1;
    }

    QPixmap Decoded(int density) {
        File& file = files_[density];
        if (file.pixmap.isNull() && !file.name.isEmpty())
            file.pixmap = QPixmap(file.name, "png");
        return file.pixmap;
    }

    std::array<File, 2> files_;
};

} // namespace

QIcon LoadPicture(const QString& fileName) {
    return QIcon(new LazyPictureEngine(fileName));
}

} // namespace kvarnelis::toolkit
