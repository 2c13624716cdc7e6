/*
 * Holds a named, reusable group of figures with its plot points, boundary and envelope figures,
 * and copies, compares, moves, transforms and archives it as one. Both figure arrays hold plain
 * pointers that the part owns, so figures enter as clones and are deleted here. Work that depends
 * on the figure's class goes through the PartFigureKinds table, whose entries may lack some
 * operations. Moves and transforms treat the boundary, points, parts and envelope together, so
 * they keep their places relative to each other. Loading refuses a record that refers to one
 * figure twice, since that would break the single ownership.
 */
#include "figures/elements/CExternalParts.h"

#include "figures/elements/PartFigureKinds.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/FileSystem.h"

#include <QSet>

#include <memory>

VRD_IMPLEMENT_SERIAL(CExternalParts, CObject, VERSIONABLE_SCHEMA | 1)

const char* const CExternalParts::kMarker = "## START EXTERNAL_PARTS DATA ##";

CExternalParts::CExternalParts(const CExternalParts& other)
    : CObject(),
      m_name(other.m_name),
      m_rotateFlag(other.m_rotateFlag),
      m_registerScale(other.m_registerScale),
      m_boundary(other.m_boundary),
      m_points(other.m_points)
{
    // The arrays start empty here, and the copy functions append clones, so the two parts share no
    // figure.
    CopyParts(other.m_parts);
    CopyEnvelope(other.m_envelope);
}

CExternalParts& CExternalParts::operator=(const CExternalParts& other)
{
    Copy(other);
    return *this;
}

CExternalParts::~CExternalParts()
{
    // The arrays hold plain pointers, so the figures have to be deleted explicitly.
    EmptyFigures(m_parts);
    EmptyFigures(m_envelope);
}

// --- Figures of one kind or another ----------------------------------------------------

CFigureData* CExternalParts::CreateNewFigure(const CFigureData* figure)
{
    const PartFigureKind* kind = PartFigureKinds::Find(figure);
    return kind != nullptr ? kind->clone(*figure) : nullptr;
}

BOOL CExternalParts::EqualFigures(const CFigureData* a, const CFigureData* b)
{
    // The kind is looked up from the first figure alone, so the class check must come first to
    // ensure that its comparison gets two figures of one class. A null on either side counts as
    // unequal, even when both are null.
    if (a == nullptr || b == nullptr || a->GetRuntimeClass() != b->GetRuntimeClass()) {
        return FALSE;
    }
    const PartFigureKind* kind = PartFigureKinds::Find(a);
    return kind != nullptr ? kind->equals(*a, *b) : FALSE;
}

void CExternalParts::MoveFigures(CFigureData* figure, const CDSize& offset)
{
    const PartFigureKind* kind = PartFigureKinds::Find(figure);
    // A kind without a move function leaves its figure where it is.
    if (kind != nullptr && kind->move != nullptr) {
        kind->move(*figure, offset);
    }
}

// Deletes the figures as well as the entries, so the array must own what it holds. Null entries do
// no harm.
void CExternalParts::EmptyFigures(CFigureDataArray& figures)
{
    for (qsizetype i = 0; i < figures.GetSize(); ++i) {
        delete figures[i];
    }
    figures.RemoveAll();
}

// Appends to the target without clearing it first. Entries that give no clone are skipped, so the
// target may gain fewer figures than the source has, and later ones then move to lower indexes.
BOOL CExternalParts::CopyFigures(const CFigureDataArray& source, CFigureDataArray& target)
{
    for (qsizetype i = 0; i < source.GetSize(); ++i) {
        if (CFigureData* copy = CreateNewFigure(source[i])) {
            target.Add(copy);
        }
    }
    return TRUE;
}

void CExternalParts::CopyParts(const CFigureDataArray& source) { CopyFigures(source, m_parts); }

void CExternalParts::CopyEnvelope(const CFigureDataArray& source) { CopyFigures(source, m_envelope); }

