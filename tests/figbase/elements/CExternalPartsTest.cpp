/*
 * Checks a reusable part made of figures, envelope figures and insertion points. Records are built
 * by hand or by Store and read back through an archive that carries a file name, because loading
 * takes the part's name from there. The later tests place, turn and rescale a part and look at the
 * figures inside it. A part works on its own copies of the figures handed to it, and a figure kind
 * it cannot copy yields no usable entry.
 */
#include "figures/elements/CExternalParts.h"

#include "figures/elements/CArcLine.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CJChar.h"
#include "figures/elements/PartFigureKinds.h"
#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace {

// The file name must be set before Serialize runs, since the part's name is derived while reading.
// The bytes are copied because QBuffer needs an array it may modify, and the copy is declared
// first so that it outlives buffer and archive.
void LoadFrom(const QByteArray& bytes, const QString& fileName, CExternalParts& part)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    ar.SetFileName(fileName);
    part.Serialize(ar);
}

// Comes to 38 bytes: four doubles and three 2-byte counts.
QByteArray EmptyTail()
{
    // Rectangle, no points, no part figures, no envelope figures.
    return F64(0) + F64(0) + F64(0) + F64(0) + Count16(0) + Count16(0) + Count16(0);
}

// A part with a line and a circle, an arc in the envelope and three points.
CExternalParts SamplePart()
{
    // The figures are locals that end with this function, while the returned part goes on being
    // used. This works because SetExternalParts copies what the pointer arrays refer to.
    CDSline line(0, 0, 10, 0);
    CDCircle circle(5, 5, 2);
    CDArc arc(0, 0, 3, 0, 0, 90);
    CFigureDataArray parts;
    parts.Add(&line);
    parts.Add(&circle);
    CFigureDataArray envelope;
    envelope.Add(&arc);
    CDPointArray points;
    points.Add(CDPoint(0, 0));
    points.Add(CDPoint(10, 0));
    points.Add(CDPoint(10, 10));
    CExternalParts part;
    part.SetExternalParts(QStringLiteral("valve"), 0, points, parts, &envelope, 50.0);
    return part;
}

}  // namespace

TEST(CExternalPartsRecord, EmptyPartIs124BytesWithMarkerAndVersion)
{
    CExternalParts part;
    const QByteArray bytes = Store(part);
    // The marker text of 31 characters takes 66 bytes and the version 4, which makes the first 70.
    // An empty name (4), the flag (4), the scale (8) and the tail (38) add the other 54.
    ASSERT_EQ(bytes.size(), 124);
    EXPECT_EQ(bytes.left(70),
              Str(QStringLiteral("## START EXTERNAL_PARTS DATA ##")) + U32(CExternalParts::kCurrentVersion));
    EXPECT_EQ(bytes.mid(70), Str(QString()) + U32(0) + F64(100.0) + EmptyTail());
}

// Invariant: an older record (no marker) loads as version 0 with scale 100,
// and the name always comes from the file title, whichever separators the
// path uses.
TEST(CExternalPartsRecord, OlderLayoutTakesItsNameFromTheFile)
{
    const QByteArray older = Str(QStringLiteral("stored name")) + U32(1) + EmptyTail();
    // The title ends at the first dot of the file name, so "valve.old.kpx" gives "valve". The dot
    // in the folder x.y must not count, and backslashes must separate folders on every platform.
    for (const QString& path : {QStringLiteral("D:\\parts\\valve.old.kpx"), QStringLiteral("/tmp/x.y/valve.old.kpx"),
                                QStringLiteral("valve.old.kpx")}) {
        CExternalParts part;
        // A scale other than 100 is set first, so the check below shows that loading resets it
        // rather than leaving it alone.
        part.SetRegisterScale(25.0);
        LoadFrom(older, path, part);
        EXPECT_EQ(part.GetVersion(), 0u) << path.toStdString();
        EXPECT_EQ(part.GetName(), QStringLiteral("valve")) << path.toStdString();
        EXPECT_EQ(part.GetRegisterScale(), 100.0) << path.toStdString();
        EXPECT_EQ(part.GetRotateFlag(), 1) << path.toStdString();

        // Saving writes the current layout even for a part that was loaded as version 0, so an
        // older file is converted by loading and storing it.
        const QByteArray saved = Store(part);
        EXPECT_TRUE(saved.startsWith(Str(QStringLiteral("## START EXTERNAL_PARTS DATA ##")) +
                                     U32(CExternalParts::kCurrentVersion)));
    }
}

