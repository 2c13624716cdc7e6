/*
 * Checks a text element's stored record, its changes of single values, comparison, copying,
 * geometric transforms and picking, without drawing anything. The record tests build byte strings
 * by hand in an older and the current layout and compare them with what the element stores or
 * loads. The other tests mostly start from one sample text and give it an outline by hand, because
 * the outline is kept apart from the text point and the sizes. That separation decides which
 * operations move the box and which leave it where it was.
 */
#include "figures/elements/CJChar.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace archive_bytes;

namespace {

// Five codes, one zero word and four doubles make 20 + 4 + 32 = 56 bytes, so the text point starts
// at offset 56 in the records below.
QByteArray BaseRecord()
{
    QByteArray bytes;
    for (int i = 0; i < 5; ++i) {
        bytes += U32(1);
    }
    bytes += U32(0);
    for (int i = 0; i < 4; ++i) {
        bytes += F64(0);
    }
    return bytes;
}

// The fields after the text: six sizes and angles, six codes and flags.
QByteArray SizesAndCodes()
{
    // These are 48 bytes of doubles and 24 bytes of words. The current layout adds the background
    // clip as a seventh word, which the callers append themselves.
    return F64(3.5) + F64(3) + F64(0.5) + F64(1) + F64(30) + F64(0) + U32(5) + U32(1) + U32(1) + U32(0) + U32(0)
           + U32(128);
}

// A record of the older layout: no marker, no version, no background clip.
QByteArray OldRecord(const QString& text)
{
    // The text comes directly after the text point, and the closing count of 0 stands for an empty
    // outline.
    return BaseRecord() + F64(10) + F64(20) + Str(text) + SizesAndCodes() + Count16(0);
}

CJChar Sample()
{
    // Later tests rely on these values as starting points, above all height 3.5, width 3, rotation
    // 30, slant 0 and base point 5. The final TRUE turns the background clip on.
    return CJChar(QStringLiteral("ABC"), CDPoint(10, 20), 3.5, 3, 0.5, 1, 30, 0, 5, 1, TRUE, FALSE, FALSE, 2, 3, 4,
                  0, 128, TRUE);
}

CDPointArray Square(double left, double bottom, double side)
{
    // The corners run from the top left clockwise with Y up, and the first is repeated to close
    // the outline, the same order as the laid-out text box.
    CDPointArray points;
    points.Add(CDPoint(left, bottom + side));
    points.Add(CDPoint(left + side, bottom + side));
    points.Add(CDPoint(left + side, bottom));
    points.Add(CDPoint(left, bottom));
    points.Add(CDPoint(left, bottom + side));
    return points;
}

}  // namespace

// Invariant: the current record opens with the marker and the version word
// right after the text point, so that older records can be told apart.
TEST(CJCharRecord, MarkerAndVersionFollowTheTextPoint)
{
    CJChar text = Sample();
    const QByteArray bytes = Store(text);

    const QByteArray expectedStart = Str(QStringLiteral("## START JCHAR DATA ##")) + U32(0x0101270F);
    // Offset 72 is the base of 56 plus the text point of 16. The first three bytes introduce a
    // string of two-byte characters, and 0x16 is its length of 22, so the marker takes 4 + 44 = 48
    // bytes.
    EXPECT_EQ(bytes.mid(72, 4), QByteArray("\xFF\xFE\xFF\x16", 4));
    EXPECT_EQ(bytes.mid(72, expectedStart.size()), expectedStart);
    // Base 56, point 16, marker 48, version 4, "ABC" 10, 48 + 28 of fields, count 2.
    EXPECT_EQ(bytes.size(), 56 + 16 + 48 + 4 + 10 + 48 + 28 + 2);
}

TEST(CJCharRecord, StoreAndLoadKeepEveryField)
{
    CJChar text = Sample();
    text.SetCircumRectPoints(Square(0, 0, 2));
    const QByteArray bytes = Store(text);

    CJChar loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == text);
    EXPECT_EQ(loaded.DataVersion(), CJChar::kDataVersion);
    // The flag needs its own check, because the comparison above ignores the background clip.
    EXPECT_TRUE(loaded.IsBkClip());
    EXPECT_EQ(loaded.OutlinePoints().GetSize(), 5);
    EXPECT_EQ(loaded.LineElements().GetSize(), 5);
    // The line elements are a square reaching 1 unit to each side of the text point, so (10, 20)
    // gives (9, 19). They take no bytes in the record, so loading has to rebuild them from the
    // point.
    EXPECT_EQ(loaded.LineElements()[0], CDPoint(9, 19));
}

