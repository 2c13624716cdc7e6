// Point and size conversions of the mapping equal the exact rounded
// quotient, halves away from zero, saturated to 32 bits, whatever the width
// of the arithmetic used inside.

#include "platform/DcMapping.h"
#include "platform/GdiTypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

// to = toOrg + round((value - fromOrg) * toExt / fromExt), computed in 128 bits.
LONG Reference(LONG value, LONG fromOrg, LONG fromExt, LONG toExt, LONG toOrg)
{
    // The cast comes before the subtraction because INT_MAX - INT_MIN already needs more than 32
    // bits, and the product with an extent can need about 63.
    __int128 numerator = (static_cast<__int128>(value) - fromOrg) * toExt;
    __int128 denominator = fromExt;
    // The sign moves to the numerator, so that the half added below always pushes away from zero.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Division truncates, so half the denominator is added to the magnitude first: 5 / 2 gives (5
    // + 1) / 2 = 3, and -5 / 2 gives -3.
    const __int128 half = denominator / 2;
    const __int128 quotient = numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
    // The origin is added after rounding. With origin -10 and a quotient of 2.5 the result is -10
    // + 3 = -7, whereas rounding the sum -7.5 would give -8.
    const __int128 result = toOrg + quotient;
    if (result > INT_MAX) {
        return INT_MAX;
    }
    if (result < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<LONG>(result);
}

// -value, with the most negative value turned into the largest.
LONG Negated(LONG value)
{
    // Negating INT_MIN overflows a signed 32-bit value.
    return value == INT_MIN ? INT_MAX : -value;
}

// One setup serves both axes; ExpectExact only flips the sign of the vertical viewport extent.
struct MappingSetup {
    LONG windowOrg;
    LONG viewportOrg;
    LONG windowExt;
    LONG viewportExt;
};

// Sends one value through all four conversions and compares each with Reference. Since x and y
// have opposite viewport extents, each setup covers an upright and a mirrored axis. Neither extent
// may be zero, which would be a divisor in one direction, nor INT_MIN, whose absolute value does
// not fit.
void ExpectExact(const MappingSetup& setup, LONG value)
{
    DcMapping mapping;
    mapping.SetMapMode(MM_ANISOTROPIC);
    mapping.SetWindowExt(setup.windowExt, setup.windowExt);
    mapping.SetViewportExt(setup.viewportExt, Negated(setup.viewportExt));
    mapping.SetWindowOrg(setup.windowOrg, setup.windowOrg);
    mapping.SetViewportOrg(setup.viewportOrg, setup.viewportOrg);
    // The expected results use the extents the mapping reports, not those passed in.
    const CSize window = mapping.GetWindowExt();
    const CSize viewport = mapping.GetViewportExt();
    const CPoint device = mapping.LPtoDP(CPoint(value, value));
    EXPECT_EQ(device.x, Reference(value, setup.windowOrg, window.cx, viewport.cx, setup.viewportOrg)) << value;
    EXPECT_EQ(device.y, Reference(value, setup.windowOrg, window.cy, viewport.cy, setup.viewportOrg)) << value;
    const CPoint logical = mapping.DPtoLP(CPoint(value, value));
    // The way back swaps the roles of window and viewport, both origins and extents.
    EXPECT_EQ(logical.x, Reference(value, setup.viewportOrg, viewport.cx, window.cx, setup.windowOrg)) << value;
    EXPECT_EQ(logical.y, Reference(value, setup.viewportOrg, viewport.cy, window.cy, setup.windowOrg)) << value;
    const CSize size = mapping.LPtoDP(CSize(value, value));
    // Sizes ignore the origins and use absolute extents, so a size keeps its sign on a mirrored
    // axis.
    EXPECT_EQ(size.cx, Reference(value, 0, std::abs(window.cx), std::abs(viewport.cx), 0)) << value;
    const CSize back = mapping.DPtoLP(CSize(value, value));
    EXPECT_EQ(back.cy, Reference(value, 0, std::abs(viewport.cy), std::abs(window.cy), 0)) << value;
}

}  // namespace