// Rebuilds the boundary from the part figures alone; the envelope doesn't count. It starts empty
// and grows by one figure's rectangle at a time, and a union that reports FALSE leaves it as it
// was.
void CExternalParts::CalcBoundaryRect()
{
    m_boundary.SetDRectEmpty();
    for (qsizetype i = 0; i < m_parts.GetSize(); ++i) {
        if (m_parts[i] == nullptr) {
            continue;
        }
        CDRect united;
        if (united.UnionDRect(m_boundary, m_parts[i]->GetCircumRect())) {
            m_boundary = united;
        }
    }
}

// --- Filling --------------------------------------------------------------------------

void CExternalParts::SetExternalParts(const QString& name, LONG rotateFlag, const CDPointArray& points,
                                      const CFigureDataArray& parts, const CFigureDataArray* envelope,
                                      double registerScale)
{
    // Everything held so far is deleted before the arguments are copied, so they must not refer to
    // this part's own name, points or figures.
    SetEmpty();
    m_name = name;
    m_rotateFlag = rotateFlag;
    m_registerScale = registerScale;
    m_points.Copy(points);
    CopyParts(parts);
    if (envelope != nullptr) {
        CopyEnvelope(*envelope);
    }
    CalcBoundaryRect();
}

void CExternalParts::SetExternalParts(const QString& name, LONG rotateFlag, const CDPoint& point,
                                      const CFigureDataArray& parts, const CFigureDataArray* envelope,
                                      double registerScale)
{
    // A single plot point is handled as a list of one.
    CDPointArray points;
    points.Add(point);
    SetExternalParts(name, rotateFlag, points, parts, envelope, registerScale);
}

int CExternalParts::AddPoint(const CDPoint& point) { return static_cast<int>(m_points.Add(point)); }

void CExternalParts::RemoveTailPoint()
{
    if (!m_points.IsEmpty()) {
        m_points.SetSize(m_points.GetSize() - 1);
    }
}

void CExternalParts::RemoveAtPoint(int index)
{
    // An index out of range is ignored. Later points move down by one, so removing index 0 makes
    // the next point the plot point.
    if (index >= 0 && index < m_points.GetSize()) {
        m_points.RemoveAt(index);
    }
}

int CExternalParts::AddPartsData(const CFigureData* figure)
{
    CFigureData* copy = CreateNewFigure(figure);
    if (copy == nullptr) {
        return 0;
    }
    const int index = static_cast<int>(m_parts.Add(copy));
    // The new figure may reach beyond the old boundary, so it is worked out again.
    CalcBoundaryRect();
    return index;
}

int CExternalParts::AddEnvelopeData(const CFigureData* figure)
{
    // The boundary is left alone, as envelope figures don't count towards it. A figure of no known
    // kind gives a null entry, one reason why loops over the figures test for null.
    return static_cast<int>(m_envelope.Add(CreateNewFigure(figure)));
}

BOOL CExternalParts::GetPlotPoint(CDPoint& point) const
{
    // Without points the caller's variable keeps its value.
    if (m_points.IsEmpty()) {
        return FALSE;
    }
    point = m_points[0];
    return TRUE;
}

BOOL CExternalParts::GetCopyParts(CFigureDataArray& figures) const
{
    // The figures already in the caller's array are deleted, so it must own them and not merely
    // borrow them. The clones put in belong to the caller. With no parts the array ends up empty
    // and the result is FALSE.
    EmptyFigures(figures);
    if (m_parts.IsEmpty()) {
        return FALSE;
    }
    for (qsizetype i = 0; i < m_parts.GetSize(); ++i) {
        if (m_parts[i] != nullptr) {
            figures.Add(CreateNewFigure(m_parts[i]));
        }
    }
    return TRUE;
}

BOOL CExternalParts::GetCopyEnvelope(CFigureDataArray& figures) const
{
    EmptyFigures(figures);
    if (m_envelope.IsEmpty()) {
        return FALSE;
    }
    for (qsizetype i = 0; i < m_envelope.GetSize(); ++i) {
        if (m_envelope[i] != nullptr) {
            figures.Add(CreateNewFigure(m_envelope[i]));
        }
    }
    return TRUE;
}

