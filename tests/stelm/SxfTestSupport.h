#pragma once
// Reading and writing whole drawings through the library's operations, as
// the converter does, and comparing drawings record by record.

#include "sxf/io/SxfModel.h"
#include "sxf/io/SxfSession.h"

#include <QString>

#include <map>
#include <optional>
#include <string>

// Reads through SXFopen .. SXFclose of the form's name set: the tables,
// then the assemblies by type (composite curves, figures, sheets). Null
// when the open fails. Skipped features stay as SkippedFeature.
std::optional<SxfDrawing> ReadThroughLibrary(SxfForm form, const QString& path);

// Writes through the form's operations in the drawing's order; returns the
// result of SXFclose, or the first negative result of open.
int WriteThroughLibrary(SxfForm form, const QString& path, const SxfDrawing& drawing);

// Orders a drawing's assemblies as the library hands them out.
SxfDrawing InLibraryOrder(SxfDrawing drawing);

// Empty when equal; otherwise where they differ first.
std::string DifferenceOf(const SxfDrawing& expected, const SxfDrawing& actual);

// Feature counts by type name ("LINE" -> 581); skipped ones under "".
std::map<std::string, int> FeatureCounts(const SxfAssembly& assembly);

QString SamplePath(const char* fileName);
std::string Cp932(const char* utf8);
