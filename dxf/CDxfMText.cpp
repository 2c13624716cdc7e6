/*
 * Holds a multiline text entity, moves it between memory and a DXF file and extracts its plain
 * lines. Reading collects the formatted text as chunks in file order and ignores whatever follows
 * the start of an embedded object. Writing sends the chunks out again, using their position to
 * choose the group code. For plain text, each chunk passes through Paragraphs, then PlainLine with
 * CleanPiece, and finally DecodeUnicodeEscapes.
 */
#include "dxf/CDxfMText.h"

#include "dxf/CDxfFile.h"

#include "platform/CException.h"

#include <cmath>
#include <numbers>

VRD_IMPLEMENT_DYNCREATE(CDxfMText, CDxfEntities)

namespace {

// A piece between braces: codes up to the last ';' go, and so does
// everything from the first '}' on.
QString CleanPiece(QString text)
{
    // Codes go first and the brace second: "\H2.5;Note}" becomes "Note}" and then "Note". A '}' in
    // front of the last ';' disappears with the codes and does not cut the text.
    const qsizetype lastCode = text.lastIndexOf(QLatin1Char(';'));
    if (lastCode >= 0) {
        text = text.mid(lastCode + 1);
    }
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    if (close >= 0) {
        text.truncate(close);
    }
    return text;
}

// Joins the cleaned pieces without a separator: "{\H2;Big}{\H1;small}" is split into "\H2;Big}"
// and "\H1;small}" and gives "Bigsmall". A paragraph without braces is one piece and still loses
// its codes up to the last ';'.
QString PlainLine(const QString& paragraph)
{
    const qsizetype open = paragraph.indexOf(QLatin1Char('{'));
    const QString rest = open >= 0 ? paragraph.mid(open + 1) : paragraph;
    QString line;
    for (const QString& piece : rest.split(QLatin1Char('{'))) {
        line += CleanPiece(piece);
    }
    return line;
}

QStringList Paragraphs(const QString& text)
{
    static const QString kParagraph = QStringLiteral("\\P");
    // "^J" is a line break and "^I" a tab, written with a caret.
    QString chunk = text;
    // Turning the caret form into "\P" first leaves the loop below a single kind of break to look
    // for.
    chunk.replace(QStringLiteral("^J"), kParagraph);
    chunk.replace(QStringLiteral("^I"), QStringLiteral("\t"));
    QStringList paragraphs;
    qsizetype from = 0;
    // In "A\PB" the break is found at 1, "A" is stored and the search goes on at 3, behind both
    // characters of the break. Two breaks in a row give an empty paragraph, but a break at the
    // very end adds nothing.
    for (qsizetype at = chunk.indexOf(kParagraph); at >= 0; at = chunk.indexOf(kParagraph, from)) {
        paragraphs.append(chunk.mid(from, at - from));
        from = at + kParagraph.size();
    }
    if (from < chunk.size()) {
        paragraphs.append(chunk.mid(from));
    }
    return paragraphs;
}

}  // namespace

BOOL CDxfMText::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfMText::IsDataEmpty() const
{
    return CDxfEntities::IsDataEmpty() || m_chunks.isEmpty();
}

