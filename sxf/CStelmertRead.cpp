// The read driver: opens the file through the SXF library, walks its
// tables, composite curves, composite figures and sheets in that order and
// hands every feature to its conversion. No exception leaves a read: a
// feature that cannot be converted is skipped, and the file is always closed.

#include "sxf/CStelmert.h"

#include "platform/CException.h"
#include "platform/Codepage.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "sxf/SxfLibraryBinding.h"
#include "sxf/io/SxfRecords.h"

#include <QFileInfo>

#include <cstring>
#include <exception>
#include <string_view>

namespace {

// Arguments of SXFopen for reading: tolerances, level and read mode.
constexpr int kReadMode = 0;
constexpr double kTolerance = 0.001;
constexpr double kDivisionTolerance = 0.001;
constexpr double kAngleTolerance = 0.0;
constexpr int kLevel = 2;
constexpr int kP21Form = 2;
constexpr int kSfcForm = 1;
// Assembly types.
constexpr int kSheet = 1;
constexpr int kCompositeFigure = 2;
constexpr int kCompositeCurve = 3;
// A feature type name fits 64 bytes.
constexpr size_t kTypeNameSize = 64;

QString TextOf(const char (&text)[kSxfTextSize])
{
    return Codepage::FromCp932(text, static_cast<qsizetype>(strnlen(text, kSxfTextSize)));
}

// Reads every entry of one table into a record of its layout; `take` sees
// each entry read with its position in the table (1, 2, ...).
template <class Record, class Take>
void DrainTable(SxfLibraryCalls& calls, int table, Take&& take)
{
    int end = 0;
    int position = 0;
    while (!end) {
        Record record;
        if (calls.ReadTable(table, &record, &end) > 0) {
            take(record, ++position);
        }
    }
}

template <class Record>
void DrainTable(SxfLibraryCalls& calls, int table)
{
    DrainTable<Record>(calls, table, [](const Record&, int) {});
}

// One feature read from the library, freed when it goes out of scope
// whatever its conversion did.
class FeatureHolder {
public:
    explicit FeatureHolder(SxfLibraryCalls& calls) : m_calls(calls) {}
    ~FeatureHolder()
    {
        if (m_record) {
            m_calls.DeleteFeature(m_name, &m_record);
        }
    }
    FeatureHolder(const FeatureHolder&) = delete;
    FeatureHolder& operator=(const FeatureHolder&) = delete;

    // Above 0 when a feature was handed out.
    int Read(int* end)
    {
        const int result = m_calls.ReadNextFeature(m_name, &m_record, end);
        m_name[kTypeNameSize - 1] = '\0';
        return result;
    }
    const char* Name() const { return m_name; }
    void*& Record() { return m_record; }

private:
    SxfLibraryCalls& m_calls;
    char m_name[kTypeNameSize] = {};
    void* m_record = nullptr;
};

}  // namespace

BOOL CStelmert::ReadSxfFile(const QString& path)
{
    SxfLibraryBinding binding(SxfForm::P21);
    return ReadSxfFile(m_pCalls ? *m_pCalls : binding, path, kP21Form);
}

BOOL CStelmert::ReadSfcFile(const QString& path)
{
    SxfLibraryBinding binding(SxfForm::Sfc);
    return ReadSxfFile(m_pCalls ? *m_pCalls : binding, path, kSfcForm);
}

void CStelmert::ShowLibraryMessage(SxfLibraryCalls& calls)
{
    char text[kSxfTextSize] = {};
    char detail[kSxfTextSize] = {};
    int number = 0;
    calls.PopMsg(text, &number, detail);
    text[kSxfTextSize - 1] = '\0';
    detail[kSxfTextSize - 1] = '\0';
    Messages::ShowMessage(QStringLiteral("%1 : %2 : %3").arg(TextOf(text)).arg(number).arg(TextOf(detail)),
                          Messages::Icon::Warning);
}