TEST(CJCharRecord, OldLayoutLoadsAndIsStoredInTheNewLayout)
{
    CJChar text;
    // The flag is set beforehand, since a value that the load leaves alone can be seen only if it
    // differs from the default of a plain text.
    text.SetChar(QStringLiteral("x"), CDPoint(), 1, 1, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, TRUE);
    Load(OldRecord(QStringLiteral("abc")), text);

    EXPECT_EQ(text.DataVersion(), 0u);
    EXPECT_EQ(text.CharData(), QStringLiteral("abc"));
    EXPECT_EQ(text.PtText(), CDPoint(10, 20));
    EXPECT_EQ(text.BasePt(), 5u);
    EXPECT_TRUE(text.IsBkClip()) << "the older layout has no background clip, so the flag is kept";

    // Storing also changes the element: its version goes from 0, the sign of the older layout, to
    // the current one. The record gains the marker, the version and the flag kept from before the
    // load.
    const QByteArray stored = Store(text);
    EXPECT_EQ(text.DataVersion(), CJChar::kDataVersion);
    const QByteArray expected = BaseRecord() + F64(10) + F64(20) + Str(QStringLiteral("## START JCHAR DATA ##"))
                                + U32(0x0101270F) + Str(QStringLiteral("abc")) + SizesAndCodes() + U32(1)
                                + Count16(0);
    EXPECT_EQ(stored, expected);
}

TEST(CJCharRecord, OldTextEqualToTheMarkerIsReadAsTheNewLayout)
{
    const QByteArray bytes = BaseRecord() + F64(0) + F64(0) + Str(QStringLiteral("## START JCHAR DATA ##"))
                             + U32(7) + Str(QStringLiteral("t")) + SizesAndCodes() + U32(1) + Count16(0);
    CJChar text;
    Load(bytes, text);
    // The version word is kept as read, even though 7 is not the version this class writes.
    EXPECT_EQ(text.DataVersion(), 7u);
    EXPECT_EQ(text.CharData(), QStringLiteral("t"));
    EXPECT_TRUE(text.IsBkClip());
}

// Hostile input: every length and count is checked against the bytes left.
TEST(CJCharRecord, DamagedRecordsRaiseTheArchiveError)
{
    CJChar text = Sample();
    text.SetCircumRectPoints(Square(0, 0, 2));
    const QByteArray good = Store(text);
    const QByteArray head = BaseRecord() + F64(0) + F64(0);
    const QByteArray fields = SizesAndCodes() + U32(0);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut in the base record", good.left(30)},
        {"cut in the marker", good.left(80)},
        {"cut in the outline", good.left(good.size() - 1)},
        {"text longer than the record", head + QByteArray("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10)},
        {"outline count beyond the bytes left",
         head + Str(QStringLiteral("## START JCHAR DATA ##")) + U32(1) + Str(QStringLiteral("a")) + fields
             + QByteArray("\xFF\xFF", 2) + U32(0x10000000)},
        {"outline count of 2 with one point",
         head + Str(QStringLiteral("a")) + SizesAndCodes() + Count16(2) + F64(1) + F64(1)},
    };
    for (const auto& c : cases) {
        CJChar loaded;
        EXPECT_THROW(Load(c.bytes, loaded), CArchiveException) << c.what;
    }
    // No proper beginning of a record is a valid record, not even one that lacks just the last
    // byte.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        CJChar loaded;
        EXPECT_THROW(Load(good.left(cut), loaded), CArchiveException) << cut;
    }
}

TEST(CJCharRecord, NonFiniteTextPointLoadsAsZero)
{
    QByteArray bytes = OldRecord(QStringLiteral("a"));
    // Offset 56 holds the x of the text point. Only this coordinate becomes 0, while y stays 20.
    bytes.replace(56, 8, F64(std::nan("")));
    CJChar text;
    Load(bytes, text);
    EXPECT_EQ(text.PtText(), CDPoint(0, 20));
}

// Each change stores only a value inside its range that differs, and
// returns the old value.
TEST(CJCharChange, RangesOfTheSizesAndAngles)
{
    // The angle's upper limit of 360 is excluded, while a slant of -85 is still accepted and 85.5
    // is not. Height 0 and width -1 are refused, but a spacing of 0 is valid. NaN must be refused
    // too, although it compares false with every limit.
    const struct {
        double (CJChar::*change)(double);
        double (CJChar::*read)() const;
        double value;
        double after;
    } cases[] = {
        {&CJChar::ChangeRotAngle, &CJChar::RotAngle, 360, 30},
        {&CJChar::ChangeRotAngle, &CJChar::RotAngle, 359.9, 359.9},
        {&CJChar::ChangeSlant, &CJChar::Slant, 85.5, 0},
        {&CJChar::ChangeSlant, &CJChar::Slant, -85, -85},
        {&CJChar::ChangeSpace, &CJChar::Space, 0, 0},
        {&CJChar::ChangeHeight, &CJChar::Height, 0, 3.5},
        {&CJChar::ChangeHeight, &CJChar::Height, std::nan(""), 3.5},
        {&CJChar::ChangeWidth, &CJChar::Width, -1, 3},
        {&CJChar::ChangeLineSpace, &CJChar::LineSpace, 2, 2},
    };
    for (const auto& c : cases) {
        CJChar text = Sample();
        const double before = (text.*c.read)();
        // The old value comes back for refused changes as well, so the result alone does not tell
        // whether the value was stored.
        EXPECT_EQ((text.*c.change)(c.value), before) << c.value;
        EXPECT_EQ((text.*c.read)(), c.after) << c.value;
    }
}

