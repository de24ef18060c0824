#pragma once
// frmPathStyle, Tools > Path Style...: the look of a path. A preset chooser loads a preset's look
// (as the user last changed it) into the controls; then the width, colour, edges on both sides,
// dashes, ends, whether it blocks sight, the fill of a closed path (none, a colour or a pattern)
// and the smoothness. The colour buttons ask the platform's colour dialog; only OK changes anything.
#include "tools/path_presets.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace burgolan {

class ColourButton;
class CommonDialog;

class PathStyleDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on `look`, with `chosenPreset` chosen (empty: none of the presets). Without
    // `fillShown` (no closed path to fill) the fill's controls are off.
    PathStyleDialog(const PathLook& look, const std::vector<PathPreset>& presets, const QString& chosenPreset,
                    bool fillShown, CommonDialog& colourDialog, QWidget* parent = nullptr);

    // The look as the controls stand, and the preset chosen (empty: none).
    PathLook look() const;
    QString presetName() const;

private:
    void showLook(const PathLook& look);
    void presetChosen(int index);
    void enableFill();

    std::vector<PathPreset> presets_;
    bool fillShown_;
    QComboBox* preset_ = nullptr;
    QPushButton* reset_ = nullptr;
    QSpinBox* width_ = nullptr;
    ColourButton* colour_ = nullptr;
    QSpinBox* edgeWidth_ = nullptr;
    ColourButton* edgeColour_ = nullptr;
    QSpinBox* dash_ = nullptr;
    QSpinBox* gap_ = nullptr;
    QComboBox* ends_ = nullptr;
    QCheckBox* blocksSight_ = nullptr;
    QComboBox* fill_ = nullptr;
    ColourButton* fillColour_ = nullptr;
    QComboBox* pattern_ = nullptr;
    QSpinBox* smoothness_ = nullptr;
};

// Runs frmPathStyle; true with the choice in `look` and `presetName`.
bool choosePathLook(CommonDialog& colourDialog, const std::vector<PathPreset>& presets, PathLook& look,
                    QString& presetName, bool fillShown, QWidget* parent);

} // namespace burgolan
