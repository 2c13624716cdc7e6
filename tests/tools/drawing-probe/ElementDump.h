#pragma once
// The elements of a drawing as JSON for the round-trip checks: per kind a
// list of rows with the layer's name and the geometry in drawing
// millimetres (curves as points on them, arcs from their counter-clockwise
// start), texts with their string, size at the drawing scale, rotation and
// base position.

#include <QByteArray>

class CVrdDoc;

namespace ElementDump {

QByteArray Json(const CVrdDoc& doc);

}  // namespace ElementDump
