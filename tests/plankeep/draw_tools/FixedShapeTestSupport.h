#pragma once
// The fixed arc and fixed ellipse tools keep the values accepted in their
// dialogs in their prototypes for the whole run: a test that changes them
// gives them back as the library starts them.

#include "core/dialogs/CFixArcDL.h"
#include "core/dialogs/CFixEllipseDL.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "platform/CommandLayer.h"

namespace drawtest {

inline constexpr UINT kAngleArcCommand = 42057;
inline constexpr UINT kFixedArcCommand = 42059;
inline constexpr UINT kFixedEllipseCommand = 42062;

// Each fixed tool is run twice: the values kept only with the fixed
// switch (radius, rotation) first, then the switch back to the mouse.
inline void RestoreFixedShapePresets(CommandLayer& commands)
{
    ScriptedDialogAnswerer answerer;
    answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(45.0); });
    for (int fixed : {1, 0}) {
        answerer.Answer<CFixArcDL>(IDOK, [fixed](CFixArcDL& dialog) {
            dialog.SpecifyFixedRad(fixed);
            dialog.SetFixedArcRadius(5000.0);
            dialog.SetFixedArcAngle(45.0);
        });
    }
    for (int fixed : {1, 0}) {
        answerer.Answer<CFixEllipseDL>(IDOK, [fixed](CFixEllipseDL& dialog) {
            dialog.SpecifyFixedRotAng(fixed);
            dialog.SetFixedEllipseRadius(10000.0, 5000.0);
            dialog.SetFixedEllipseRotAngle(0.0);
        });
    }
    for (UINT command : {kAngleArcCommand, kFixedArcCommand, kFixedArcCommand, kFixedEllipseCommand,
                         kFixedEllipseCommand}) {
        commands.Execute(command);
    }
}

}  // namespace drawtest
