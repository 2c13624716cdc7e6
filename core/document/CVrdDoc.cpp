/*
 * Sets a drawing up from the code tables and the user's profile, and sends opening and saving to
 * the native archive or to a converter by file extension. The constructor runs first and in a
 * fixed order, because the document's tables are copies of the process-wide ones it resets. Native
 * files go through the base class, which calls Serialize; other known types go to virtual methods
 * that report their own failures. Backups skip this choice, and scaling the whole drawing works
 * directly on the element stores.
 */
#include "core/document/CVrdDoc.h"

#include "core/dialogs/GridStyleProfile.h"
#include "core/dialogs/WindowColorProfile.h"
#include "core/document/OptionProfileKeys.h"
#include "core/document/PrinterInfo.h"
#include "core/document/WaitCursor.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"

VRD_IMPLEMENT_DYNCREATE(CVrdDoc, COleDocument)

const QString CVrdDoc::kDocumentTypeName = QStringLiteral("新規図面");

namespace {

// The file types the document reads and writes.
enum class FileKind { native, dxf, p21, sfc, jww, unknown };

// The text after the last "." decides; a path without one is its own
// "extension" and so never matches.
FileKind KindOfPath(const QString& path)
{
    // "Plan.VRD" gives "vrd" and is native. A dot in a folder name alone, as in "a.dxf/plan",
    // gives "dxf/plan" and is unknown.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = (dot < 0 ? path : path.mid(dot + 1)).toLower();
    if (extension == QLatin1String("vrd") || extension == QLatin1String("$rd")) {
        return FileKind::native;
    }
    if (extension == QLatin1String("dxf")) {
        return FileKind::dxf;
    }
    if (extension == QLatin1String("p21")) {
        return FileKind::p21;
    }
    if (extension == QLatin1String("sfc")) {
        return FileKind::sfc;
    }
    if (extension == QLatin1String("jww")) {
        return FileKind::jww;
    }
    return FileKind::unknown;
}

// A switch of the profile is on only for the exact text "ON".
BOOL ReadSwitchText(const QString& section, const QString& entry, const QString& defaultText)
{
    return Profile::GetProfileString(section, entry, defaultText) == QLatin1String("ON") ? TRUE : FALSE;
}

int ReadRoundedDecimal(const QString& section, const QString& entry, double defaultValue)
{
    // The profile keeps the pitch as a decimal, while the document holds whole numbers.
    return Numbers::RoundHalfUp(Profile::GetProfileDouble(section, entry, defaultValue));
}

}  // namespace

CVrdDoc::CVrdDoc() : COleDocument(kDocumentTypeName)
{
    // Every new drawing starts from the built-in groups and layers; only pen
    // types and fonts carry over from the drawings before it.
    CDrawCode::c_pCode->InitializeGroupTable();
    // The process-wide tables must be reset before the document copies them below; otherwise a new
    // drawing would inherit the groups and layers of the one before.
    CDrawCode::c_pCode->InitializeLayerTable();
    ReadProfileInfo();
    InitializePrinterPaper();
    InitializeGroupTable();
    InitializeLayerTable();
    InitializeColorTable();
    InitializePnTypTable();
    InitializePnWdtTable();
    InitializeFontsTable();
    MapDocumentCommands();
}

CVrdDoc::~CVrdDoc()
{
    // Embedded objects are not released here: their elements belong to the client items, which the
    // base destructor and the retired-item list delete afterwards.
    m_stores.ReleaseAll();
    EmptyPictureMap();
}

void CVrdDoc::ReadProfileInfo()
{
    // Kept as a step of its own, so that these values can be read again without resetting the grid
    // or the current pen and arrow codes.
    ReadOptionProfile();

    using namespace GridStyleProfile;
    const QString grid = kSection;
    m_gridShow = ReadSwitchText(grid, kGridView, kGridViewDefault);
    m_gridPitchX = ReadRoundedDecimal(grid, kPitchX, kPitchDefault);
    m_gridPitchY = ReadRoundedDecimal(grid, kPitchY, kPitchDefault);
    m_gridLinked = ReadSwitchText(grid, kXyLinked, kXyLinkedDefault);
    m_gridDivX = static_cast<UINT>(Profile::GetProfileInt(grid, kDivideX, kDivideDefault));
    m_gridDivY = static_cast<UINT>(Profile::GetProfileInt(grid, kDivideY, kDivideDefault));

    namespace keys = OptionProfileKeys;
    m_colorCode = static_cast<UINT>(keys::kPenColor.Read());
    m_penTypeCode = static_cast<UINT>(keys::kPenType.Read());
    m_penWidthCode = static_cast<UINT>(keys::kPenWidth.Read());
    // The fallbacks are defined apart from the document's kNoArrow (14). The build stops if they
    // drift apart, as a profile without these entries would then start new lines with arrows.
    static_assert(keys::kStartArrow.fallback == kNoArrow && keys::kEndArrow.fallback == kNoArrow);
    m_startArrowCode = static_cast<UINT>(keys::kStartArrow.Read());
    m_endArrowCode = static_cast<UINT>(keys::kEndArrow.Read());
}

