#include "support/tool_fixture.h"

#include "canvas/town_canvas.h"
#include "canvas/town_view.h"

#include <QTest>

namespace burgolan::test {

ToolFixture::ToolFixture(QSize town)
    : palette(&window)
{
    QImage white(town, QImage::Format_RGB32);
    white.fill(style.BackColor);
    document.replaceTown(std::move(white));
    view_ = new TownView(&window);
    window.resize(900, 700);
    view_->place(QRect(0, 0, 860, 660), QRect(0, 660, 860, 16), QRect(860, 0, 16, 660));
    view_->showDocument(document);
    view_->fit_town_view();
    router_ = std::make_unique<ToolRouter>(*canvas(), document);
    registry_ = new ToolRegistry(*router_, &window);
    canvas()->setInput(router_.get());
}

ToolFixture::~ToolFixture()
{
    // The canvas hands its events to the router: stop that before the router goes.
    canvas()->setInput(nullptr);
}

TownCanvas* ToolFixture::canvas()
{
    return view_->PictureTown();
}

ToolContext ToolFixture::context()
{
    return ToolContext{document, palette, *canvas(), style, &window};
}

void ToolFixture::show()
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

} // namespace burgolan::test