TEST(CJCharChange, CodesAndFlags)
{
    CJChar text = Sample();
    EXPECT_EQ(text.ChangeBasePt(10), 5u);
    EXPECT_EQ(text.BasePt(), 5u);
    // The old value is still 5 because the base point 10 was refused just before; 9 is the highest
    // one accepted.
    EXPECT_EQ(text.ChangeBasePt(9), 5u);
    EXPECT_EQ(text.BasePt(), 9u);
    EXPECT_EQ(text.ChangeDirect(3), 1u);
    EXPECT_EQ(text.Direct(), 1u);

    // With a width of 0 the weight cannot be switched on: the call returns FALSE and the flag
    // stays off.
    CJChar noWidth(QStringLiteral("A"), CDPoint(), 3.5, 0, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, FALSE);
    EXPECT_FALSE(noWidth.ChangeWeight(TRUE));
    EXPECT_FALSE(noWidth.IsWeight());
    EXPECT_TRUE(text.ChangeItalic(TRUE));
    EXPECT_TRUE(text.IsItalic());
}

TEST(CJCharChange, EmptinessIsExact)
{
    // Emptiness is tested against exactly zero, without a tolerance, so a height of 0.00001 still
    // counts as a text.
    const CJChar tiny(QStringLiteral("A"), CDPoint(), 0.00001, 3, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, FALSE);
    EXPECT_FALSE(tiny.IsCharEmpty());
    const CJChar noText(QString(), CDPoint(), 1, 1, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, FALSE);
    EXPECT_TRUE(noText.IsDataEmpty());
}

TEST(CJCharChange, TextPointMovesTheLineElementsButNotTheOutline)
{
    CJChar text = Sample();
    text.SetCircumRectPoints(Square(0, 0, 2));
    // The line elements are rebuilt around the new point, so their third corner is (1, 1). The
    // outline keeps its old place until the text is laid out again or given a new one.
    EXPECT_EQ(text.ChangeTextPoint(CDPoint(0, 0)), CDPoint(10, 20));
    EXPECT_EQ(text.LineElements()[2], CDPoint(1, 1));
    EXPECT_EQ(text.OutlinePoints()[0], CDPoint(0, 2));
}

TEST(CJCharCompare, BackgroundClipIsNotComparedButTheSelectStateIs)
{
    CJChar a = Sample();
    CJChar b = Sample();
    b.ChangeBkClip(FALSE);
    EXPECT_TRUE(a == b);
    b.ChangeSelectState(1);
    EXPECT_TRUE(a != b);
}

TEST(CJCharCompare, CopyIsDeep)
{
    CJChar source = Sample();
    source.SetCircumRectPoints(Square(0, 0, 2));
    CJChar copy;
    copy = source;
    // Shifting the copy moves its outline points in place; if the two elements shared the point
    // array, the source would move as well.
    copy += CDSize(5, 0);
    EXPECT_EQ(source.OutlinePoints()[0], CDPoint(0, 2));
    EXPECT_EQ(copy.OutlinePoints()[0], CDPoint(5, 2));
    EXPECT_TRUE(copy.GetCircumRect().Equals(CDRect(5, 0, 7, 2)));
}

TEST(CJCharTransform, MirrorKeepsTheRotationReadable)
{
    // Mirroring gives twice the line's angle minus the rotation. For 30 degrees and a vertical
    // line that is 180 - 30 = 150, which would read upside down, so another 180 is added to reach
    // 330.
    const struct {
        double rotation;
        CDPoint axisEnd;
        double expected;
    } cases[] = {
        {30, CDPoint(1, 0), 330},   // line angle 0
        {30, CDPoint(0, 1), 330},   // 150 turned readable
        {0, CDPoint(0, 1), 0},      // 180 turned readable
        {90, CDPoint(1, 0), 270},   // 270 stays
    };
    for (const auto& c : cases) {
        CJChar text = Sample();
        ASSERT_EQ(text.ChangeRotAngle(c.rotation), 30.0);
        text.ReversalPoint(CDPoint(0, 0), c.axisEnd);
        EXPECT_NEAR(text.RotAngle(), c.expected, 1e-9) << c.rotation;
    }
}