BOOL CStelmert::ReadSxfFile(SxfLibraryCalls& calls, const QString& path, int form)
{
    m_readOutcome = ReadOutcome::failedSilently;
    m_sheetRead = false;
    // A path that does not fit the library's 256 bytes is refused, not cut:
    // a cut path would name another file.
    const QByteArray pathBytes = Codepage::ToCp932(path);
    char pathText[kSxfTextSize] = {};
    char author[kSxfTextSize] = {};
    char organization[kSxfTextSize] = {};
    char translator[kSxfTextSize] = {};
    char version[kSxfTextSize] = {};
    if (pathBytes.size() >= kSxfTextSize) {
        Messages::ShowMessage(Messages::OpenFailedText(FileSystem::FileName(path),
                                                       QStringLiteral("ファイルのパスが長すぎます。")),
                              Messages::Icon::Warning);
        m_readOutcome = ReadOutcome::failedShown;
        return 0;
    }
    std::memcpy(pathText, pathBytes.constData(), static_cast<size_t>(pathBytes.size()));
    if (calls.Open(pathText, kReadMode, kTolerance, kDivisionTolerance, kAngleTolerance, kLevel, form, author,
                   organization, translator, version) < 0) {
        ShowLibraryMessage(calls);
        m_readOutcome = ReadOutcome::failedShown;
        return 0;
    }
    if (calls.GetFileVersion(version) < 0) {
        calls.Close();
        return 0;
    }
    m_nDrawScale = 1;
    m_fileTitle = QFileInfo(path).completeBaseName();
    CodeMap libraryIds;
    ReadSxfTable(calls);
    ReadSxfCompCurve(calls, libraryIds);
    ReadSxfCompData(calls, libraryIds);
    ReadSxfShape(calls, libraryIds);
    if (calls.Close() < 0) {
        ShowLibraryMessage(calls);
        m_readOutcome = ReadOutcome::failedShown;
        return 0;
    }
    // A file without a usable sheet is no drawing: nothing would be shown,
    // and an empty drawing bound to the file would overwrite it on saving.
    if (!m_sheetRead || m_pDrawingPaper->IsDrawingPaperEmpty()) {
        Messages::ShowMessage(kNoSheetText + FileSystem::FileName(path), Messages::Icon::Warning);
        m_readOutcome = ReadOutcome::failedShown;
        return 0;
    }
    m_readOutcome = ReadOutcome::read;
    return 1;
}

void CStelmert::ReadSxfTable(SxfLibraryCalls& calls)
{
    // Layer codes are the layers' positions in the table; the features'
    // other numbers are used as codes directly, so those tables are read
    // past.
    DrainTable<Layer_Struct>(calls, 1, [this](const Layer_Struct& layer, int position) {
        ApplyLayerTable(position, layer.name, layer.lflag);
    });
    DrainTable<Predefined_Colour_Struct>(calls, 2);
    DrainTable<Userdefined_Colour_Struct>(calls, 3);
    DrainTable<Predefined_Linetype_Struct>(calls, 4);
    DrainTable<Userdefined_Linetype_Struct>(calls, 5);
    DrainTable<Line_Width_Struct>(calls, 6);
    DrainTable<Text_Font_Struct>(calls, 7);
}

