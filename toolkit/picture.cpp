#include "toolkit/picture.h"

namespace kvarnelis::toolkit {

QIcon LoadPicture(const QString& fileName) {
    QIcon picture(fileName);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        picture.addFile(fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot));
    return picture;
}

} // namespace kvarnelis::toolkit
