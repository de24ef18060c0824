#pragma once
// The colours and lettering that persistent drawing uses, as plain values the tools and the
// commands share. The brush rim and the label text are one colour on purpose (ForeColor): Text
// Color and the Drawing Options bars both set it, and whichever came last wins.
#include <QColor>
#include <QFont>

namespace burgolan {

// How labels are lettered; their colour is the shared ForeColor.
struct TextStyle {
    TextStyle();
    QFont Font;
    // HaloWidth pixels (0, none, to 4) of HaloColor around every glyph.
    int HaloWidth = 0;
    QColor HaloColor = Qt::white;
};

struct DrawingStyle {
    QColor BackColor = Qt::white; // a new town's colour, and what the eraser paints
    QColor ForeColor = Qt::black; // the brush rim and the label text
    QColor FillColor = Qt::white; // inside the brush's dabs
    TextStyle text;
};

inline TextStyle::TextStyle()
    : Font(QStringLiteral("Arial"))
{
    Font.setPointSizeF(9.75);
}

} // namespace burgolan
