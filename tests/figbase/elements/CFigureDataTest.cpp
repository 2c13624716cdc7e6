/*
 * Checks the data common to the drawing elements: their codes, select state, surrounding
 * rectangle, unit conversion and device points. BaseRecord spells out the stored form, which
 * serves both as the expected result of Store and as the input of Load. Codes are changed through
 * range-checked operations that report the old value. Storing alters the element itself, so the
 * order of storing and checking matters.
 */
#include "figures/elements/CFigureData.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace {

// Six 4-byte values and four doubles make 24 + 32 = 56 bytes. The order of the first six matches
// the order of the constructor's arguments.
QByteArray BaseRecord(quint32 layer, quint32 color, quint32 type, quint32 width, quint32 font, quint32 select,
                      const CDRect& rect)
{
    return U32(layer) + U32(color) + U32(type) + U32(width) + U32(font) + U32(select) + F64(rect.Left())
           + F64(rect.Top()) + F64(rect.Right()) + F64(rect.Bottom());
}

}  // namespace

// Invariant: a file never records a selection, and storing deselects the element.
TEST(CFigureDataRecord, StoringWritesSelectZeroAndDeselects)
{
    CFigureData element(5, 3, 2, 4, 7, 1);
    ASSERT_EQ(element.IsDataSelect(), 1);

    // The state is checked before this call as well, since afterwards the element is deselected
    // and the 0 in the record would prove nothing.
    const QByteArray bytes = Store(element);

    EXPECT_EQ(bytes.size(), 56);
    EXPECT_EQ(bytes, BaseRecord(5, 3, 2, 4, 7, 0, CDRect()));
    EXPECT_EQ(element.IsDataSelect(), 0);
}

TEST(CFigureDataRecord, LoadingKeepsTheStoredSelectState)
{
    CFigureData element;
    // Loading does not clear the state as storing does: a 1 in the record leaves the element
    // selected.
    Load(BaseRecord(9, 8, 7, 6, 5, 1, CDRect(1, 2, 3, 4)), element);

    EXPECT_EQ(element.IsDataSelect(), 1);
    EXPECT_EQ(element.LayerCode(), 9u);
    EXPECT_EQ(element.FontCode(), 5u);
    EXPECT_TRUE(element.GetCircumRect().Equals(CDRect(1, 2, 3, 4)));
}

TEST(CFigureDataRecord, RecordCutShortRaisesTheArchiveError)
{
    CFigureData element;
    // 40 bytes hold the six codes and half of the rectangle, so reading fails in the middle of the
    // rectangle.
    EXPECT_THROW(Load(BaseRecord(1, 1, 1, 1, 1, 0, CDRect()).left(40), element), CArchiveException);
}

// Each code operation stores only a value inside its range that differs from
// the current one, and always returns the old value.
TEST(CFigureDataCodes, ChangeStoresOnlyValuesInRange)
{
    struct Case {
        UINT (CFigureData::*change)(UINT);
        UINT (CFigureData::*read)() const;
        UINT value;
        UINT expectedAfter;
    };
    // The rows sit on the limits: type up to 32, layer from 1 to 256, width below 17 and colour
    // below 257. Font codes reach at least 1024, so one common limit would not do.
    const Case cases[] = {
        {&CFigureData::ChangeTypeCode, &CFigureData::TypeCode, 33, 5},
        {&CFigureData::ChangeTypeCode, &CFigureData::TypeCode, 32, 32},
        {&CFigureData::ChangeTypeCode, &CFigureData::TypeCode, 5, 5},
        {&CFigureData::ChangeLayerCode, &CFigureData::LayerCode, 0, 5},
        {&CFigureData::ChangeLayerCode, &CFigureData::LayerCode, 257, 5},
        {&CFigureData::ChangeLayerCode, &CFigureData::LayerCode, 256, 256},
        {&CFigureData::ChangeWidthCode, &CFigureData::WidthCode, 17, 5},
        {&CFigureData::ChangeFontCode, &CFigureData::FontCode, 1024, 1024},
        {&CFigureData::ChangeColorCode, &CFigureData::ColorCode, 257, 5},
    };
    for (const Case& c : cases) {
        // Each row starts with every code at 5, so 5 is the old value whichever code is changed.
        CFigureData element(5, 5, 5, 5, 5, 0);
        EXPECT_EQ((element.*c.change)(c.value), 5u) << c.value;
        EXPECT_EQ((element.*c.read)(), c.expectedAfter) << c.value;
    }
}

