#include "town/town_file/item_json.h"

#include "core/files/convert_here.h"

#include <QCryptographicHash>

namespace burgolan {

namespace {

// The same picture content gets the same member, whatever QImage holds it.
QByteArray pictureMemberName(const QImage& picture)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const qint32 size[3] = {picture.width(), picture.height(), int(picture.format())};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
    const qsizetype rowBytes = qsizetype(picture.width()) * picture.depth() / 8;
    for (int y = 0; y < picture.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes));
    return "burgolan/pictures/" + hash.result().toHex() + ".png";
}

} // namespace

QByteArray numberedSheetMember(int sheet)
{
    return "burgolan/labels/" + QByteArray::number(sheet) + ".png";
}

void ItemPictureNamer::byContent(const QImage& picture)
{
    // A picture shared by many buildings (QImage's implicit sharing keeps one cache key) is
    // hashed once.
    if (!pictures_ || pictures_->byKey.count(picture.cacheKey()))
        return;
    QByteArray member = pictureMemberName(picture);
    if (stored_.insert(member).second)
        pictures_->members.push_back({QString::fromLatin1(member), picture});
    pictures_->byKey.emplace(picture.cacheKey(), std::move(member));
}

void ItemPictureNamer::sheet(const QImage& sheet)
{
    if (pictures_ && pictures_->labelsByContent)
        byContent(sheet);
    else if (!pictures_)
        ++sheets_;
    else
        pictures_->members.push_back({QString::fromLatin1(numberedSheetMember(sheets_++)), sheet});
}

const QImage* LoadedPictures::picture(const QString& name, QString& error)
{
    auto found = loaded_.find(name);
    if (found == loaded_.end()) {
        QImage picture = load_(name, error);
        if (picture.isNull())
            return nullptr;
        // Pictures are drawn premultiplied; converting back from PNG's straight alpha gives
        // the very bytes they had.
        // Converted here: Qt's own conversion of a big picture waits for a thread pool that may
        // never start.
        if (picture.hasAlphaChannel())
            picture = convertHere(picture, QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull()) {
            error = QStringLiteral("there is not enough memory for the picture %1").arg(name);
            return nullptr;
        }
        found = loaded_.emplace(name, std::move(picture)).first;
    }
    return &found->second;
}

} // namespace burgolan