void CStelmert::ReadSxfCompCurve(SxfLibraryCalls& calls, CodeMap& libraryIds)
{
    libraryIds.RemoveAll();
    int assemblyEnd = 0;
    while (!assemblyEnd) {
        void* assembly = nullptr;
        const int libraryId = calls.ReadAssemblyName(kCompositeCurve, &assembly, &assemblyEnd);
        if (libraryId < 0) {
            continue;
        }
        Ccurve_Org_Struct curve;
        if (assembly) {
            curve = *static_cast<const Ccurve_Org_Struct*>(assembly);
            calls.DeleteAssembly(kCompositeCurve, &assembly);
        }
        UINT color = static_cast<UINT>(curve.color);
        UINT penType = static_cast<UINT>(curve.type);
        UINT penWidth = static_cast<UINT>(curve.line_width);
        CDClineArray polylines;
        CDArcArray arcs;
        CDEllipseArcArray ellipseArcs;
        CDSplineArray splines;
        // Parts take no data ID: each is stored, taken out again and the
        // counter set back.
        auto takePart = [this]<class T>(UINT id, CArray<T, const T&>& parts) {
            if (id == 0) {
                return;
            }
            *m_pDrawDataID = id;
            if (const T* part = MapOf<T>().PLookup(id)) {
                parts.Add(*part);
                MapOf<T>().RemoveKey(id);
            }
        };
        int featureEnd = 0;
        while (!featureEnd) {
            FeatureHolder feature(calls);
            if (feature.Read(&featureEnd) <= 0 || !feature.Record()) {
                continue;
            }
            const std::string_view name = feature.Name();
            try {
                if (name == "ARC") {
                    takePart(VrdFromSxfArc(feature.Record()), arcs);
                } else if (name == "ELLIPSE_ARC") {
                    takePart(VrdFromSxfEllipseArc(feature.Record()), ellipseArcs);
                } else if (name == "POLYLINE") {
                    takePart(VrdFromSxfPolyline(feature.Record()), polylines);
                } else if (name == "SPLINE") {
                    takePart(VrdFromSxfSpline(feature.Record()), splines);
                } else if (name == "CLOTHOID") {
                    const auto* clothoid = static_cast<const Clothoid_StructDF*>(feature.Record());
                    color = static_cast<UINT>(clothoid->color);
                    penType = static_cast<UINT>(clothoid->type);
                    penWidth = static_cast<UINT>(clothoid->line_width);
                }
            } catch (const CException&) {
                // A record the conversion refuses adds no part.
            } catch (const std::exception&) {
            }
        }
        CCompoundCurve outline;
        outline.SetCompoundCurve(polylines, arcs, ellipseArcs, splines, curve.flag, color, penType, penWidth, 0);
        const UINT id = Store(outline);
        libraryIds.SetAt(static_cast<UINT>(libraryId), id);
    }
}

UINT CStelmert::DispatchFeature(const char* typeName, void*& record, const CodeMap& libraryIds)
{
    using Conversion = UINT (CStelmert::*)(void*&);
    struct Row {
        std::string_view name;
        Conversion convert;
    };
    // CLOTHOID and EXTERNALLY_DEFINED_SYMBOL are dropped; names are
    // compared exactly.
    static constexpr Row kRows[] = {
        {"LINE", &CStelmert::VrdFromSxfLine},
        {"CIRCLE", &CStelmert::VrdFromSxfCircle},
        {"ARC", &CStelmert::VrdFromSxfArc},
        {"ELLIPSE", &CStelmert::VrdFromSxfEllipse},
        {"ELLIPSE_ARC", &CStelmert::VrdFromSxfEllipseArc},
        {"POLYLINE", &CStelmert::VrdFromSxfPolyline},
        {"TEXT", &CStelmert::VrdFromSxfText},
        {"POINT_MARKER", &CStelmert::VrdFromSxfPointMarker},
        {"SPLINE", &CStelmert::VrdFromSxfSpline},
        {"LINEAR_DIMENSION", &CStelmert::VrdFromSxfLinearDim},
        {"CURVE_DIMENSION", &CStelmert::VrdFromSxfCurveDim},
        {"ANGULAR_DIMENSION", &CStelmert::VrdFromSxfAngularDim},
        {"RADIUS_DIMENSION", &CStelmert::VrdFromSxfRadiusDim},
        {"DIAMETER_DIMENSION", &CStelmert::VrdFromSxfDiameterDim},
        {"LABEL", &CStelmert::VrdFromSxfLabel},
        {"BALLOON", &CStelmert::VrdFromSxfBalloon},
        {"EXTERNALLY_DEFINED_HATCH", &CStelmert::VrdFromSxfExDefHatch},
        {"FILL_AREA_STYLE_TILES", &CStelmert::VrdFromSxfFillAreaTiles},
        {"SFIG_LOCATE", &CStelmert::VrdFromSxfSfigloc},
        {"ATTRIBUTE", &CStelmert::VrdFromSxfAttribute},
    };
    const std::string_view name = typeName;
    try {
        if (name == "FILL_AREA_STYLE_HATCHING") {
            return VrdFromSxfFillAreaHatch(record, libraryIds);
        }
        if (name == "FILL_AREA_STYLE_COLOUR") {
            return VrdFromSxfFillAreaColour(record, libraryIds);
        }
        for (const Row& row : kRows) {
            if (row.name == name) {
                return (this->*row.convert)(record);
            }
        }
    } catch (const CException&) {
        // The feature is skipped; a conversion stores nothing before it is
        // complete.
    } catch (const std::exception&) {
    }
    return 0;
}