TEST(DcMappingRounding, ConversionsEqualTheExactRoundedQuotientAtEdgeValues)
{
    const std::vector<LONG> values = {INT_MIN, INT_MIN + 1, -1073741824, -254001, -127000, -3, -2, -1, 0, 1, 2, 3,
                                      127000, 254001, 1073741824, INT_MAX - 1, INT_MAX};
    const std::vector<LONG> extents = {1, 2, 3, -1, -2, 1587, 254000, -254000, 4200000, 65535, 65536,
                                       INT_MAX, -INT_MAX, 1073741823};
    const std::vector<LONG> origins = {0, 1, -1, 16, -7, 2100000, INT_MAX, INT_MIN};
    for (LONG windowExt : extents) {
        for (LONG viewportExt : extents) {
            for (LONG origin : origins) {
                for (LONG value : values) {
                    // Opposite origins drive the offsets to their extremes: origin INT_MIN with
                    // value INT_MAX gives an offset of 2^32 - 1.
                    ExpectExact({origin, Negated(origin), windowExt, viewportExt}, value);
                }
            }
        }
    }
}

TEST(DcMappingRounding, ConversionsEqualTheExactRoundedQuotientAtRandomValues)
{
    // The fixed seed repeats the same sequence in each run, so a failure can be reproduced.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<LONG> any(INT_MIN, INT_MAX);
    std::uniform_int_distribution<LONG> small(-5000000, 5000000);
    std::uniform_int_distribution<LONG> extent(1, 300000);
    for (int i = 0; i < 20000; ++i) {
        // Every fourth setup is drawn from the full 32-bit range, where results often saturate;
        // the others stay in a moderate range, where rounding decides the result.
        const bool wide = i % 4 == 0;
        MappingSetup setup{wide ? any(random) : small(random), wide ? any(random) : small(random),
                    wide ? any(random) : extent(random), wide ? any(random) : extent(random)};
        if (setup.windowExt == 0 || setup.windowExt == INT_MIN) {
            setup.windowExt = 1;
        }
        if (setup.viewportExt == 0 || setup.viewportExt == INT_MIN) {
            setup.viewportExt = 1;
        }
        // The condition groups as (wide || i % 3 == 0), so some moderate setups also meet values
        // from the full range.
        ExpectExact(setup, wide || i % 3 == 0 ? any(random) : small(random));
    }
}

TEST(DcMappingRounding, PointsWhoseProductsLieAtTheEdgeOfTheShortWayMapExactly)
{
    // (INT_MAX + 2) * INT_MAX is 2^62 - 1, the largest product the short
    // way takes; one offset further it takes the 128-bit way.
    struct Case {
        LONG value;
        LONG windowOrg;
    };
    // What counts is value - windowOrg. It is 2^31 + 1 in magnitude for the first two cases and
    // the last, one more for origins -3 and 2, and smaller for the rest.
    const std::vector<Case> cases = {{INT_MAX, -2}, {INT_MIN, 1}, {INT_MAX, -1}, {INT_MIN, 0}, {INT_MAX, -3},
                                     {INT_MIN, 2},  {INT_MAX, 0}, {-2, INT_MAX}};
    const std::vector<LONG> windowExtents = {1, 2, 3, 7, -7, 1024, 254000, -254000, 1000000007, INT_MAX, -INT_MAX};
    for (LONG windowExt : windowExtents) {
        for (LONG viewportExt : {INT_MAX, -INT_MAX, INT_MAX - 1}) {
            for (const Case& c : cases) {
                for (LONG viewportOrg : {0, 5, -5}) {
                    ExpectExact({c.windowOrg, viewportOrg, windowExt, viewportExt}, c.value);
                }
            }
        }
    }
}

