#include "tools/path_style_dialog.h"

#include "core/curve/path_curve.h"
#include "platform/platform.h"
#include "tools/colour_button.h"
#include "town/items/path_patterns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace burgolan {

namespace {

QSpinBox* spinBox(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    return box;
}

ColourButton* colourButton(QWidget* parent, const char* name, CommonDialog& dialog)
{
    auto* button = new ColourButton(Qt::black, dialog, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A row of a layout has no buddy of its own: the label points at the row's first control, so that
// its mnemonic works instead of showing an ampersand.
QLabel* rowLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

int whole(double value)
{
    return int(std::lround(value));
}

} // namespace

PathStyleDialog::PathStyleDialog(const PathLook& look, const std::vector<PathPreset>& presets,
                                 const QString& chosenPreset, bool fillShown, CommonDialog& colourDialog,
                                 QWidget* parent)
    : QDialog(parent)
    , presets_(presets)
    , fillShown_(fillShown)
{
    setObjectName(QStringLiteral("frmPathStyle"));
    setWindowTitle(tr("Path Style"));

    preset_ = new QComboBox(this);
    preset_->setObjectName(QStringLiteral("PathPreset"));
    preset_->addItem(tr("(none)"), QString());
    for (const PathPreset& preset : presets_)
        preset_->addItem(pathPresetCaption(preset.name), preset.name);
    reset_ = new QPushButton(tr("&Reset"), this);
    reset_->setObjectName(QStringLiteral("PathPresetReset"));
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(preset_, 1);
    presetRow->addWidget(reset_);

    width_ = spinBox(this, "PathWidth", 1, int(kMaxPathWidth));
    width_->setSuffix(QStringLiteral(" px"));
    colour_ = colourButton(this, "PathColor", colourDialog);
    edgeWidth_ = spinBox(this, "PathEdgeWidth", 0, int(kMaxPathEdgeWidth));
    edgeWidth_->setSuffix(QStringLiteral(" px"));
    edgeColour_ = colourButton(this, "PathEdgeColor", colourDialog);
    auto* edgeRow = new QHBoxLayout;
    edgeRow->addWidget(edgeWidth_);
    edgeRow->addWidget(edgeColour_);
    dash_ = spinBox(this, "PathDash", 0, int(kMaxPathDash));
    gap_ = spinBox(this, "PathGap", 0, int(kMaxPathDash));
    auto* dashRow = new QHBoxLayout;
    dashRow->addWidget(dash_);
    dashRow->addWidget(gap_);
    ends_ = new QComboBox(this);
    ends_->setObjectName(QStringLiteral("PathEnds"));
    ends_->addItem(tr("Round"), int(PathEnds::Round));
    ends_->addItem(tr("Square"), int(PathEnds::Square));
    blocksSight_ = new QCheckBox(tr("&Blocks sight"), this);
    blocksSight_->setObjectName(QStringLiteral("PathBlocksSight"));
    fill_ = new QComboBox(this);
    fill_->setObjectName(QStringLiteral("PathFill"));
    fill_->addItem(tr("None"), int(PathFill::None));
    fill_->addItem(tr("Colour"), int(PathFill::Colour));
    fill_->addItem(tr("Pattern"), int(PathFill::Pattern));
    fillColour_ = colourButton(this, "PathFillColor", colourDialog);
    pattern_ = new QComboBox(this);
    pattern_->setObjectName(QStringLiteral("PathPattern"));
    for (const QString& name : pathPatternNames())
        pattern_->addItem(pathPatternCaption(name), name);
    auto* fillRow = new QHBoxLayout;
    fillRow->addWidget(fill_);
    fillRow->addWidget(fillColour_);
    fillRow->addWidget(pattern_);
    smoothness_ = spinBox(this, "PathSmoothness", 0, kMaxSmoothness);

    preset_->setToolTip(tr("Load a preset's look; OK keeps the changes made to it for next time"));
    reset_->setToolTip(tr("The chosen preset's look as Burgolan ships it"));
    width_->setToolTip(tr("How wide the path is, in town pixels"));
    edgeWidth_->setToolTip(tr("The edge on both sides (a road's kerbs, a river's banks); 0 for none"));
    dash_->setToolTip(tr("Dashes this long, with gaps as long as the box beside; 0 for a solid path"));
    gap_->setToolTip(tr("The gaps between the dashes"));
    ends_->setToolTip(tr("How an open path ends"));
    blocksSight_->setToolTip(tr("Walls and hedges block sight"));
    fill_->setToolTip(tr("A closed path with a fill is an area: its edge is its outline"));
    smoothness_->setToolTip(tr("0 draws straight lines between the points, 100 a round curve"));

    connect(preset_, &QComboBox::currentIndexChanged, this, &PathStyleDialog::presetChosen);
    connect(reset_, &QPushButton::clicked, this, [this] {
        const QString name = presetName();
        if (!name.isEmpty())
            showLook(defaultPathLook(name));
    });
    connect(preset_, &QComboBox::currentIndexChanged, this, [this] { reset_->setEnabled(!presetName().isEmpty()); });
    connect(fill_, &QComboBox::currentIndexChanged, this, &PathStyleDialog::enableFill);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(rowLabel(tr("Pre&set:"), preset_, this), presetRow);
    form->addRow(tr("&Width:"), width_);
    form->addRow(tr("&Colour:"), colour_);
    form->addRow(rowLabel(tr("&Edges (width, colour):"), edgeWidth_, this), edgeRow);
    form->addRow(rowLabel(tr("&Dash and gap:"), dash_, this), dashRow);
    form->addRow(tr("E&nds:"), ends_);
    form->addRow(QString(), blocksSight_);
    form->addRow(rowLabel(tr("&Fill:"), fill_, this), fillRow);
    form->addRow(tr("S&moothness:"), smoothness_);
    form->addRow(buttons);

    const int chosen = preset_->findData(chosenPreset);
    preset_->setCurrentIndex(chosen < 0 ? 0 : chosen);
    reset_->setEnabled(chosen > 0);
    showLook(look);
}

void PathStyleDialog::showLook(const PathLook& look)
{
    const PathStyle& style = look.style;
    width_->setValue(whole(style.width));
    colour_->setColour(style.colour);
    edgeWidth_->setValue(whole(style.edgeWidth));
    edgeColour_->setColour(style.edgeColour);
    dash_->setValue(whole(style.dash));
    gap_->setValue(whole(style.gap));
    ends_->setCurrentIndex(ends_->findData(int(style.ends)));
    blocksSight_->setChecked(style.blocksSight);
    fill_->setCurrentIndex(fill_->findData(int(style.fill)));
    fillColour_->setColour(style.fillColour);
    const int pattern = pattern_->findData(style.pattern);
    pattern_->setCurrentIndex(pattern < 0 ? 0 : pattern);
    smoothness_->setValue(look.smoothness);
    enableFill();
}

void PathStyleDialog::presetChosen(int index)
{
    const QString name = preset_->itemData(index).toString();
    for (const PathPreset& preset : presets_)
        if (preset.name == name)
            showLook(preset.look);
}

void PathStyleDialog::enableFill()
{
    const auto fill = PathFill(fill_->currentData().toInt());
    fill_->setEnabled(fillShown_);
    fillColour_->setEnabled(fillShown_ && fill == PathFill::Colour);
    pattern_->setEnabled(fillShown_ && fill == PathFill::Pattern);
}

PathLook PathStyleDialog::look() const
{
    PathLook look;
    PathStyle& style = look.style;
    style.width = width_->value();
    style.colour = colour_->colour();
    style.edgeWidth = edgeWidth_->value();
    style.edgeColour = edgeColour_->colour();
    // A dash without a gap, or a gap without a dash, is a solid path.
    const bool dashed = dash_->value() > 0 && gap_->value() > 0;
    style.dash = dashed ? dash_->value() : 0;
    style.gap = dashed ? gap_->value() : 0;
    style.ends = PathEnds(ends_->currentData().toInt());
    style.blocksSight = blocksSight_->isChecked();
    style.fill = PathFill(fill_->currentData().toInt());
    style.fillColour = fillColour_->colour();
    style.pattern = style.fill == PathFill::Pattern ? pattern_->currentData().toString() : QString();
    look.smoothness = smoothness_->value();
    return look;
}

QString PathStyleDialog::presetName() const
{
    return preset_->currentData().toString();
}

bool choosePathLook(CommonDialog& colourDialog, const std::vector<PathPreset>& presets, PathLook& look,
                    QString& presetName, bool fillShown, QWidget* parent)
{
    PathStyleDialog dialog(look, presets, presetName, fillShown, colourDialog, parent);
    if (platform().runModal(dialog) != QDialog::Accepted)
        return false;
    look = dialog.look();
    presetName = dialog.presetName();
    return true;
}

} // namespace burgolan