TEST(CFigureDataCodes, SelectStateAcceptsOnlyZeroOrOne)
{
    CFigureData element;
    // Returns the old state 0 and stores nothing, so a 2 is not taken as "selected".
    EXPECT_EQ(element.ChangeSelectState(2), 0);
    EXPECT_EQ(element.IsDataSelect(), 0);
    EXPECT_EQ(element.ChangeSelectState(1), 0);
    EXPECT_EQ(element.IsDataSelect(), 1);
}

TEST(CFigureDataCompare, SelectStateSeparatesEqualsFromEqualsAttribute)
{
    const CFigureData selected(1, 2, 3, 4, 5, 1);
    const CFigureData plain(1, 2, 3, 4, 5, 0);
    // The two elements differ in their last argument alone, so the select state by itself decides
    // the result.
    EXPECT_FALSE(selected.Equals(plain));
    EXPECT_TRUE(selected.EqualsAttribute(plain));
}

TEST(CFigureDataEmpty, RectangleNarrowerThanTheToleranceIsEmpty)
{
    CFigureData element;
    Load(BaseRecord(1, 1, 1, 1, 1, 0, CDRect(0, 0, 0.00005, 10)), element);
    // A width of 0.00005 makes the rectangle empty whatever its height, here 10. The second load
    // replaces the rectangle, and the element is no longer empty.
    EXPECT_TRUE(element.IsDataEmpty());
    Load(BaseRecord(1, 1, 1, 1, 1, 0, CDRect(0, 0, 1, 10)), element);
    EXPECT_FALSE(element.IsDataEmpty());
}

TEST(CFigureDataUnits, LogicalUnitsRoundHalfUp)
{
    // At 100 units per millimetre, 0.005 gives 0.5 and rounds to 1, while -0.005 gives -0.5 and
    // rounds to 0, because halves go up and not away from zero. A value beyond the range of LONG
    // stops at its maximum.
    const struct {
        double millimetres;
        LONG units;
    } cases[] = {{0.004, 0}, {0.005, 1}, {-0.005, 0}, {-0.006, -1}, {10.0, 1000}, {1.0e300, 2147483647}};
    for (const auto& c : cases) {
        EXPECT_EQ(CFigureData::RealSizeToWndSize(100, c.millimetres), c.units) << c.millimetres;
    }
    // The three factors are multiplied: 100 * 50 * 0.5 = 2500.
    EXPECT_EQ(CFigureData::RealSizeToPaperSize(100, 50, 0.5), 2500);
}

namespace {

// Lays out its own draw elements, as texts and splines do.
class OwnLayout : public CFigureData {
public:
    using CFigureData::SetDrawElements;
};

}  // namespace

// Invariant: the point counts of the draw elements add up to the device points.
TEST(CFigureDataDrawElements, OwnLayoutIsTakenOnlyWhenTheCountsAddUp)
{
    const std::vector<CPoint> points = {CPoint(0, 0), CPoint(5, 0), CPoint(5, 5), CPoint(9, 9), CPoint(9, 1)};
    const struct {
        std::vector<DWORD> counts;
        BOOL taken;
    } cases[] = {
        {{5}, TRUE},
        {{3, 2}, TRUE},
        {{3, 3}, FALSE},
        {{4}, FALSE},
        {{}, FALSE},
        {{0xFFFFFFFFu, 6}, FALSE},   // a 32-bit sum would wrap to 5
    };
    for (const auto& c : cases) {
        OwnLayout figure;
        // A valid layout is set first, so a refused call can be seen to clear the old points and
        // counts rather than keep them.
        ASSERT_TRUE(figure.SetDrawElements(points, {2, 3}));
        EXPECT_EQ(figure.SetDrawElements(points, c.counts), c.taken) << c.counts.size();
        EXPECT_EQ(figure.DevicePoints(), c.taken ? points : std::vector<CPoint>()) << c.counts.size();
        EXPECT_EQ(figure.PointCounts(), c.taken ? c.counts : std::vector<DWORD>()) << c.counts.size();
        EXPECT_EQ(figure.PolylineCount(), c.taken ? static_cast<int>(c.counts.size()) : 0);
        // The line elements stay empty in both outcomes, since the figure supplies finished points
        // instead of lines to convert.
        EXPECT_TRUE(figure.LineElements().IsEmpty());
    }
}
