#pragma once
// What each kind of item's part of a town file description is written with and read into: the
// members holding the items' pictures, named once as the items are listed, written as the items
// are written, and loaded once as they are read.
#include "town/town_file/item_description.h"
#include "town/town_file/json_text.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <map>
#include <set>

namespace burgolan {

// The members an item's description names for its pictures; empty where it has none.
struct ItemMembers {
    QString picture;  // a building's picture, a label's sheet, a placed picture
    QString original; // a building's bitmap it can be turned again from
};

// Gives the items' pictures their members, as nameItemPictures() lists them. Without
// `pictures` it only counts the numbered sheets (where a list written in parts starts its own).
class ItemPictureNamer {
public:
    explicit ItemPictureNamer(ItemPictures* pictures) : pictures_(pictures) {}

    // A picture named by its content: the same pixels in many items are one member.
    void byContent(const QImage& picture);
    // A label's sheet: by content, or numbered among the sheets, as a town file numbers them.
    void sheet(const QImage& sheet);
    // How many numbered sheets it has named.
    int numberedSheets() const { return sheets_; }

private:
    ItemPictures* pictures_;
    std::set<QByteArray> stored_;
    int sheets_ = 0;
};

// The members of numbered sheets: the first one is 0.
QByteArray numberedSheetMember(int sheet);

// Writes items into `json`, naming the members ItemPictures gave their pictures.
class ItemJsonWriter {
public:
    // `firstSheet`: how many numbered sheets come before the items written.
    ItemJsonWriter(JsonText& json, const ItemPictures& pictures, int firstSheet)
        : json_(json), pictures_(pictures), sheets_(firstSheet)
    {
    }

    JsonText& json() { return json_; }
    // The member of a picture named by its content.
    const QByteArray& member(const QImage& picture) const { return pictures_.byKey.at(picture.cacheKey()); }
    // The member of the next label's sheet.
    QByteArray sheetMember(const QImage& sheet)
    {
        return pictures_.labelsByContent ? member(sheet) : numberedSheetMember(sheets_++);
    }

private:
    JsonText& json_;
    const ItemPictures& pictures_;
    int sheets_;
};

// The pictures the decoded items name, each member loaded once and shared by every item naming
// it; premultiplied where it has alpha, as pictures are drawn.
class LoadedPictures {
public:
    explicit LoadedPictures(const MemberLoader& load) : load_(load) {}

    // nullptr with the reason in `error` when the member cannot be loaded.
    const QImage* picture(const QString& member, QString& error);

private:
    const MemberLoader& load_;
    std::map<QString, QImage> loaded_;
};

} // namespace burgolan