TEST(DcMappingRounding, PointsAroundSaturationAndLargeProductsMapExactly)
{
    // For each setup, the values where the device point saturates to
    // 32 bits and where |(value - windowOrg) * viewportExt| passes 2^62 - 2^32
    // and 2^62, a few on either side: where a short way must stop.
    const std::vector<MappingSetup> setups = {
        {0, 0, 1, 1},           {0, 0, 1, INT_MAX},      {0, 5, 2, INT_MAX},     {-7, 100, 3, -INT_MAX},
        {16, -16, 7, 1000000},  {0, 1000, 254000, 1600}, {1 << 30, -1, 65536, 65535},
        {-2100000, INT_MAX, 1587, 4200000}, {2100000, INT_MIN + 1, -1587, 4200000},
        {INT_MAX, 0, INT_MAX, INT_MAX - 2}, {INT_MIN + 1, 3, -2, -INT_MAX}, {12, 2000000000, 2, 3}};
    for (const MappingSetup& setup : setups) {
        // The window extent's sign is carried over to scale, which leaves d positive and the
        // quotient scale / d unchanged.
        const __int128 d = setup.windowExt < 0 ? -static_cast<__int128>(setup.windowExt) : setup.windowExt;
        const __int128 scale = setup.windowExt < 0 ? -static_cast<__int128>(setup.viewportExt) : setup.viewportExt;
        const __int128 magnitude = scale < 0 ? -scale : scale;
        std::vector<__int128> offsets;
        for (__int128 room : {static_cast<__int128>(INT_MAX) - setup.viewportOrg,
                              static_cast<__int128>(INT_MIN) - setup.viewportOrg}) {
            // Room is the distance from the viewport origin to a 32-bit limit, and this maps it
            // back to a logical offset. For {12, 2000000000, 2, 3} the upper room is 147483647,
            // giving offset 98322431: it maps to 147483646.5, rounds up and lands exactly on
            // INT_MAX, while one step further saturates.
            offsets.push_back(room * d / scale);
        }
        for (__int128 product : {(static_cast<__int128>(1) << 62) - (static_cast<__int128>(1) << 32),
                                 static_cast<__int128>(1) << 62}) {
            // Both signs are tried because the limit concerns the product's magnitude. The
            // division truncates, and the steps below cover the values on either side.
            offsets.push_back(product / magnitude);
            offsets.push_back(-product / magnitude);
        }
        for (__int128 offset : offsets) {
            for (int step = -3; step <= 3; ++step) {
                const __int128 value = setup.windowOrg + offset + step;
                // With small viewport extents these offsets lie far outside 32 bits; such values
                // cannot be passed as a LONG and are skipped.
                if (value >= INT_MIN && value <= INT_MAX) {
                    ExpectExact(setup, static_cast<LONG>(value));
                }
            }
        }
    }
}

TEST(DcMappingRounding, ANewMappingMapsPointsAsTheyAreAndMovesThemByTheOrigins)
{
    for (LONG value : {INT_MIN, INT_MIN + 1, -5, 0, 7, INT_MAX - 1, INT_MAX}) {
        const DcMapping fresh;
        // Dividing by -2 gives y a value of its own, so swapped axes would show, and even INT_MIN
        // / -2 fits in 32 bits.
        EXPECT_EQ(fresh.LPtoDP(CPoint(value, value / -2)), CPoint(value, value / -2)) << value;
        DcMapping moved;
        moved.SetWindowOrg(3, -4);
        moved.SetViewportOrg(-10, 20);
        const CPoint device = moved.LPtoDP(CPoint(value, value));
        // Equal extents leave only the shift: 7 goes to 7 - 3 - 10 = -6 here and to 7 + 4 + 20 =
        // 31 in y, while values near the limits saturate.
        EXPECT_EQ(device.x, Reference(value, 3, 1, 1, -10)) << value;
        EXPECT_EQ(device.y, Reference(value, -4, 1, 1, 20)) << value;
    }
}