TEST(CExternalPartsRecord, FiguresRoundTripAsTaggedObjects)
{
    CExternalParts part = SamplePart();
    const QByteArray bytes = Store(part);
    // The class names stand in the record as plain text, which is how the reader knows what object
    // to create.
    EXPECT_TRUE(bytes.contains("CDSline"));
    EXPECT_TRUE(bytes.contains("CDArc"));

    CExternalParts loaded;
    LoadFrom(bytes, QStringLiteral("/parts/valve.kpx"), loaded);
    EXPECT_EQ(loaded.GetVersion(), CExternalParts::kCurrentVersion);
    EXPECT_EQ(loaded.GetRegisterScale(), 50.0);
    // Equality includes the name, which holds here because the file title "valve" matches the name
    // the sample was given.
    EXPECT_TRUE(loaded == part);
    ASSERT_EQ(loaded.GetEnvelope().GetSize(), 1);
    EXPECT_TRUE(loaded.GetEnvelope()[0]->IsKindOf(RUNTIME_CLASS(CDArc)));
}

// A parts file is hostile: only figure classes may be created from it.
TEST(CExternalPartsRecord, OtherClassesInTheFigureArraysAreRefused)
{
    // Both rows start with a count of 1 and the tag 0xFFFF for a class not met before, followed by
    // schema 1, the name's length and the name. CDSize comes with complete data, so its refusal is
    // due to the class and not to a short read.
    const struct {
        const char* name;
        QByteArray figures;
        CArchiveException::Cause cause;
    } cases[] = {
        {"a size object", Count16(1) + QByteArray("\xFF\xFF", 2) + Count16(1) + Count16(6) + "CDSize" + F64(1) + F64(2),
         CArchiveException::badClass},
        {"an unknown class", Count16(1) + QByteArray("\xFF\xFF", 2) + Count16(1) + Count16(5) + "CEvil",
         CArchiveException::badClass},
    };
    // The tail of a stored empty part, after the point list.
    const QByteArray head = Str(QStringLiteral("## START EXTERNAL_PARTS DATA ##")) +
                            U32(CExternalParts::kCurrentVersion) + Str(QStringLiteral("x")) + U32(0) + F64(100) +
                            F64(0) + F64(0) + F64(0) + F64(0) + Count16(0);
    for (const auto& c : cases) {
        // The figures are placed once in the part list and once in the envelope, with a count of 0
        // for the other list, because both readers must refuse them.
        for (bool inEnvelope : {false, true}) {
            const QByteArray bytes = inEnvelope ? head + Count16(0) + c.figures : head + c.figures + Count16(0);
            CExternalParts loaded;
            // The exception is caught by hand because its cause has to be compared, which
            // EXPECT_THROW cannot do.
            try {
                LoadFrom(bytes, QStringLiteral("x.kpx"), loaded);
                ADD_FAILURE() << c.name << ": loaded";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, c.cause) << c.name;
            }
            // A refused load must not leave figures behind in the part.
            EXPECT_TRUE(loaded.GetParts().IsEmpty()) << c.name;
        }
    }
}

