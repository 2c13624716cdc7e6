/*
 * Keeps a sheet's type, orientation and size together and names the sheet. Type and orientation
 * lead to a size through the kSheets table, while an explicit size leads to an orientation through
 * OrientOf. Types without a table row, the free size among them, have no standard size and need an
 * explicit CSize. The change methods work only on a paper that is not empty.
 */
#include "figures/codes/CDrawingPaper.h"

#include "platform/CArchive.h"

#include <array>

namespace {

constexpr UINT kPortrait = 0;
constexpr UINT kLandscape = 1;

// A sheet code with its sides in millimetres and the letter and digit of its
// full-width name ("Ａ４縦").
struct Sheet {
    UINT paperType;
    LONG shortSide;
    LONG longSide;
    char16_t series;
    char16_t number;
};

// Each row lists the short side before the long one, which EstablishedPaperSize relies on to turn
// the sheet. Code 9 has no row because it stands for the free size.
const std::array<Sheet, 12> kSheets = {{
    {0, 841, 1189, u'Ａ', u'０'},
    {1, 594, 841, u'Ａ', u'１'},
    {2, 420, 594, u'Ａ', u'２'},
    {3, 297, 420, u'Ａ', u'３'},
    {4, 210, 297, u'Ａ', u'４'},
    {5, 148, 210, u'Ａ', u'５'},
    {10, 1030, 1456, u'Ｂ', u'０'},
    {11, 728, 1030, u'Ｂ', u'１'},
    {12, 515, 728, u'Ｂ', u'２'},
    {13, 364, 515, u'Ｂ', u'３'},
    {14, 257, 364, u'Ｂ', u'４'},
    {15, 182, 257, u'Ｂ', u'５'},
}};

const Sheet* FindSheet(UINT paperType)
{
    for (const Sheet& sheet : kSheets) {
        if (sheet.paperType == paperType) {
            return &sheet;
        }
    }
    return nullptr;
}

UINT OrientOf(const CSize& size)
{
    // A square sheet counts as portrait: 300 x 300 gives 0, 420 x 297 gives 1.
    return size.cx > size.cy ? kLandscape : kPortrait;
}

}  // namespace

VRD_IMPLEMENT_SERIAL(CDrawingPaper, CObject, 1)

CDrawingPaper::CDrawingPaper() = default;

CDrawingPaper::CDrawingPaper(const QString& name, UINT paperType, UINT orient)
{
    SetDrawingPaper(name, paperType, orient);
}

CDrawingPaper::CDrawingPaper(const QString& name, const CSize& size, UINT paperType)
{
    SetDrawingPaper(name, size, paperType);
}

CDrawingPaper::CDrawingPaper(const CDrawingPaper& other)
    : CObject(), m_name(other.m_name), m_type(other.m_type), m_orient(other.m_orient), m_size(other.m_size)
{
}

CDrawingPaper& CDrawingPaper::operator=(const CDrawingPaper& other)
{
    if (this == &other) {
        return *this;
    }
    m_name = other.m_name;
    if (other.m_type == kFreeSize) {
        m_type = kFreeSize;
        m_size = other.m_size;
        m_orient = OrientOf(m_size);
    } else {
        m_type = other.m_type;
        m_orient = other.m_orient;
        // The size is looked up again, not copied: a type 4 portrait source laid out as 200 x 300
        // arrives as 210 x 297, where the copy constructor keeps 200 x 300. A type without a table
        // row arrives with size 0 x 0 and so is empty.
        EstablishedPaperSize(m_type, m_orient);
    }
    return *this;
}

BOOL CDrawingPaper::SetDrawingPaper(const QString& name, UINT paperType, UINT orient)
{
    m_name = name;
    m_type = paperType;
    m_orient = orient;
    // Passing kFreeSize here finds no row and leaves the size 0 x 0, so the result is FALSE; free
    // sheets need the CSize overload.
    EstablishedPaperSize(paperType, orient);
    return IsDrawingPaperEmpty() ? FALSE : TRUE;
}

BOOL CDrawingPaper::SetDrawingPaper(const QString& name, const CSize& size, UINT paperType)
{
    m_name = name;
    m_type = paperType;
    m_size = size;
    m_orient = OrientOf(size);
    return IsDrawingPaperEmpty() ? FALSE : TRUE;
}

void CDrawingPaper::SetDrawingPaperEmpty()
{
    m_name.clear();
    // Type 0 is also the code of A0, so PaperName still gives a name afterwards; emptiness shows
    // in the drawing name and size. The old-version flag is left alone.
    m_type = 0;
    m_orient = kPortrait;
    m_size = CSize();
}

void CDrawingPaper::SetOldVersion(const QString& name, int oldVersion)
{
    m_name = name;
    m_oldVersion = oldVersion;
}

BOOL CDrawingPaper::RenameDrawing(const QString& name)
{
    if (IsDrawingPaperEmpty() || name.isEmpty()) {
        return FALSE;
    }
    m_name = name;
    return TRUE;
}

BOOL CDrawingPaper::ChangePaper(UINT paperType, UINT orient)
{
    if (IsDrawingPaperEmpty()) {
        return FALSE;
    }
    m_type = paperType;
    m_orient = orient;
    // An unknown type or orientation still returns TRUE but leaves a 0 x 0 size, so the paper is
    // empty and the next ChangePaper is refused.
    EstablishedPaperSize(paperType, orient);
    return TRUE;
}

BOOL CDrawingPaper::ChangePaper(const CSize& size, UINT paperType)
{
    if (IsDrawingPaperEmpty()) {
        return FALSE;
    }
    m_type = paperType;
    m_size = size;
    m_orient = OrientOf(size);
    return TRUE;
}

BOOL CDrawingPaper::IsDrawingPaperEmpty() const
{
    return m_name.isEmpty() || m_size.cx == 0 || m_size.cy == 0 ? TRUE : FALSE;
}

BOOL CDrawingPaper::PaperName(QString& name) const
{
    name.clear();
    if (m_orient != kPortrait && m_orient != kLandscape) {
        return FALSE;
    }
    if (m_type == kFreeSize) {
        name = QStringLiteral("ＦＲＥＥ");
        return TRUE;
    }
    const Sheet* sheet = FindSheet(m_type);
    if (!sheet) {
        return FALSE;
    }
    name.append(QChar(sheet->series));
    name.append(QChar(sheet->number));
    name.append(m_orient == kPortrait ? QStringLiteral("縦") : QStringLiteral("横"));
    return TRUE;
}

void CDrawingPaper::EstablishedPaperSize(UINT paperType, UINT orient)
{
    const Sheet* sheet = FindSheet(paperType);
    if (!sheet || (orient != kPortrait && orient != kLandscape)) {
        m_size = CSize();
    } else if (orient == kPortrait) {
        m_size = CSize(sheet->shortSide, sheet->longSide);
    } else {
        m_size = CSize(sheet->longSide, sheet->shortSide);
    }
}

void CDrawingPaper::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name;
        ar << static_cast<std::uint32_t>(m_type) << static_cast<std::uint32_t>(m_orient);
        ar << static_cast<std::int32_t>(m_size.cx) << static_cast<std::int32_t>(m_size.cy);
        return;
    }
    // SetOldVersion therefore has to run before loading and supply the name. Loading does not
    // clear the flag, and storing writes the name whatever its value.
    if (!m_oldVersion) {
        ar >> m_name;
    }
    ar >> m_type >> m_orient;
    ar >> m_size.cx >> m_size.cy;
}
