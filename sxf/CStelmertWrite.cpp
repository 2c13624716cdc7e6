// The write driver: opens the file through the SXF library for writing and
// writes the table entries of the codes in use, every outline as a
// composite curve, every composite figure (members inside, nested figures
// before the figures holding them) and the sheet with every figure that is
// no member. A record the library refuses ends the write: the file is then
// discarded, not closed, so that the target keeps its previous content.

#include "sxf/CStelmert.h"

#include "figures/geometry/CGeometry.h"
#include "platform/CException.h"
#include "platform/Codepage.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "sxf/SxfLibraryBinding.h"
#include "sxf/io/SxfRecords.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <set>
#include <vector>

namespace {

constexpr int kWriteMode = 1;
constexpr double kTolerance = 0.001;
constexpr double kDivisionTolerance = 0.001;
constexpr double kAngleTolerance = 0.0;
constexpr int kLevel = 2;
constexpr int kP21Form = 2;
constexpr int kSfcForm = 1;
constexpr int kSheet = 1;
constexpr int kCompositeFigure = 2;
constexpr int kCompositeCurve = 3;
// The name the written file gives as its translator.
constexpr char kTranslatorName[] = "Pondera";
// Table limits: codes above them are never written.
constexpr UINT kLayerLimit = 256;
constexpr UINT kPredefinedColourLimit = 16;
constexpr UINT kColourLimit = 256;
constexpr UINT kPredefinedLineTypeLimit = 15;
constexpr UINT kUnwrittenLineType = 16;
constexpr UINT kLineTypeLimit = 32;
constexpr UINT kUnwrittenWidth = 10;
constexpr UINT kWidthLimit = 16;
constexpr UINT kFontLimit = 1024;
// A full circle inside a composite curve: 36 segments of 10 degrees.
constexpr int kCircleSegments = 36;
constexpr double kFullSweep = 360.0;

void CopyText(char (&field)[kSxfTextSize], const QString& text)
{
    // Table names are cut between characters to the field, as texts are.
    QString bounded = text;
    while (Codepage::Cp932Length(bounded) > kSxfTextSize - 1) {
        bounded.chop(bounded.size() >= 2 && bounded.at(bounded.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    const QByteArray bytes = Codepage::ToCp932(bounded);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, bytes.constData(), std::min(static_cast<size_t>(bytes.size()), sizeof field - 1));
}

// Writes one table entry; a number above 0 becomes the code's value in the
// used-code set. False when the library refused the entry.
template <class Record>
bool WriteEntry(SxfLibraryCalls& calls, int table, const Record& record, CStelmert::CodeMap& used, UINT code)
{
    const int number = calls.WriteTable(table, &record);
    if (number < 0) {
        return false;
    }
    if (number > 0) {
        used.SetAt(code, static_cast<UINT>(number));
    }
    return true;
}

}  // namespace

BOOL CStelmert::WriteSxfFile(const QString& path)
{
    SxfLibraryBinding binding(SxfForm::P21);
    return WriteSxfFile(m_pCalls ? *m_pCalls : binding, path, kP21Form);
}

BOOL CStelmert::WriteSfcFile(const QString& path)
{
    SxfLibraryBinding binding(SxfForm::Sfc);
    return WriteSxfFile(m_pCalls ? *m_pCalls : binding, path, kSfcForm);
}

void CStelmert::ShowWriteFailure(SxfLibraryCalls& calls, const QString& path)
{
    char text[kSxfTextSize] = {};
    char detail[kSxfTextSize] = {};
    int number = 0;
    calls.PopMsg(text, &number, detail);
    text[kSxfTextSize - 1] = '\0';
    detail[kSxfTextSize - 1] = '\0';
    if (text[0] == '\0' && detail[0] == '\0') {
        Messages::ShowMessage(Messages::SaveFailedText(FileSystem::FileName(path),
                                                       QStringLiteral("図形を SXF ファイルに書き込めません。")),
                              Messages::Icon::Warning);
        return;
    }
    Messages::ShowMessage(QStringLiteral("%1 : %2 : %3")
                              .arg(Codepage::FromCp932(text, static_cast<qsizetype>(strnlen(text, kSxfTextSize))))
                              .arg(number)
                              .arg(Codepage::FromCp932(detail, static_cast<qsizetype>(strnlen(detail, kSxfTextSize)))),
                          Messages::Icon::Warning);
}

BOOL CStelmert::WriteSxfFile(SxfLibraryCalls& calls, const QString& path, int form)
{
    const QByteArray pathBytes = Codepage::ToCp932(path);
    char pathText[kSxfTextSize] = {};
    char author[kSxfTextSize] = {};
    char organization[kSxfTextSize] = {};
    char translator[kSxfTextSize] = {};
    char version[kSxfTextSize] = {};
    std::memcpy(translator, kTranslatorName, sizeof kTranslatorName);
    m_writeFailureShown = false;
    if (calls.SetFileVersion(version) < 0) {
        return 0;
    }
    m_writeFailureShown = true;
    // A path that does not fit the library's 256 bytes is refused, not cut:
    // a cut path would name another file.
    if (pathBytes.isEmpty() || pathBytes.size() >= kSxfTextSize) {
        Messages::ShowMessage(Messages::SaveFailedText(FileSystem::FileName(path),
                                                       QStringLiteral("ファイルのパスが長すぎます。")),
                              Messages::Icon::Warning);
        return 0;
    }
    std::memcpy(pathText, pathBytes.constData(), static_cast<size_t>(pathBytes.size()));
    if (calls.Open(pathText, kWriteMode, kTolerance, kDivisionTolerance, kAngleTolerance, kLevel, form, author,
                   organization, translator, version) < 0) {
        ShowLibraryMessage(calls);
        return 0;
    }
    CodeMap libraryIds;
    CodeMap members;
    bool written = false;
    try {
        written = WriteSxfTable(calls) && WriteSxfCompCurve(calls, libraryIds) &&
                  WriteSxfCompData(calls, libraryIds, members) && WriteSxfShape(calls, libraryIds, members);
    } catch (const CException&) {
        written = false;
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        ShowWriteFailure(calls, path);
        calls.Discard();
        return 0;
    }
    if (calls.Close() < 0) {
        ShowLibraryMessage(calls);
        return 0;
    }
    return 1;
}

bool CStelmert::WriteSxfTable(SxfLibraryCalls& calls)
{
    if (m_pLayTable && !m_pLayTable->IsEmpty()) {
        for (UINT code = 1; code <= kLayerLimit; ++code) {
            const CDrawLayer* layer = m_pLayTable->PLookup(code);
            if (!layer || !m_pUseLayer->Contains(code)) {
                continue;
            }
            Layer_Struct record;
            CopyText(record.name, layer->LayerName());
            record.lflag = layer->IsLayerShow() ? 1 : 0;
            if (!WriteEntry(calls, 1, record, *m_pUseLayer, code)) {
                return false;
            }
        }
    }
    if (m_pColTable && !m_pColTable->IsEmpty()) {
        for (UINT code = 1; code <= kColourLimit; ++code) {
            const CDrawColor* colour = m_pColTable->PLookup(code);
            if (!colour || !m_pUseColor->Contains(code)) {
                continue;
            }
            bool ok = false;
            if (code <= kPredefinedColourLimit) {
                Predefined_Colour_Struct record;
                CopyText(record.name, colour->ColorName());
                ok = WriteEntry(calls, 2, record, *m_pUseColor, code);
            } else {
                Userdefined_Colour_Struct record;
                record.red = static_cast<int>(colour->ColorRed());
                record.green = static_cast<int>(colour->ColorGreen());
                record.blue = static_cast<int>(colour->ColorBlue());
                ok = WriteEntry(calls, 3, record, *m_pUseColor, code);
            }
            if (!ok) {
                return false;
            }
        }
    }
    if (m_pTypTable && !m_pTypTable->IsEmpty()) {
        for (UINT code = 1; code <= kLineTypeLimit; ++code) {
            const CDrawPenType* type = m_pTypTable->PLookup(code);
            if (!type || code == kUnwrittenLineType || !m_pUsePnTyp->Contains(code)) {
                continue;
            }
            bool ok = false;
            if (code <= kPredefinedLineTypeLimit) {
                Predefined_Linetype_Struct record;
                CopyText(record.name, type->PenTypeName());
                ok = WriteEntry(calls, 4, record, *m_pUsePnTyp, code);
            } else {
                Userdefined_Linetype_Struct record;
                CopyText(record.name, type->PenTypeName());
                record.segment = static_cast<int>(type->PenSegment());
                CPitchArray pitches;
                type->PenPitch(pitches);
                // The record holds eight pitches; the count is cut with them.
                const qsizetype count = std::min<qsizetype>(pitches.GetSize(), kSxfLinePitches);
                for (qsizetype i = 0; i < count; ++i) {
                    record.pitch[i] = pitches[i];
                }
                record.segment = std::min(record.segment, static_cast<int>(count));
                ok = WriteEntry(calls, 5, record, *m_pUsePnTyp, code);
            }
            if (!ok) {
                return false;
            }
        }
    }
    if (m_pWdtTable && !m_pWdtTable->IsEmpty()) {
        for (UINT code = 1; code <= kWidthLimit; ++code) {
            const CDrawPenWidth* width = m_pWdtTable->PLookup(code);
            if (!width || code == kUnwrittenWidth || !m_pUsePnWdt->Contains(code)) {
                continue;
            }
            Line_Width_Struct record;
            record.width = width->PenWidth();
            if (!WriteEntry(calls, 6, record, *m_pUsePnWdt, code)) {
                return false;
            }
        }
    }
    if (m_pFonTable && !m_pFonTable->IsEmpty()) {
        for (UINT code = 1; code <= kFontLimit; ++code) {
            const CDrawFont* font = m_pFonTable->PLookup(code);
            if (!font || !m_pUseFonts->Contains(code)) {
                continue;
            }
            Text_Font_Struct record;
            CopyText(record.name, font->FontFaceName());
            if (!WriteEntry(calls, 7, record, *m_pUseFonts, code)) {
                return false;
            }
        }
    }
    return true;
}

void CStelmert::ArcToCline(const CDArc& arc, CDCline& polyline) const
{
    if (arc.IsArcEmpty()) {
        return;
    }
    const CGeometry geometry;
    const CDPoint centre = arc.CenterPt();
    const CDPoint first(centre.X() + arc.Radius(), centre.Y());
    CDPointArray points;
    points.SetSize(kCircleSegments + 1);
    for (int i = 0; i < kCircleSegments; ++i) {
        CDPoint point = first;
        geometry.RotatePoint(10.0 * i, centre, point);
        points[i] = point;
    }
    points[kCircleSegments] = points[0];
    polyline.SetDCline(points, arc.LayerCode(), arc.ColorCode(), arc.TypeCode(), arc.WidthCode(), 0);
}

bool CStelmert::WriteSxfCompCurve(SxfLibraryCalls& calls, CodeMap& libraryIds)
{
    libraryIds.RemoveAll();
    bool ok = true;
    ReadMap<CCompoundCurve>().ForEach([&](UINT id, const CCompoundCurve& curve) {
        if (!ok) {
            return;
        }
        Ccurve_Org_Struct head;
        head.color = VrdToSxfColor(curve.ColorCode());
        head.type = VrdToSxfPnTyp(curve.TypeCode());
        head.line_width = VrdToSxfPnWdt(curve.WidthCode());
        head.flag = curve.IsCompoundCurveShow() ? 1 : 0;
        const int libraryId = calls.WriteAssemblyName(kCompositeCurve, &head);
        if (libraryId < 0) {
            ok = false;
            return;
        }
        CDClineArray polylines;
        CDArcArray arcs;
        CDEllipseArcArray ellipseArcs;
        CDSplineArray splines;
        curve.GetCompoundCurve(polylines, arcs, ellipseArcs, splines);
        for (qsizetype i = 0; ok && i < arcs.GetSize(); ++i) {
            const CDArc& arc = arcs[i];
            if (arc.IsArcEmpty()) {
                continue;
            }
            if (arc.SweepAngle() == kFullSweep) {
                CDCline circle;
                ArcToCline(arc, circle);
                Polyline_StructDF record;
                VrdToSxfPolyline(circle, &record);
                ok = calls.WriteNextFeature("POLYLINE", &record) >= 0;
            } else {
                Arc_StructDF record;
                VrdToSxfArc(arc, &record);
                ok = calls.WriteNextFeature("ARC", &record) >= 0;
            }
        }
        for (qsizetype i = 0; ok && i < ellipseArcs.GetSize(); ++i) {
            if (!ellipseArcs[i].IsEllipseArcEmpty()) {
                Ellipse_Arc_StructDF record;
                VrdToSxfEllipseArc(ellipseArcs[i], &record);
                ok = calls.WriteNextFeature("ELLIPSE_ARC", &record) >= 0;
            }
        }
        for (qsizetype i = 0; ok && i < polylines.GetSize(); ++i) {
            if (!polylines[i].IsClineEmpty()) {
                Polyline_StructDF record;
                VrdToSxfPolyline(polylines[i], &record);
                ok = calls.WriteNextFeature("POLYLINE", &record) >= 0;
            }
        }
        for (qsizetype i = 0; ok && i < splines.GetSize(); ++i) {
            if (!splines[i].IsSplineEmpty()) {
                Spline_StructDF record;
                VrdToSxfSpline(splines[i], &record);
                ok = calls.WriteNextFeature("SPLINE", &record) >= 0;
            }
        }
        libraryIds.SetAt(id, static_cast<UINT>(libraryId));
    });
    return ok;
}

bool CStelmert::WriteMember(SxfLibraryCalls& calls, UINT id, const CodeMap& libraryIds, bool* found)
{
    *found = true;
    // An empty element writes no feature.
    auto write = [&]<class Record>(const char* typeName, BOOL empty, auto fill) {
        if (empty) {
            return true;
        }
        Record record;
        fill(&record);
        return calls.WriteNextFeature(typeName, &record) >= 0;
    };
    if (const CDSline* line = ReadMap<CDSline>().PLookup(id)) {
        return write.template operator()<Line_StructDF>("LINE", line->IsSlineEmpty(), [&](auto* r) { VrdToSxfLine(*line, r); });
    }
    if (const CDCircle* circle = ReadMap<CDCircle>().PLookup(id)) {
        return write.template operator()<Circle_StructDF>("CIRCLE", circle->IsCircleEmpty(),
                                                          [&](auto* r) { VrdToSxfCircle(*circle, r); });
    }
    if (const CDArc* arc = ReadMap<CDArc>().PLookup(id)) {
        if (arc->SweepAngle() == kFullSweep) {
            return write.template operator()<Circle_StructDF>("CIRCLE", arc->IsArcEmpty(),
                                                              [&](auto* r) { VrdToSxfCircle(*arc, r); });
        }
        return write.template operator()<Arc_StructDF>("ARC", arc->IsArcEmpty(), [&](auto* r) { VrdToSxfArc(*arc, r); });
    }
    if (const CDEllipse* ellipse = ReadMap<CDEllipse>().PLookup(id)) {
        return write.template operator()<Ellipse_StructDF>("ELLIPSE", ellipse->IsEllipseEmpty(),
                                                           [&](auto* r) { VrdToSxfEllipse(*ellipse, r); });
    }
    if (const CDEllipseArc* arc = ReadMap<CDEllipseArc>().PLookup(id)) {
        return write.template operator()<Ellipse_Arc_StructDF>("ELLIPSE_ARC", arc->IsEllipseArcEmpty(),
                                                               [&](auto* r) { VrdToSxfEllipseArc(*arc, r); });
    }
    if (const CDCline* polyline = ReadMap<CDCline>().PLookup(id)) {
        return write.template operator()<Polyline_StructDF>("POLYLINE", polyline->IsClineEmpty(),
                                                            [&](auto* r) { VrdToSxfPolyline(*polyline, r); });
    }
    if (const CJChar* text = ReadMap<CJChar>().PLookup(id)) {
        return write.template operator()<Text_StructDF>("TEXT", text->IsCharEmpty(), [&](auto* r) { VrdToSxfText(*text, r); });
    }
    if (const CDotMarker* marker = ReadMap<CDotMarker>().PLookup(id)) {
        return write.template operator()<Point_Marker_StructDF>("POINT_MARKER", marker->IsDotMarkerEmpty(),
                                                                [&](auto* r) { VrdToSxfPointMarker(*marker, r); });
    }
    if (const CDSpline* spline = ReadMap<CDSpline>().PLookup(id)) {
        return write.template operator()<Spline_StructDF>("SPLINE", spline->IsSplineEmpty(),
                                                          [&](auto* r) { VrdToSxfSpline(*spline, r); });
    }
    if (const CLineMeasure* measure = ReadMap<CLineMeasure>().PLookup(id)) {
        return write.template operator()<LinearDim_StructDF>("LINEAR_DIMENSION", measure->IsLineMeasureEmpty(),
                                                             [&](auto* r) { VrdToSxfLinearDim(*measure, r); });
    }
    if (const CAngleMeasure* measure = ReadMap<CAngleMeasure>().PLookup(id)) {
        return write.template operator()<AngularDim_StructDF>("ANGULAR_DIMENSION", measure->IsAngleMeasureEmpty(),
                                                              [&](auto* r) { VrdToSxfAngularDim(*measure, r); });
    }
    if (const CRadiusMeasure* measure = ReadMap<CRadiusMeasure>().PLookup(id)) {
        return write.template operator()<RadiusDim_StructDF>("RADIUS_DIMENSION", measure->IsRadiusMeasureEmpty(),
                                                             [&](auto* r) { VrdToSxfRadiusDim(*measure, r); });
    }
    if (const CDiametMeasure* measure = ReadMap<CDiametMeasure>().PLookup(id)) {
        return write.template operator()<DiameterDim_StructDF>("DIAMETER_DIMENSION", measure->IsDiametMeasureEmpty(),
                                                               [&](auto* r) { VrdToSxfDiameterDim(*measure, r); });
    }
    if (const CDrawerLine* leader = ReadMap<CDrawerLine>().PLookup(id)) {
        return write.template operator()<Label_StructDF>("LABEL", leader->IsDrawerLineEmpty(), [&](auto* r) { VrdToSxfLabel(*leader, r); });
    }
    if (const CHatchPaint* paint = ReadMap<CHatchPaint>().PLookup(id)) {
        return write.template operator()<Fill_area_style_colour_StructDF>(
            "FILL_AREA_STYLE_COLOUR", paint->IsHatchingPaintEmpty(), [&](auto* r) { VrdToSxfFillAreaColour(*paint, libraryIds, r); });
    }
    if (const CHatchValue* hatch = ReadMap<CHatchValue>().PLookup(id)) {
        return write.template operator()<Fill_area_style_hatching_StructDF>(
            "FILL_AREA_STYLE_HATCHING", hatch->IsHatchingValueEmpty(), [&](auto* r) { VrdToSxfFillAreaHatch(*hatch, libraryIds, r); });
    }
    if (const CCompFigure* figure = ReadMap<CCompFigure>().PLookup(id)) {
        return write.template operator()<Sfigloc_StructDF>("SFIG_LOCATE", figure->IsCompFigureEmpty(),
                                                           [&](auto* r) { VrdToSxfSfigloc(*figure, r); });
    }
    *found = false;
    return true;
}

bool CStelmert::WriteSxfCompData(SxfLibraryCalls& calls, const CodeMap& libraryIds, CodeMap& members)
{
    members.RemoveAll();
    const Map<CCompFigure>& figures = ReadMap<CCompFigure>();
    if (figures.IsEmpty()) {
        return true;
    }
    // Children first, each figure once: a figure is defined before any
    // figure that places it, and figures that contain each other end.
    std::vector<UINT> order;
    std::set<UINT> seen;
    std::vector<std::pair<UINT, qsizetype>> stack;
    figures.ForEach([&](UINT rootId, const CCompFigure&) {
        if (!seen.insert(rootId).second) {
            return;
        }
        stack.emplace_back(rootId, 0);
        while (!stack.empty()) {
            auto& [id, next] = stack.back();
            CUIntArray ids;
            figures.PLookup(id)->ElementDataID(ids);
            bool descended = false;
            while (next < ids.GetSize()) {
                const UINT member = ids[next++];
                if (figures.Contains(member) && seen.insert(member).second) {
                    stack.emplace_back(member, 0);
                    descended = true;
                    break;
                }
            }
            if (!descended) {
                order.push_back(stack.back().first);
                stack.pop_back();
            }
        }
    });
    std::set<UINT> defined;
    for (const UINT figureId : order) {
        const CCompFigure& figure = *figures.PLookup(figureId);
        Sfigorg_Struct head;
        CopyText(head.name, figure.CompoundDataName());
        head.flag = static_cast<int>(figure.DataTypeFlag());
        if (calls.WriteAssemblyName(kCompositeFigure, &head) < 0) {
            return false;
        }
        defined.insert(figureId);
        CUIntArray ids;
        figure.ElementDataID(ids);
        for (qsizetype i = 0; i < ids.GetSize(); ++i) {
            const UINT member = ids[i];
            // A figure that contains its container is placed where it is
            // defined, on the sheet: here it would be placed before it is.
            if (figures.Contains(member) && !defined.count(member)) {
                continue;
            }
            bool found = false;
            if (!WriteMember(calls, member, libraryIds, &found)) {
                return false;
            }
            if (found) {
                members.SetAt(member, figureId);
            }
        }
    }
    return true;
}

bool CStelmert::WriteSxfShape(SxfLibraryCalls& calls, const CodeMap& libraryIds, const CodeMap& members)
{
    Sheet_Struct sheet;
    QString name;
    m_pDrawingPaper->PaperName(name);
    CopyText(sheet.name, name);
    sheet.type = static_cast<int>(m_pDrawingPaper->PaperType());
    sheet.orient = static_cast<int>(m_pDrawingPaper->PaperOrient());
    sheet.x = m_pDrawingPaper->PaperSize().cx;
    sheet.y = m_pDrawingPaper->PaperSize().cy;
    if (calls.WriteAssemblyName(kSheet, &sheet) < 0) {
        return false;
    }
    bool ok = true;
    auto writeKind = [&]<class T>(const Map<T>& map) {
        map.ForEach([&](UINT id, const T&) {
            if (ok && !members.Contains(id)) {
                bool found = false;
                ok = WriteMember(calls, id, libraryIds, &found);
            }
        });
    };
    writeKind(ReadMap<CDSline>());
    writeKind(ReadMap<CDCircle>());
    writeKind(ReadMap<CDArc>());
    writeKind(ReadMap<CDEllipse>());
    writeKind(ReadMap<CDEllipseArc>());
    writeKind(ReadMap<CDCline>());
    writeKind(ReadMap<CJChar>());
    writeKind(ReadMap<CDotMarker>());
    writeKind(ReadMap<CDSpline>());
    writeKind(ReadMap<CLineMeasure>());
    writeKind(ReadMap<CAngleMeasure>());
    writeKind(ReadMap<CRadiusMeasure>());
    writeKind(ReadMap<CDiametMeasure>());
    writeKind(ReadMap<CDrawerLine>());
    writeKind(ReadMap<CHatchPaint>());
    writeKind(ReadMap<CHatchValue>());
    writeKind(ReadMap<CCompFigure>());
    return ok;
}