// --- Whole part -----------------------------------------------------------------------

void CExternalParts::SetEmpty()
{
    m_name.clear();
    m_registerScale = 100.0;
    m_rotateFlag = 0;
    m_boundary.SetDRectEmpty();
    m_points.RemoveAll();
    EmptyFigures(m_parts);
    EmptyFigures(m_envelope);
}

void CExternalParts::Copy(const CExternalParts& other)
{
    // Without this check, copying a part onto itself would delete its figures before they could be
    // cloned.
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_name = other.m_name;
    m_rotateFlag = other.m_rotateFlag;
    m_registerScale = other.m_registerScale;
    // The boundary is taken over as it stands, not worked out again.
    m_boundary = other.m_boundary;
    m_points.Copy(other.m_points);
    CopyParts(other.m_parts);
    CopyEnvelope(other.m_envelope);
}

// Plot points and envelope figures don't count: a part needs both a name and at least one figure.
BOOL CExternalParts::IsEmpty() const { return m_name.isEmpty() || m_parts.IsEmpty() ? TRUE : FALSE; }

BOOL CExternalParts::Equals(const CExternalParts& other) const
{
    if (&other == this) {
        return TRUE;
    }
    // The cheap fields and the three counts are compared first. The loops below rely on equal
    // counts, as they use one index for both parts. Order matters: the same figures in another
    // order are unequal.
    if (m_name != other.m_name || m_rotateFlag != other.m_rotateFlag ||
        m_registerScale != other.m_registerScale || m_boundary != other.m_boundary ||
        m_points.GetSize() != other.m_points.GetSize() || m_parts.GetSize() != other.m_parts.GetSize() ||
        m_envelope.GetSize() != other.m_envelope.GetSize()) {
        return FALSE;
    }
    for (qsizetype i = 0; i < m_points.GetSize(); ++i) {
        if (m_points[i] != other.m_points[i]) {
            return FALSE;
        }
    }
    for (qsizetype i = 0; i < m_parts.GetSize(); ++i) {
        if (!EqualFigures(m_parts[i], other.m_parts[i])) {
            return FALSE;
        }
    }
    for (qsizetype i = 0; i < m_envelope.GetSize(); ++i) {
        if (!EqualFigures(m_envelope[i], other.m_envelope[i])) {
            return FALSE;
        }
    }
    return TRUE;
}

// --- Placing --------------------------------------------------------------------------

void CExternalParts::MoveAll(const CDSize& offset)
{
    // The boundary is shifted by the same offset, which saves working it out again from the
    // figures.
    m_boundary.OffsetDRect(offset);
    for (CDPoint& point : m_points) {
        point += offset;
    }
    for (CFigureDataArray* figures : {&m_parts, &m_envelope}) {
        for (qsizetype i = 0; i < figures->GetSize(); ++i) {
            if (figures->GetAt(i) != nullptr) {
                MoveFigures(figures->GetAt(i), offset);
            }
        }
    }
}

// Makes the next plot point take the place of the given one by moving the whole part, and returns
// the next index for the following call. The list itself keeps its order, so the caller must
// remember the index, which has to be a valid one.
int CExternalParts::PosChangeParts(int index)
{
    if (m_points.IsEmpty()) {
        return -1;
    }
    // The last index wraps to 0. With points (0, 0) and (10, 0), index 0 gives next 1 and offset
    // (-10, 0), which brings point 1 to (0, 0); index 1 then gives next 0 and offset (10, 0).
    const int next = index + 1 > m_points.GetUpperBound() ? 0 : index + 1;
    const CDSize offset = m_points.GetAt(index) - m_points.GetAt(next);
    MoveAll(offset);
    return next;
}

