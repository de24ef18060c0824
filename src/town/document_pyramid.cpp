#include "town/document_pyramid.h"

#include "town/town_document.h"

namespace burgolan {

DocumentPyramid::DocumentPyramid(const TownDocument& document, QObject* parent)
    : QObject(parent)
    , document_(document)
{
    connect(&document, &TownDocument::changed, this,
            [this](const QRect& rect) {
                pyramid_.update(document_.image(), rect);
                half_.update(document_.image(), rect);
            });
    connect(&document, &TownDocument::townReplaced, this, [this] {
        pyramid_.clear();
        half_.clear();
    });
}

const ViewPyramid& DocumentPyramid::built(const std::function<void(int done, int total)>& progress)
{
    if (!pyramid_.isBuilt())
        pyramid_.build(document_.image(), progress);
    return pyramid_;
}

} // namespace burgolan