void CStelmert::ReadSxfCompData(SxfLibraryCalls& calls, const CodeMap& libraryIds)
{
    int assemblyEnd = 0;
    while (!assemblyEnd) {
        void* assembly = nullptr;
        if (calls.ReadAssemblyName(kCompositeFigure, &assembly, &assemblyEnd) < 0) {
            continue;
        }
        QString name;
        UINT flag = 1;
        if (assembly) {
            const auto* figure = static_cast<const Sfigorg_Struct*>(assembly);
            name = TextOf(figure->name);
            flag = static_cast<UINT>(figure->flag);
            calls.DeleteAssembly(kCompositeFigure, &assembly);
        }
        CUIntArray members;
        int featureEnd = 0;
        while (!featureEnd) {
            FeatureHolder feature(calls);
            if (feature.Read(&featureEnd) <= 0 || !feature.Record()) {
                continue;
            }
            if (const UINT id = DispatchFeature(feature.Name(), feature.Record(), libraryIds)) {
                members.Add(id);
            }
        }
        // An unnamed figure leaves its members free.
        if (!name.isEmpty()) {
            CCompFigure figure;
            figure.SetCompFigure(name, members, flag, 0, FALSE, CDPoint(0.0, 0.0), 0.0, 1.0, 1.0);
            Store(figure);
        }
    }
}

void CStelmert::ReadSxfShape(SxfLibraryCalls& calls, const CodeMap& libraryIds)
{
    int assemblyEnd = 0;
    while (!assemblyEnd) {
        void* assembly = nullptr;
        if (calls.ReadAssemblyName(kSheet, &assembly, &assemblyEnd) < 0) {
            return;
        }
        if (assembly) {
            const auto* sheet = static_cast<const Sheet_Struct*>(assembly);
            // The P21 form keeps no sheet name: such a drawing is named
            // after its file, as a paper without a name counts as none.
            QString name = TextOf(sheet->name);
            if (name.isEmpty()) {
                name = m_fileTitle;
            }
            CDrawingPaper paper;
            // A type without a standard size is a free size of the sheet's
            // width and height.
            // A free size needs both sides; without them the paper stays
            // empty, as no sheet.
            if (sheet->type == static_cast<int>(CDrawingPaper::kFreeSize) ||
                !paper.SetDrawingPaper(name, static_cast<UINT>(sheet->type), static_cast<UINT>(sheet->orient))) {
                if (sheet->x > 0 && sheet->y > 0) {
                    paper.SetDrawingPaper(name, CSize(sheet->x, sheet->y), CDrawingPaper::kFreeSize);
                } else {
                    paper.SetDrawingPaperEmpty();
                }
            }
            *m_pDrawingPaper = paper;
            m_sheetRead = true;
            calls.DeleteAssembly(kSheet, &assembly);
        }
        int featureEnd = 0;
        while (!featureEnd) {
            FeatureHolder feature(calls);
            if (feature.Read(&featureEnd) <= 0 || !feature.Record()) {
                continue;
            }
            DispatchFeature(feature.Name(), feature.Record(), libraryIds);
        }
    }
}
