/*
 * Checks a compound figure, which holds a name, a list of member IDs and plot values rather than
 * geometry of its own. Most cases start from Figure(), which fixes the values other than name and
 * IDs, so expected numbers such as the plot point (2, 3) and the ratios 2.0 and 0.5 come from
 * there. Changes are then judged through operator== against an untouched copy or through single
 * getters. The record cases pass the figure through Store and Load and pin the byte layout itself.
 */
#include "figures/elements/CCompFigure.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace {

CUIntArray Ids(std::initializer_list<UINT> values)
{
    CUIntArray ids;
    for (UINT v : values) {
        ids.Add(v);
    }
    return ids;
}

CCompFigure Figure(const QString& name, const CUIntArray& ids)
{
    CCompFigure figure;
    figure.SetCompFigure(name, ids, 1, 4, FALSE, CDPoint(2, 3), 30.0, 2.0, 0.5);
    return figure;
}

}  // namespace

// A compound is usable only with a name and at least one member ID.
TEST(CCompFigureEmpty, NeedsBothNameAndIds)
{
    const struct {
        QString name;
        CUIntArray ids;
        BOOL empty;
    } cases[] = {
        {QString(), CUIntArray(), TRUE},
        {QStringLiteral("部品"), CUIntArray(), TRUE},
        {QString(), Ids({1, 2}), TRUE},
        {QStringLiteral("部品"), Ids({1, 2}), FALSE},
    };
    for (const auto& c : cases) {
        const CCompFigure figure = Figure(c.name, c.ids);
        EXPECT_EQ(figure.IsDataEmpty(), c.empty) << c.name.toStdString();
        EXPECT_EQ(figure.IsCompFigureEmpty(), c.empty);
    }
    EXPECT_TRUE(CCompFigure().IsDataEmpty());
}

TEST(CCompFigureSetting, LayerZeroBecomesOneAndOtherLayersAreUnchecked)
{
    CCompFigure figure;
    // Layer 0 is raised to 1, while 300 further down is kept as given, so the setter does not
    // clamp it. Callers that need an upper limit must apply it themselves.
    figure.SetCompFigure(QStringLiteral("a"), Ids({1}), 3, 0, TRUE, CDPoint(), 0, 1, 1);
    EXPECT_EQ(figure.LayerCode(), 1u);
    EXPECT_EQ(figure.IsDataSelect(), 1);
    figure.SetCompFigure(QStringLiteral("a"), Ids({1}), 3, 300, FALSE, CDPoint(), 0, 1, 1);
    EXPECT_EQ(figure.LayerCode(), 300u);
}

TEST(CCompFigureEquality, DataTypeFlagIsNotCompared)
{
    CCompFigure a = Figure(QStringLiteral("a"), Ids({1, 2}));
    CCompFigure b = a;
    // Figure() sets the flag to 1, so 3 is a real difference that the comparison has to ignore.
    // The ratio change afterwards shows that operator!= still notices other fields.
    b.ChangeDataTypeFlag(3);
    EXPECT_TRUE(a == b);
    b.ChangeRatioY(0.25);
    EXPECT_TRUE(a != b);
    // The same two IDs in another order make a different compound, because the lists are compared
    // position by position.
    CCompFigure reordered = Figure(QStringLiteral("a"), Ids({2, 1}));
    EXPECT_FALSE(a == reordered);
}

TEST(CCompFigureIds, AddAndDeleteWorkOnTheEndOfTheList)
{
    CCompFigure figure = Figure(QStringLiteral("a"), Ids({4, 5, 6}));
    // The return value is the index of the new ID: 4, 5 and 6 occupy 0 to 2, so 7 lands at 3.
    EXPECT_EQ(figure.AddElementDataID(7), 3);
    EXPECT_TRUE(figure.IsCompoundDataElement(7));
    figure.DelElementDataID();
    EXPECT_FALSE(figure.IsCompoundDataElement(7));

    CCompFigure none;
    // Deleting from an empty list must do nothing. The refused read below must also leave the
    // caller's array alone, so both 9s are still there.
    none.DelElementDataID();
    CUIntArray callers = Ids({9, 9});
    EXPECT_FALSE(none.ElementDataID(callers));
    EXPECT_EQ(callers.GetSize(), 2);
}