void CExternalParts::ChangeJCharSize(double ratio)
{
    for (qsizetype i = 0; i < m_parts.GetSize(); ++i) {
        const PartFigureKind* kind = PartFigureKinds::Find(m_parts[i]);
        // Only kinds that have a text scaling function are touched, and only among the parts;
        // envelope figures keep their text size.
        if (kind != nullptr && kind->scaleTexts != nullptr) {
            kind->scaleTexts(*m_parts[i], ratio);
        }
    }
}

// Applies one transformation in two forms, pointOp for single points and figureOp for whole
// figures. Both must describe the same change, or the figures drift away from the points and the
// boundary.
template <class PointOp, class FigureOp>
void CExternalParts::TransformAll(PointOp pointOp, FigureOp figureOp)
{
    CDPoint topLeft = m_boundary.TopLeft();
    CDPoint bottomRight = m_boundary.BottomRight();
    pointOp(topLeft);
    pointOp(bottomRight);
    m_boundary.SetTopLeft(topLeft);
    m_boundary.SetBottomRight(bottomRight);
    for (CDPoint& point : m_points) {
        pointOp(point);
    }
    for (CFigureDataArray* figures : {&m_parts, &m_envelope}) {
        for (qsizetype i = 0; i < figures->GetSize(); ++i) {
            CFigureData* figure = figures->GetAt(i);
            if (figure == nullptr) {
                continue;
            }
            const PartFigureKind* kind = PartFigureKinds::Find(figure);
            // Figures without a text point are transformed fully whatever the rotate flag is. For
            // those with one, flag 1 transforms them fully, 0 only moves them, and with another
            // value they stay as they are.
            if (kind == nullptr || kind->textPoint == nullptr || m_rotateFlag == 1) {
                figureOp(*figure);
            } else if (m_rotateFlag == 0) {
                // The text keeps its angle and size and follows its text point.
                const CDPoint before = kind->textPoint(*figure);
                CDPoint after = before;
                pointOp(after);
                // If pointOp takes the text point from (10, 5) to (20, 10), the whole figure moves
                // by (10, 5). A kind with a text point must also have a move function, as it is
                // called here without a test.
                kind->move(*figure, after - before);
            }
        }
    }
}

void CExternalParts::RotatePoint(const CDPoint& centre, double angle)
{
    const CGeometry geometry;
    TransformAll([&](CDPoint& p) { geometry.RotatePoint(angle, centre, p); },
                 [&](CFigureData& figure) { figure.RotatePoint(centre, angle); });
}

void CExternalParts::ModifySize(const CDPoint& centre, double ratio)
{
    const CGeometry geometry;
    TransformAll([&](CDPoint& p) { geometry.MovePtMagnif(ratio, centre, p); },
                 [&](CFigureData& figure) { figure.ModifySize(centre, ratio); });
}

CExternalParts& CExternalParts::operator+=(const CDSize& offset)
{
    MoveAll(offset);
    return *this;
}

CExternalParts& CExternalParts::operator-=(const CDSize& offset)
{
    MoveAll(CDSize(-offset.CX(), -offset.CY()));
    return *this;
}

CExternalParts CExternalParts::operator+(const CDSize& offset) const
{
    // The move is made on a full copy, so this part stays unchanged.
    CExternalParts moved(*this);
    moved += offset;
    return moved;
}

CExternalParts CExternalParts::operator-(const CDSize& offset) const
{
    CExternalParts moved(*this);
    moved -= offset;
    return moved;
}

// --- Record ---------------------------------------------------------------------------

BOOL CExternalParts::GetArchiveFileName(const CArchive& ar, QString& name)
{
    const QString fileName = FileSystem::FileName(ar.GetFileName());
    if (fileName.isEmpty()) {
        name.clear();
        return FALSE;
    }
    // The name ends at the first dot, not the last: "valve.v2.dat" gives "valve". A name that
    // begins with a dot gives an empty string and still TRUE.
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    name = dot < 0 ? fileName : fileName.left(dot);
    return TRUE;
}

