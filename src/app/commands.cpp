#include "app/commands.h"

#include "app/about_box.h"
#include "app/user_guide.h"
#include "app/edit_commands.h"
#include "app/find_commands.h"
#include "app/scale_commands.h"
#include "app/item_commands.h"
#include "app/layer_commands.h"
#include "app/line_street_commands.h"
#include "platform/look.h"
#include "app/main_window.h"
#include "app/path_commands.h"
#include "app/scatter_commands.h"
#include "app/splash_window.h"
#include "app/text_path_commands.h"
#include "app/tool_bar_commands.h"
#include "app/view_commands.h"
#include "app/vtt_commands.h"
#include "canvas/town_canvas.h"
#include "canvas/town_view.h"
#include "core/number_text.h"
#include "core/view/zoom.h"
#include "files/export_picture.h"
#include "files/new_town.h"
#include "files/place_picture.h"
#include "files/png_size_setting.h"
#include "files/recent_towns.h"
#include "files/town_commands.h"
#include "palette/building_palette.h"
#include "palette/palette_commands.h"
#include "printing/print_commands.h"
#include "printing/print_options_window.h"
#include "tools/building_rotation.h"
#include "tools/building_tool.h"
#include "tools/drawing_mode.h"
#include "tools/halo_dialog.h"
#include "tools/halo_settings.h"
#include "tools/text_label.h"
#include "tools/text_style.h"
#include "tools/town_grid.h"

#include <QAction>
#include <QScrollBar>

namespace burgolan {

namespace {

void installTownCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    TownDocument& document = window.document();
    QObject::connect(menus.mNew, &QAction::triggered, &window, [&window] {
        newTown(window.document(), window.style().BackColor, &window);
    });
    QObject::connect(menus.mOpen, &QAction::triggered, &window, [&window] {
        openTown(window.townOpener(), window.document(), window.CommonDialog1(), window.townFiles(), &window);
    });
    QObject::connect(menus.mSave, &QAction::triggered, &window, [&window] { saveTown(window.document(), &window); });
    QObject::connect(menus.mSaveAs, &QAction::triggered, &window, [&window] {
        saveTownAs(window.document(), window.CommonDialog1(), window.townFiles(), &window);
    });
    QObject::connect(menus.mPlacePicture, &QAction::triggered, &window, [&window] {
        placePicture(window.document(), window.selection(), window.CommonDialog1(), window.townFiles(),
                     window.townView()->shownTownMiddle(), &window);
    });
    menus.mSmallerPng->setChecked(rememberedPngSize() == png::PngSize::Smaller);
    QObject::connect(menus.mSmallerPng, &QAction::toggled, &window, [](bool checked) {
        rememberPngSize(checked ? png::PngSize::Smaller : png::PngSize::Fast);
    });
    // Save Town writes to the town's own file, so it is there exactly while the town has one.
    menus.mSave->setEnabled(document.hasFile());
    QObject::connect(&document, &TownDocument::fileNameChanged, menus.mSave,
                     [save = menus.mSave, &document] { save->setEnabled(document.hasFile()); });
    // Every file the town is opened from or saved to becomes the newest recent town.
    QObject::connect(&document, &TownDocument::fileNameChanged, &window, [](const QString& name) { rememberRecentTown(name); });
    new RecentTownsMenu(*menus.mRecent, [&window](const QString& path) { window.openTownAsked(path); });
    // A new or opened town gets its scroll bars and place in the view.
    QObject::connect(&document, &TownDocument::townReplaced, &window, [view = window.townView()] { view->fit_town_view(); });
}

// The grid cell a layout may take as its scale: the grid's while View > Grid shows it.
int shownGridCell(const MainWindow& window)
{
    const auto* grid = window.findChild<const TownGrid*>();
    return grid && grid->shown() ? grid->look().geometry.cell : 0;
}

// The Grid Settings' grid, shown or not: what the players' pictures and printing draw over the town.
GridLook townGridLook(const MainWindow& window)
{
    const auto* grid = window.findChild<const TownGrid*>();
    return grid ? grid->look() : GridLook{};
}

void installPrinting(MainWindow& window)
{
    auto* settings = new PrinterSettings(&window);
    const MenuActions& menus = window.menus();
    QObject::connect(menus.mPageSetup, &QAction::triggered, &window, [&window, settings] {
        pageSetup(window.CommonDialog1(), settings->printer(), &window);
    });
    QObject::connect(menus.mPrintOptions, &QAction::triggered, &window, [&window, settings] {
        printOptions(printContext(window.document(), settings->printer(), shownGridCell(window)), &window);
    });
    QObject::connect(menus.mPrint, &QAction::triggered, &window, [&window, settings] {
        printTown(window.document(), window.CommonDialog1(), settings->printer(), shownGridCell(window),
                  townGridLook(window), &window);
    });
    QObject::connect(menus.mExportPdf, &QAction::triggered, &window, [&window, settings] {
        exportPdf(window.document(), window.CommonDialog1(), settings->printer(), shownGridCell(window),
                  townGridLook(window), &window);
    });
    QObject::connect(menus.mExportPicture, &QAction::triggered, &window, [&window] {
        exportPicture(window.document(), window.CommonDialog1(), townGridLook(window), &window);
    });
    QObject::connect(menus.mPrintPreview, &QAction::triggered, &window, [&window, settings] {
        printPreview(window.document(), printContext(window.document(), settings->printer(), shownGridCell(window)),
                     townGridLook(window), window.PictureTown()->zoom(), *window.TownHScroll(), *window.TownVScroll(),
                     window.PictureTownHolder()->size(), &window);
    });
}

void installBuildingCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    BuildingTool& building = window.buildingTool();
    QObject::connect(menus.mAlign, &QAction::triggered, &building, [&building] { building.toggleAlignment(); });
    QObject::connect(menus.mNoGap, &QAction::toggled, &building, [&building](bool checked) { building.no_gap = checked; });
    QObject::connect(menus.mHideMouse, &QAction::toggled, &window, [&window](bool checked) {
        window.PictureTown()->setMousePointer(checked ? kCustomPointer : kCrosshair);
    });
    QObject::connect(&building, &BuildingTool::buildingsDrawnChanged, &window, [&window](long long count) {
        window.setWindowTitle(kProgramTitle + QStringLiteral(" - Approx. ") + signReserving(count)
                              + QStringLiteral(" buildings drawn"));
    });

