#include "app/town_status.h"

#include "canvas/town_canvas.h"
#include "core/view/status_text.h"
#include "town/town_document.h"

#include <QLabel>
#include <QStatusBar>

namespace burgolan {

namespace {

QLabel* field(QStatusBar& bar, const char* name, const QString& widest, const QString& tip)
{
    auto* label = new QLabel(&bar);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(tip);
    // Wide enough for its widest text, so the fields do not jump while the pointer moves.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 8);
    bar.addPermanentWidget(label);
    return label;
}

} // namespace

TownStatus::TownStatus(QStatusBar& bar, const TownCanvas& canvas, const TownDocument& document)
    : QObject(&bar)
    , tool_(field(bar, "statusTool", QStringLiteral("Drawing Mode"), tr("The tool the pointer works with")))
    , scale_(field(bar, "statusScale", QStringLiteral("Scale 1000 %"), tr("The current building's scale: [ and ] step it")))
    , pointer_(field(bar, "statusPointer", pointerText({32767, 32767}),
                     QStringLiteral("The town pixel under the pointer (x, y from the top left)")))
    , zoom_(field(bar, "statusZoom", zoomText(16), QStringLiteral("The zoom: Ctrl++ and Ctrl+- change it, Ctrl+0 shows 100%")))
    , size_(field(bar, "statusTownSize", townSizeText({32767, 32767}),
                  QStringLiteral("The town's size in pixels (File > New Town... makes another)")))
{
    zoom_->setText(zoomText(canvas.zoom()));
    size_->setText(townSizeText(document.size()));
    connect(&canvas, &TownCanvas::pointerMoved, pointer_, [this](QPoint pixel) { pointer_->setText(pointerText(pixel)); });
    connect(&canvas, &TownCanvas::pointerLeft, pointer_, [this] { pointer_->clear(); });
    connect(&canvas, &TownCanvas::zoomChanged, zoom_, [this](double zoom) { zoom_->setText(zoomText(zoom)); });
    connect(&document, &TownDocument::townReplaced, size_,
            [this, &document] { size_->setText(townSizeText(document.size())); });
}

void TownStatus::showScale(int percent)
{
    scale_->setText(percent == 100 ? QString() : tr("Scale %1 %").arg(percent));
}

void TownStatus::showTool(const QString& name)
{
    tool_->setText(name);
}

} // namespace burgolan
