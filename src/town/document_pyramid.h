#pragma once
// A document's reduced-copy pyramid, built on the first frame that needs it and kept current from
// then on: every changed rectangle (drawing, undo, redo) is reduced again, and a new picture
// drops it until it is needed again.
#include "town/view_pyramid.h"

#include <QObject>

namespace burgolan {

class TownDocument;

class DocumentPyramid : public QObject {
    Q_OBJECT
public:
    explicit DocumentPyramid(const TownDocument& document, QObject* parent = nullptr);

    // The pyramid, built first where it is not; it stays unbuilt when there is no memory for it.
    const ViewPyramid& built();
    const ViewPyramid& pyramid() const { return pyramid_; }

private:
    const TownDocument& document_;
    ViewPyramid pyramid_;
};

} // namespace burgolan