BOOL CDxfMText::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfMText::Copy(const CDxfMText& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfMText::Equals(const CDxfMText& other) const
{
    return m_insertPoint == other.m_insertPoint && m_height == other.m_height &&
           m_refRectWidth == other.m_refRectWidth && m_attachPoint == other.m_attachPoint &&
           m_drawDirection == other.m_drawDirection && m_chunks == other.m_chunks &&
           m_styleName == other.m_styleName && m_baseVector == other.m_baseVector && CDxfEntities::Equals(other);
}

BOOL CDxfMText::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfMText::BeginOwnGroups()
{
    // Chunks are appended while reading, so old text has to go first. The flag must fall as well,
    // or ReadOwnGroup would ignore every group of the next entity.
    m_chunks.clear();
    m_inEmbeddedObject = false;
}

void CDxfMText::ReadOwnGroup(CDxfFile& file)
{
    // Group 101 starts an embedded object (the columns and sizes of a newer
    // writer) that runs to the end of the entity: its 10, 11, 40 and the
    // like are not the text's own.
    if (m_inEmbeddedObject) {
        return;
    }
    switch (file.GetGroupCode()) {
    case 101:
        m_inEmbeddedObject = true;
        break;
    case 50:
        m_rotation = RealOf(file);
        // Records that a 50 group was present; GetRotationDegrees uses the angle only when the
        // direction vector gives none.
        m_hasRotation = true;
        break;
    case 1:
    case 3:
        // Both codes append to the same list, so only the order of the chunks is kept, not the
        // code each one came with.
        m_chunks.append(TextOf(file));
        break;
    case 7:
        AssignSharedText(file, m_styleName);
        break;
    case 40:
        m_height = RealOf(file);
        break;
    case 41:
        m_refRectWidth = RealOf(file);
        break;
    case 71:
        m_attachPoint = IntOf(file);
        break;
    case 72:
        m_drawDirection = IntOf(file);
        break;
    default:
        ReadPointGroup(file, 10, m_insertPoint) || ReadPointGroup(file, 11, m_baseVector) ||
            ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfMText::WriteDxfData(CDxfFile* file)
{
    // Tested before anything is written; it also guarantees that the index of the last chunk below
    // is not -1.
    if (m_chunks.isEmpty()) {
        throw CInvalidArgException(QStringLiteral("MTEXT without text cannot be written"));
    }
    if (!(CDxfEntities::WriteDxfData(file) && WritePoint(file, 10, m_insertPoint) &&
          file->WriteReal(40, m_height) && file->WriteReal(41, m_refRectWidth) &&
          file->WriteInt(71, m_attachPoint) && file->WriteInt(72, m_drawDirection))) {
        return 0;
    }
    // Chunks A, B and C are written as 3 = A, 3 = B, 1 = C. A single chunk skips the loop and goes
    // out as group 1 alone.
    const qsizetype last = m_chunks.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        if (!file->WriteString(3, m_chunks[i])) {
            return 0;
        }
    }
    if (!file->WriteString(1, m_chunks[last])) {
        return 0;
    }
    // The comparison is case-sensitive, so a style named "Standard" is written.
    if (m_styleName.Text() != QLatin1String("STANDARD") && !file->WriteString(7, m_styleName.Text())) {
        return 0;
    }
    // A zero vector counts as success without writing a group.
    return m_baseVector == CTriDPoint(0.0, 0.0, 0.0) || WritePoint(file, 11, m_baseVector);
}

void CDxfMText::SetDxfMText(const QString& handle, const QString& layerName, const CTriDPoint& insertPoint,
                            double height, double refRectWidth, LONG attachPoint, LONG drawDirection,
                            const QStringList& chunks, const QString& styleName, const CTriDPoint& baseVector)
{
    SetDxfEntities(handle, layerName);
    m_insertPoint = insertPoint;
    m_height = height;
    m_refRectWidth = refRectWidth;
    m_attachPoint = attachPoint;
    m_drawDirection = drawDirection;
    m_chunks = chunks;
    m_styleName = DxfSharedText::Recent(styleName);
    m_baseVector = baseVector;
    // Clears the angle of an earlier read, which GetRotationDegrees would otherwise return for a
    // zero baseVector.
    m_rotation = 0.0;
    m_hasRotation = false;
}

double CDxfMText::GetRotationDegrees() const
{
    // Z plays no part: (0, 1, 0) gives 90 degrees, while (0, 0, 1) falls through to the rotation.
    // The results of atan2 lie between -180 and 180.
    if (m_baseVector.X() != 0.0 || m_baseVector.Y() != 0.0) {
        return std::atan2(m_baseVector.Y(), m_baseVector.X()) * 180.0 / std::numbers::pi;
    }
    return m_hasRotation && std::isfinite(m_rotation) ? m_rotation : 0.0;
}

BOOL CDxfMText::GetStringValue(QStringList& chunks) const
{
    chunks = m_chunks;
    return m_chunks.isEmpty() ? 0 : 1;
}

BOOL CDxfMText::PickOutStrings(QStringList& lines) const
{
    lines.clear();
    for (const QString& chunk : m_chunks) {
        for (const QString& paragraph : Paragraphs(chunk)) {
            // Escapes are decoded after the markup is removed, so a brace or semicolon that comes
            // out of an escape stays in the text.
            const QString line = DecodeUnicodeEscapes(PlainLine(paragraph));
            if (!line.isEmpty()) {
                lines.append(line);
            }
        }
    }
    return lines.isEmpty() ? 0 : 1;
}