// Invariant: the compound's geometry lives in its members, so the virtual
// transforms leave it unchanged; only the move operators shift the plot point.
TEST(CCompFigureTransforms, OnlyMovesChangeThePlotPoint)
{
    const CCompFigure original = Figure(QStringLiteral("a"), Ids({1}));
    CCompFigure figure = original;
    figure.RotatePoint(CDPoint(1, 1), 45);
    figure.ModifySize(CDPoint(1, 1), 3);
    figure.Resize(CDPoint(1, 1), 2, 3);
    figure.ReversalPoint(CDPoint(0, 0), CDPoint(1, 0));
    EXPECT_TRUE(figure == original);

    // The plot point goes from (2, 3) to (5, 7) and the ratio stays 2.0. The binary minus
    // afterwards returns a new figure, so the operand itself must still be at (5, 7).
    figure += CDSize(3, 4);
    EXPECT_EQ(figure.PlotPoint(), CDPoint(5, 7));
    EXPECT_EQ(figure.RatioX(), 2.0);
    const CCompFigure back = figure - CDSize(3, 4);
    EXPECT_TRUE(back == original);
    EXPECT_EQ(figure.PlotPoint(), CDPoint(5, 7));
}

TEST(CCompFigureRect, LineInRectTestsOnlyTheStoredRectangle)
{
    CCompFigure figure = Figure(QStringLiteral("a"), Ids({1}));
    // No rectangle has been set yet, and the plot point (2, 3) lies outside this box. The test
    // still succeeds, so the plot point plays no part in it.
    EXPECT_TRUE(figure.LineInRect(CDRect(-1, -1, 1, 1)));
    figure.SetCircumRect(CDRect(5, 5, 8, 8));
    // The stored rectangle reaches to 8, past the box's edge at 6, so it is not enclosed.
    EXPECT_FALSE(figure.LineInRect(CDRect(-1, -1, 6, 6)));
    EXPECT_TRUE(figure.LineInRect(CDRect(4, 4, 9, 9)));
    EXPECT_FALSE(figure.LineOnRect(CDRect(4, 4, 9, 9)));
}

TEST(CCompFigureRecord, RoundTripKeepsEverythingButTheSelection)
{
    CCompFigure figure;
    figure.SetCompFigure(QStringLiteral("枠"), Ids({7, 3, 9}), 1, 2, TRUE, CDPoint(1.5, -2), 15.0, 2.0, 3.0);
    const QByteArray bytes = Store(figure);

    // The layer comes first among six 4-byte codes, followed by four doubles for the rectangle, 56
    // bytes in all. Then come the name, the data type flag, a 16-bit ID count, the IDs in list
    // order, the plot point, the angle and the two ratios.
    const QByteArray expected = U32(2) + U32(1) + U32(1) + U32(1) + U32(1) + U32(0) + F64(0) + F64(0) + F64(0)
                                + F64(0) + Str(QStringLiteral("枠")) + U32(1) + Count16(3) + U32(7) + U32(3)
                                + U32(9) + F64(1.5) + F64(-2) + F64(15) + F64(2) + F64(3);
    EXPECT_EQ(bytes, expected);

    CCompFigure loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == figure);
    EXPECT_EQ(loaded.DataTypeFlag(), 1u);
    EXPECT_EQ(loaded.IsDataSelect(), 0);
}

TEST(CCompFigureRecord, IdCountBeyondTheRecordRaisesTheArchiveError)
{
    CCompFigure figure;
    // The 56 zero bytes stand in for the codes and the rectangle. The count then promises 60000
    // IDs, or 240000 bytes, but one ID of 4 bytes follows, so loading has to stop with an
    // exception.
    const QByteArray bytes = QByteArray(56, '\0') + Str(QStringLiteral("a")) + U32(1) + Count16(60000) + U32(1);
    EXPECT_THROW(Load(bytes, figure), CArchiveException);
}