TEST(CExternalPartsRecord, FigureReferredToTwiceIsRefused)
{
    CDSline line(0, 0, 10, 0);
    CFigureDataArray parts;
    parts.Add(&line);
    parts.Add(&line);   // the same object twice: written once, then by reference
    CExternalParts source;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        ar << QStringLiteral("## START EXTERNAL_PARTS DATA ##") << quint32(CExternalParts::kCurrentVersion)
           << QStringLiteral("twice") << qint32(0) << 100.0;
        CDRect().Serialize(ar);
        CDPointArray().Serialize(ar);
        parts.Serialize(ar);
        CFigureDataArray().Serialize(ar);
        // Closing flushes the archive into the buffer, so the bytes are complete before the block
        // ends.
        ar.Close();
    }
    // Whole, the record is refused for the shared figure; cut inside the
    // envelope, the failed read deletes the shared figure once.
    const std::pair<QByteArray, CArchiveException::Cause> cases[] = {
        {bytes, CArchiveException::badIndex},
        {bytes.left(bytes.size() - 1), CArchiveException::endOfFile},
    };
    // The last two bytes are the envelope's count. With one of them gone the read fails there, so
    // the cause is the end of the file and not the shared figure.
    for (const auto& [record, cause] : cases) {
        CExternalParts loaded;
        try {
            LoadFrom(record, QStringLiteral("twice.kpx"), loaded);
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, cause);
        }
        EXPECT_TRUE(loaded.GetParts().IsEmpty());
    }
}

TEST(CExternalPartsPlacing, StepsThroughTheInsertionPointsInACycle)
{
    CExternalParts part = SamplePart();
    // The result is the index to use next, wrapped at the number of points: with three points 2
    // leads to 0, and 0 leads to 1.
    EXPECT_EQ(part.PosChangeParts(2), 0);
    // Moved by point[2] - point[0] = (10, 10).
    EXPECT_EQ(part.GetPoints()[0], CDPoint(10, 10));
    EXPECT_EQ(static_cast<CDSline*>(part.GetParts()[0])->StartPt(), CDPoint(10, 10));
    // The envelope moves by the same distance as the part figures; otherwise it would no longer
    // surround them.
    EXPECT_EQ(static_cast<CDArc*>(part.GetEnvelope()[0])->CenterPt(), CDPoint(10, 10));
    EXPECT_EQ(part.PosChangeParts(0), 1);
    // Index 5 is beyond the three points and raises an exception, whereas a part without points
    // answers -1 even for index 0.
    EXPECT_THROW(part.PosChangeParts(5), CInvalidArgException);

    CExternalParts empty;
    EXPECT_EQ(empty.PosChangeParts(0), -1);
}

TEST(CExternalPartsContent, KindsWithoutARowAreNotCopied)
{
    CExternalParts part = SamplePart();
    const CExternalParts before(part);
    CArcLine rounded;
    // The two lists treat such a figure differently. The part list refuses it and stays unchanged,
    // while the envelope gains a null entry at index 1, so code that walks the envelope must
    // expect null.
    EXPECT_EQ(part.AddPartsData(&rounded), 0);
    EXPECT_TRUE(part == before);
    EXPECT_EQ(part.AddEnvelopeData(&rounded), 1);
    EXPECT_EQ(part.GetEnvelope()[1], nullptr);
}

TEST(CExternalPartsContent, EmptinessAndEquality)
{
    CExternalParts part = SamplePart();
    EXPECT_FALSE(part.IsEmpty());
    // Without a name the part counts as empty, even though its figures and points are still there.
    part.SetName(QString());
    EXPECT_TRUE(part.IsEmpty());

    // The two parts are built separately, so their figure pointers differ and equality has to
    // compare contents. Moving one envelope arc by 1 is enough to make them unequal.
    CExternalParts first = SamplePart();
    CExternalParts second = SamplePart();
    EXPECT_TRUE(first == second);
    *static_cast<CDArc*>(second.GetEnvelope()[0]) += CDSize(1, 0);
    EXPECT_TRUE(first != second);
    // The right edge 10 comes from the line and 7 from the circle, 5 + 2. The insertion point (10,
    // 10) lies outside, so points do not widen the rectangle.
    EXPECT_TRUE(first.GetBoundaryRect().Equals(CDRect(0, -1, 10, 7)));
}

