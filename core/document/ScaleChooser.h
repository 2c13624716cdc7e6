#pragma once
// The scale dialog as the document asks it: the document states what the
// dialog starts with and takes back the user's choice. The application
// shows its dialog behind this interface; tests answer with a fixed choice,
// so the document's rescaling runs without widgets.

#include "platform/WinTypes.h"

#include <QString>

#include <vector>

// The after-open form disables the layer choice and the text option.
enum class ScaleDialogForm { command, afterOpen };

// One entry of the dialog's layer lists: a code and its layer's name. Two
// layers may share a name; the code tells them apart.
struct ScaleLayer {
    UINT code = 0;
    QString name;
};

struct ScaleRequest {
    ScaleDialogForm form = ScaleDialogForm::command;
    BOOL allLayers = TRUE;
    UINT layerFrom = 1;
    UINT layerTo = 1;
    BOOL textProportional = FALSE;
    // The denominator the dialog proposes (selects its scale button from).
    double proposedScale = 100.0;
    // The drawing's layers in code order, for the lists of the command
    // form; the after-open form has none.
    std::vector<ScaleLayer> layers;
};

// Code 0 to 13 picks one of the 14 listed denominators, 14 a free
// reduction 1/N and 15 an enlargement; the value is the denominator (for
// an enlargement the reciprocal of its factor).
struct ScaleChoice {
    BOOL textProportional = FALSE;
    UINT scaleIndex = 8;
    double scaleValue = 100.0;
    // The layers the scale applies to: all, or the codes between the two
    // ends of the range (in either order). The after-open form ignores them.
    BOOL allLayers = TRUE;
    UINT layerFrom = 1;
    UINT layerTo = 1;
};

class ScaleChooser {
public:
    // Scale codes run from 0 to this one.
    static constexpr UINT kLastScaleIndex = 15;

    virtual ~ScaleChooser() = default;
    // Shows the dialog modally; false when the user cancels.
    virtual bool ChooseScale(const ScaleRequest& request, ScaleChoice& choice) = 0;
};