void CVrdDoc::ReadOptionProfile()
{
    namespace keys = OptionProfileKeys;
    m_dotMarkerCode = static_cast<UINT>(keys::kDotMarkerCode.Read());
    m_dotMarkerScale = keys::kDotMarkerScale.Read();

    // The theme number is read first and decides which set of colours is returned; the set is then
    // indexed by the use of each colour.
    const WindowColorProfile::Colors colors = WindowColorProfile::ReadColors(WindowColorProfile::ReadThemeNumber());
    m_colorBackground = colors[WindowColorProfile::background];
    m_colorPaper = colors[WindowColorProfile::paper];
    m_colorShadow = colors[WindowColorProfile::paperShadow];
    m_colorFrame = colors[WindowColorProfile::paperFrame];
    m_colorGrid = colors[WindowColorProfile::gridLine];
    m_colorCrossCursor = colors[WindowColorProfile::crossCursor];
    m_colorRubberBand = colors[WindowColorProfile::rubberBand];
    m_colorSelection = colors[WindowColorProfile::selection];

    m_arrowMagnification = keys::kArrowMag.Read();
    m_alwaysOnePixel = keys::kAlwaysOnePixel.Read() != 0 ? TRUE : FALSE;
}

BOOL CVrdDoc::OnNewDocument()
{
    // The base call comes first because it makes the title that names the paper below.
    if (!COleDocument::OnNewDocument()) {
        return FALSE;
    }
    m_paper.SetDrawingPaper(GetTitle(), 3, 1);
    // No printers are known until the application installs them. The result of the printer setup
    // is ignored, so a new drawing succeeds even when the printer's settings could not be changed.
    if (PrinterInfo* printers = InstalledPrinterInfo()) {
        SetupPrinterPaperSize(*printers);
    }
    return TRUE;
}

BOOL CVrdDoc::OnOpenDocument(const QString& path)
{
    const FileKind kind = KindOfPath(path);
    if (kind == FileKind::native) {
        // Returns before the wait cursor is set, so a native open runs without the one used below.
        return COleDocument::OnOpenDocument(path);
    }
    if (kind == FileKind::unknown) {
        return FALSE;
    }
    // Every converter works under the wait cursor.
    WaitCursor::Scope busy;
    // There is no default label, so compilers that check switches over an enum can point out a
    // kind added later. The two kinds handled above are listed only to complete the set.
    switch (kind) {
    case FileKind::native:
    case FileKind::unknown:
        break;
    case FileKind::dxf:
        return DxfOpenDocument(path);
    case FileKind::p21:
        return SxfOpenDocument(path);
    case FileKind::sfc:
        return SfcOpenDocument(path);
    case FileKind::jww:
        return JwwOpenDocument(path);
    }
    return FALSE;
}

BOOL CVrdDoc::OnSaveDocument(const QString& path)
{
    // The extension of the target path alone picks the format, whatever the drawing was opened
    // from: saving under a name ending in ".dxf" goes to the DXF exporter.
    const FileKind kind = KindOfPath(path);
    if (kind == FileKind::native) {
        return COleDocument::OnSaveDocument(path);
    }
    // No prompt is shown for an unknown type; the caller sees only FALSE.
    if (kind == FileKind::unknown) {
        return FALSE;
    }
    WaitCursor::Scope busy;
    switch (kind) {
    case FileKind::native:
    case FileKind::unknown:
        break;
    case FileKind::dxf:
        return DxfSaveDocument(path);
    case FileKind::p21:
        return SxfSaveDocument(path);
    case FileKind::sfc:
        return SfcSaveDocument(path);
    case FileKind::jww:
        return JwwSaveDocument(path);
    }
    return FALSE;
}

// Calls the native writer directly instead of OnSaveDocument, which would refuse an extension such
// as "bak" or hand "dxf" to a converter.
BOOL CVrdDoc::OnAutoSaveDocument(const QString& path)
{
    // The backup must not become the document's file: a later save would
    // write into the backup instead of the drawing the user opened.
    return WriteNativeFile(path, SavedPath::keep);
}

void CVrdDoc::ResizeDocData(double ratio)
{
    const CDPoint origin(0.0, 0.0);
    // The lambda is compiled once for each element kind, and for a kind whose trait is false its
    // body is empty, so such a kind needs no Resize. With a ratio of 2 a line end at (10, 5) moves
    // to (20, 10).
    m_stores.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::resizedWithDocument) {
            // Works on the stored elements in place, bypassing ChangeDrawData: this method takes
            // no undo snapshot, sets no modified flag and tells no view, so those steps are left
            // to the caller.
            map.ForEach([&](UINT, T& element) { ElementKindTraits<T>::Resize(element, origin, ratio); });
        }
    });
}