TEST(CJCharTransform, MirrorMovesTheBoxWithoutTurningItOver)
{
    // Base point 1 at the box's bottom left; box 4 wide, 2 high.
    CJChar text(QStringLiteral("AB"), CDPoint(0, 1), 2, 2, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, FALSE);
    CDPointArray box;
    for (const CDPoint& p : {CDPoint(0, 3), CDPoint(4, 3), CDPoint(4, 1), CDPoint(0, 1), CDPoint(0, 3)}) {
        box.Add(p);
    }
    text.SetCircumRectPoints(box);
    // The mirror line is the x axis. Only the box's centre is mirrored and the box is then
    // shifted, because mirroring the text point itself would give (0, -1), the top of the new box
    // instead of its bottom.
    text.ReversalPoint(CDPoint(0, 0), CDPoint(1, 0));
    // The centre (2, 2) goes to (2, -2); the text point keeps its offset (-2, -1).
    EXPECT_EQ(text.PtText(), CDPoint(0, -3));
    EXPECT_TRUE(text.GetCircumRect().Equals(CDRect(0, -3, 4, -1)));

    CJChar same = text;
    // Two equal points define no mirror line, so the element must stay unchanged.
    same.ReversalPoint(CDPoint(1, 1), CDPoint(1, 1));
    EXPECT_TRUE(same == text);
}

TEST(CJCharTransform, RotateBringsTheAngleBackOnce)
{
    CJChar text = Sample();
    text.ChangeRotAngle(20);
    // 20 + 350 = 370 lies one full turn above the range, and taking off 360 once gives 10.
    text.RotatePoint(CDPoint(0, 0), 350);
    EXPECT_NEAR(text.RotAngle(), 10, 1e-9);
}

TEST(CJCharTransform, ScalingChangesTheSizesButNotTheLineSpacing)
{
    CJChar text = Sample();
    text.ModifySize(CDPoint(0, 0), 2);
    EXPECT_EQ(text.PtText(), CDPoint(20, 40));
    EXPECT_DOUBLE_EQ(text.Height(), 7);
    EXPECT_DOUBLE_EQ(text.Width(), 6);
    EXPECT_DOUBLE_EQ(text.Space(), 1);
    EXPECT_DOUBLE_EQ(text.LineSpace(), 1);

    CJChar stretched = Sample();
    stretched.Resize(CDPoint(0, 0), 2, 3);
    // The two factors act separately: width 3 x 2 = 6 and height 3.5 x 3 = 10.5.
    EXPECT_DOUBLE_EQ(stretched.Height(), 10.5);
    EXPECT_DOUBLE_EQ(stretched.Width(), 6);

    CJChar placed = Sample();
    placed.SetCircumRectPoints(Square(10, 20, 2));
    // With TRUE the text is moved but not enlarged. The text point goes from (10, 20) to (20, 40),
    // and the outline follows by the same (10, 20) and keeps its side of 2.
    placed.ModifySize(CDPoint(0, 0), 2, TRUE);
    EXPECT_EQ(placed.PtText(), CDPoint(20, 40));
    EXPECT_DOUBLE_EQ(placed.Height(), 3.5);
    EXPECT_TRUE(placed.GetCircumRect().Equals(CDRect(20, 40, 22, 42)));
}

TEST(CJCharPick, InsideOnAndOutside)
{
    CJChar text = Sample();
    text.SetCircumRectPoints(Square(0, 0, 10));
    // LineInRect needs the whole box inside the rectangle. LineOnRect is satisfied by any overlap,
    // even when the rectangle lies wholly inside the box and touches no edge.
    const struct {
        CDRect rect;
        BOOL in;
        BOOL on;
    } cases[] = {
        {CDRect(-1, -1, 11, 11), TRUE, TRUE},
        {CDRect(4, 4, 6, 6), FALSE, TRUE},     // inside the box
        {CDRect(9, 4, 12, 6), FALSE, TRUE},    // across an edge
        {CDRect(20, 20, 30, 30), FALSE, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text.LineInRect(c.rect), c.in) << c.rect.Left();
        EXPECT_EQ(text.LineOnRect(c.rect), c.on) << c.rect.Left();
    }
    // Without an outline there is nothing to hit, however large the rectangle is.
    CJChar empty;
    EXPECT_FALSE(empty.LineOnRect(CDRect(-100, -100, 100, 100)));
}