void CExternalParts::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << QString::fromLatin1(kMarker);
        // Writing uses the current version even for a part that was loaded from the older layout.
        ar << static_cast<std::uint32_t>(kCurrentVersion);
        ar << m_name;
        ar << static_cast<std::int32_t>(m_rotateFlag);
        ar << m_registerScale;
        m_boundary.Serialize(ar);
        m_points.Serialize(ar);
        m_parts.Serialize(ar);
        m_envelope.Serialize(ar);
        return;
    }
    QString first;
    // The first string decides the layout: the marker means that a version and the name follow,
    // anything else is already the name.
    ar >> first;
    if (first != QLatin1String(kMarker)) {
        // The older layout begins with the name and has no scale.
        m_version = 0;
        m_name = first;
    } else {
        std::uint32_t version = 0;
        ar >> version;
        m_version = version;
        ar >> m_name;
    }
    // The name from the record has to be read to get past it, but for an archive with a file name
    // the part is then named after that file.
    GetArchiveFileName(ar, m_name);
    std::int32_t rotateFlag = 0;
    ar >> rotateFlag;
    m_rotateFlag = rotateFlag;
    // The older layout stores no scale, so the default of an emptied part stands in for it.
    m_registerScale = 100.0;
    if (m_version != 0) {
        ar >> m_registerScale;
    }
    // The figures held so far are owned, so they are deleted before new pointers are read into the
    // arrays.
    EmptyFigures(m_parts);
    EmptyFigures(m_envelope);
    m_boundary.Serialize(ar);
    m_points.Serialize(ar);
    LoadFigures(ar);
}

void CExternalParts::LoadFigures(CArchive& ar)
{
    // The part owns each figure once. A file may refer to one object twice
    // (an object reference to an earlier figure); keeping both entries would
    // delete that figure twice, so such a file is refused, and a failed read
    // deletes what it read once each.
    auto deleteEachOnce = [this]() {
        // The set reduces repeated pointers to one: parts A and B with envelope A give just A and
        // B. The arrays are cleared before the deletion, so the destructor finds nothing left to
        // delete again.
        QSet<const CFigureData*> figures;
        for (const CFigureDataArray* array : {&m_parts, &m_envelope}) {
            for (qsizetype i = 0; i < array->GetSize(); ++i) {
                figures.insert(array->GetAt(i));
            }
        }
        m_parts.RemoveAll();
        m_envelope.RemoveAll();
        for (const CFigureData* figure : figures) {
            delete figure;
        }
    };
    m_parts.Serialize(ar);
    // If reading the envelope fails, it may already refer to figures of the parts, so both arrays
    // are cleaned up together before the exception goes on.
    try {
        m_envelope.Serialize(ar);
    } catch (...) {
        deleteEachOnce();
        throw;
    }
    QSet<const CFigureData*> seen;
    bool shared = false;
    for (const CFigureDataArray* figures : {&m_parts, &m_envelope}) {
        for (qsizetype i = 0; i < figures->GetSize(); ++i) {
            const CFigureData* figure = figures->GetAt(i);
            // Null entries refer to no figure, so two of them are not a shared one.
            if (figure == nullptr) {
                continue;
            }
            if (seen.contains(figure)) {
                shared = true;
            }
            seen.insert(figure);
        }
    }
    if (!shared) {
        return;
    }
    deleteEachOnce();
    ar.ThrowArchive(CArchiveException::badIndex, QStringLiteral("a figure of the part is referred to twice"));
}

// Archives an array of part pointers by writing each part's record directly. On reading, each slot
// gets a new object, so a null slot comes back as a part and not as null.
template <>
void SerializeElements<CExternalParts*>(CArchive& ar, CExternalParts** elements, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (ar.IsStoring()) {
            // A null slot is written as an empty part, so the count stays true.
            CExternalParts empty;
            (elements[i] != nullptr ? elements[i] : &empty)->Serialize(ar);
        } else {
            // The smart pointer frees the part if its record can't be read; only a fully read part
            // is handed to the array slot.
            auto part = std::make_unique<CExternalParts>();
            part->Serialize(ar);
            elements[i] = part.release();
        }
    }
}
