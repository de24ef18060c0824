#pragma once
// A document's reduced copies for zoomed-out views: the pyramid, built on the first frame that
// needs it, and the halved town around the view. Both are kept current from then on: every
// changed rectangle (drawing, undo, redo) is reduced again, and a new picture drops them until
// they are needed again.
#include "town/half_reduction.h"
#include "town/view_pyramid.h"

#include <QObject>

namespace burgolan {

class TownDocument;

class DocumentPyramid : public QObject {
    Q_OBJECT
public:
    explicit DocumentPyramid(const TownDocument& document, QObject* parent = nullptr);

    // The pyramid, built first where it is not; it stays unbuilt when there is no memory for it.
    // `progress` hears how far a build has got (see ViewPyramid::build).
    const ViewPyramid& built(const std::function<void(int done, int total)>& progress = {});
    const ViewPyramid& pyramid() const { return pyramid_; }
    HalfReduction& half() { return half_; }

private:
    const TownDocument& document_;
    ViewPyramid pyramid_;
    HalfReduction half_;
};

} // namespace burgolan