    BuildingRotation& rotation = window.rotation();
    for (int k = 0; k < 8; ++k)
        QObject::connect(menus.mRotateDegrees[k], &QAction::triggered, &rotation, [&window, &rotation, k] {
            if (!turnSelectionByMenu(window, k))
                rotation.rotateByMenu(k);
        });
    QObject::connect(menus.mRotatePrev, &QAction::triggered, &rotation, [&window, &rotation] {
        if (!turnSelectionAgain(window))
            rotation.repeatPrevious();
    });
}

void installDrawingAndText(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    TextLabel& labels = window.labels();
    QObject::connect(menus.mText, &QAction::triggered, &labels, [&labels] { labels.textLabelCommand(); });
    QObject::connect(menus.mFont, &QAction::triggered, &labels, [&window, &labels] {
        if (restyleSelectedFont(window))
            return;
        chooseTextFont(window.CommonDialog1(), window.style().text, *labels.stDrawText(), &window);
    });
    QObject::connect(menus.mColor, &QAction::triggered, &labels, [&window] {
        if (restyleSelectedColour(window))
            return;
        chooseTextColor(window.CommonDialog1(), window.style(), &window);
    });
    loadTextHalo(window.style().text);
    QObject::connect(menus.mHalo, &QAction::triggered, &labels, [&window, &labels] {
        if (restyleSelectedHalo(window))
            return;
        chooseTextHalo(window.CommonDialog1(), window.style().text, labels.textCursor(), &window);
    });
}

} // namespace

void installCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    QObject::connect(menus.mExit, &QAction::triggered, &window, [&window] { window.close(); });
    installPaletteCommands(window.palette(), *window.ListHolder(), window.CommonDialog1(), *menus.mList,
                           {[&window] { window.splash()->showCentred(); }, [&window] { window.splash()->hide(); }});
    installBuildingCommands(window);
    installScatterCommands(window);
    installPrinting(window);
    installAboutBox(window);
    installUserGuide(window);
    // Before the Text Label command: see installTextPathCommands.
    installTextPathCommands(window);
    installDrawingAndText(window);
    installTownCommands(window);
    installViewCommands(window);
    installEditCommands(window.document(), *menus.mUndo, *menus.mRedo, window.PictureTown()->overlay());
    installItemCommands(window);
    installLayerCommands(window);
    installPathCommands(window);
    installFindCommands(window);
    installScaleCommands(window);
    installLineStreetCommands(window);
    installVttCommands(window);
    // Last: its buttons are the tools registered above.
    installToolBar(window);
}

} // namespace burgolan