// Height 4, width 3, at (10, 0), unturned.
CJChar PartText()
{
    return CJChar(QStringLiteral("弁"), CDPoint(10, 0), 4, 3, 0.5, 1, 0, 0, 1, 1, FALSE, FALSE, FALSE, FALSE);
}

TEST(CExternalPartsPlacing, RotateFlagDecidesHowTextsFollow)
{
    const struct {
        LONG flag;
        CDPoint textPoint;
        double angle;
    } cases[] = {
        {0, CDPoint(0, 10), 0},    // follows its point, keeps its direction
        {1, CDPoint(0, 10), 90},   // turns with the part
        {2, CDPoint(10, 0), 0},    // stays where it was
    };
    for (const auto& c : cases) {
        CJChar text = PartText();
        CFigureDataArray parts;
        parts.Add(&text);
        CExternalParts part;
        part.SetExternalParts(QStringLiteral("t"), c.flag, CDPoint(0, 0), parts, nullptr, 100.0);
        // A quarter turn about the origin takes the text's point from (10, 0) to (0, 10), unless
        // the flag pins it.
        part.RotatePoint(CDPoint(0, 0), 90.0);
        const auto* turned = static_cast<const CJChar*>(part.GetParts()[0]);
        EXPECT_TRUE(turned->PtText().Equals(c.textPoint)) << c.flag;
        EXPECT_NEAR(turned->RotAngle(), c.angle, 1e-9) << c.flag;
        // Turning must not alter the text height under any of the three flags.
        EXPECT_EQ(turned->Height(), 4.0) << c.flag;
    }
}

TEST(CExternalPartsContent, RescalingChangesTextSizesAboutTheirOwnPoint)
{
    CJChar text = PartText();
    CDSline line(0, 0, 10, 0);
    CFigureDataArray parts;
    parts.Add(&text);
    parts.Add(&line);
    CExternalParts part;
    part.SetExternalParts(QStringLiteral("t"), 0, CDPoint(0, 0), parts, nullptr, 100.0);
    // Halving gives height 4 * 0.5 = 2 and width 3 * 0.5 = 1.5. Scaling about the origin would
    // also have pulled the text to (5, 0), and the line must not be touched at all.
    part.ChangeJCharSize(0.5);
    const auto* scaled = static_cast<const CJChar*>(part.GetParts()[0]);
    EXPECT_EQ(scaled->PtText(), CDPoint(10, 0));
    EXPECT_EQ(scaled->Height(), 2.0);
    EXPECT_EQ(scaled->Width(), 1.5);
    EXPECT_TRUE(*static_cast<const CDSline*>(part.GetParts()[1]) == line);
}

TEST(CExternalPartsContent, DotMarkersAreCopiedAndMovedWithTheirRectangle)
{
    CDotMarker marker(CDPoint(1, 2), 4, 30, 2, 1, 1, 0);
    CFigureDataArray parts;
    parts.Add(&marker);
    CExternalParts part;
    part.SetExternalParts(QStringLiteral("m"), 0, CDPoint(0, 0), parts, nullptr, 100.0);
    // Stops the test before the cast below would go through a null pointer, which is what a kind
    // that cannot be copied may leave behind.
    ASSERT_NE(part.GetParts()[0], nullptr);
    part += CDSize(10, 0);
    const auto* moved = static_cast<const CDotMarker*>(part.GetParts()[0]);
    EXPECT_EQ(moved->PlotPt(), CDPoint(11, 2));
    EXPECT_EQ(moved->RotAngle(), 30.0);
    // The rectangle has to follow the point (11, 2): 11 - 100 = -89 and 2 - 100 = -98, then 111
    // and 102.
    EXPECT_TRUE(moved->GetCircumRect().Equals(CDRect(-89, -98, 111, 102)));
}
