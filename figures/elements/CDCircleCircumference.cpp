// The circumference approximation circles and arcs share: the exact ends
// and the points at every multiple of the step between them, in drawing
// millimetres or as a solid pen's device points.

#include "figures/elements/CDCircle.h"

#include "figures/geometry/Tolerance.h"
#include "platform/CException.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bound on the points of one approximation: a step of 0.001 degree over a
// full turn gives 360,001; more is never drawn and would only exhaust memory.
constexpr double kMaxCircumferencePoints = 1 << 20;

// The cosines and sines of the 4-degree steps of the first quadrant (and
// one beyond), the step every circle and arc is drawn at: they are the same
// for every element, and took 23 library calls per circle at each build.
constexpr long long kTabledHalfTurn = 45;
constexpr long long kTabledSteps = 24;
// The values a tabled walk converts at once: both x and both y of every
// tabled step.
constexpr int kBlockValues = 4 * static_cast<int>(kTabledSteps);

struct QuadrantTable {
    double cosine[kTabledSteps];
    double sine[kTabledSteps];
};

const QuadrantTable& FourDegreeTable()
{
    static const QuadrantTable table = [] {
        // Read at run time, so the values come from the same library calls
        // as the general path: a value folded at compile time may differ
        // from the library's in the last bit.
        volatile long long halfTurn = kTabledHalfTurn;
        const double stepRadians = Geo::Pi() / static_cast<double>(halfTurn);
        QuadrantTable made{};
        for (long long j = 0; j < kTabledSteps; ++j) {
            const double theta = static_cast<double>(j) * stepRadians;
            made.cosine[j] = std::cos(theta);
            made.sine[j] = std::sin(theta);
        }
        return made;
    }();
    return table;
}

// The cosine and sine of an angle in degrees, as PtCircumference takes
// them. The ends of a whole turn, which every circle takes at each paint,
// are looked up (computed once by the same library calls, read at run time
// so that none is folded at compile time).
struct AngleTerms {
    double cosine;
    double sine;
};

AngleTerms TermsAt(double angle)
{
    static const std::array<AngleTerms, 2> turnEnds = [] {
        volatile double ends[2] = {0.0, 360.0};
        std::array<AngleTerms, 2> made{};
        for (int i = 0; i < 2; ++i) {
            const double radians = Geo::DegToRad(ends[i]);
            made[i] = {std::cos(radians), std::sin(radians)};
        }
        return made;
    }();
    if (std::bit_cast<std::uint64_t>(angle) == std::bit_cast<std::uint64_t>(0.0)) {
        return turnEnds[0];
    }
    if (std::bit_cast<std::uint64_t>(angle) == std::bit_cast<std::uint64_t>(360.0)) {
        return turnEnds[1];
    }
    const double radians = Geo::DegToRad(angle);
    return {std::cos(radians), std::sin(radians)};
}

// The steps of a half turn and the steps of the first quadrant that the
// walk reflects (the one at 90 degrees included when a step lands on it).
struct StepShape {
    long long halfTurn;
    long long quadrantSteps;
};

StepShape ShapeOfStep(double step)
{
    const auto shapeOf = [](double value) {
        StepShape made{static_cast<long long>(std::floor(180.0 / value + 0.5)),
                       static_cast<long long>(std::ceil(90.0 / value))};
        if (Geo::IsZero(std::fmod(90.0, value))) {
            ++made.quadrantSteps;
        }
        return made;
    };
    // The step every element is drawn at, worked out once.
    static const StepShape fourDegrees = shapeOf(4.0);
    return step == 4.0 ? fourDegrees : shapeOf(step);
}

// Circumference points kept as drawing millimetres.
struct MillimetreSink {
    CDPointArray& points;
    static double Coord(double value) { return value; }
    static void Coords(const double* values, double* out, int n) { std::copy(values, values + n, out); }
    void Store(long long index, double x, double y) { points[static_cast<qsizetype>(index)] = CDPoint(x, y); }
};

// Circumference points kept as a solid pen's device points: the value of
// CFigureData::ScaledToWnd, rounded by the faster form.
struct DeviceSink {
    CPoint* points;
    UINT wndScale;
    double factor;
    LONG Coord(double value) const { return Numbers::RoundHalfUp(static_cast<double>(wndScale) * (value * factor)); }
    // Coord of n values (at most kBlockValues), as RoundHalfUp's short way
    // over all of them at once: one test of the range for all, and no
    // branch per value; any value off that way (out of range or NaN) sends
    // all of them the general way. A tabled walk converts a whole quadrant
    // at once, two values to an instruction; four at a time, each group
    // went through the stack and waited on its own stores (painting a
    // million mixed elements spent 0.14 s of the painting thread's walk in
    // the circumference points that way).
    void Coords(const double* values, LONG* out, int n) const
    {
        const double scale = static_cast<double>(wndScale);
        double shifted[kBlockValues];
        bool shortWay = true;
        int k = 0;
#if defined(__SSE2__)
        // Two values to an instruction; the same operations in the same
        // order as the loops after, so the same results.
        const __m128d scales = _mm_set1_pd(scale);
        const __m128d factors = _mm_set1_pd(factor);
        const __m128d half = _mm_set1_pd(0.5);
        const __m128d low = _mm_set1_pd(-2147483647.0);
        const __m128d high = _mm_set1_pd(2147483647.0);
        __m128d inRange = _mm_castsi128_pd(_mm_set1_epi32(-1));
        for (; k + 2 <= n; k += 2) {
            const __m128d value = _mm_loadu_pd(values + k);
            const __m128d s = _mm_add_pd(_mm_mul_pd(scales, _mm_mul_pd(value, factors)), half);
            _mm_storeu_pd(shifted + k, s);
            inRange = _mm_and_pd(inRange, _mm_and_pd(_mm_cmpge_pd(s, low), _mm_cmplt_pd(s, high)));
        }
        shortWay = _mm_movemask_pd(inRange) == 3;
#endif
        for (; k < n; ++k) {
            shifted[k] = scale * (values[k] * factor) + 0.5;
            shortWay &= Numbers::RoundsShortWay(shifted[k]);
        }
        if (!shortWay) {
            for (int i = 0; i < n; ++i) {
                out[i] = Coord(values[i]);
            }
            return;
        }
        int i = 0;
#if defined(__SSE2__)
        for (; i + 2 <= n; i += 2) {
            // floor of each: the truncation, one less where it lies above.
            const __m128d s = _mm_loadu_pd(shifted + i);
            const __m128i truncated = _mm_cvttpd_epi32(s);
            const __m128i above = _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(truncated), s));
            // The comparison's two 64-bit masks, each as one 32-bit lane.
            const __m128i minusOne = _mm_shuffle_epi32(above, _MM_SHUFFLE(3, 3, 2, 0));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_add_epi32(truncated, minusOne));
        }
#endif
        for (; i < n; ++i) {
            out[i] = Numbers::RoundShortWay(shifted[i]);
        }
    }
    void Store(long long index, LONG x, LONG y) { points[index] = CPoint(x, y); }
};

// CDCircle::CircumferencePointCount worked out in full.
long long CountOfCircumferencePoints(double step, double startAngle, double sweepAngle)
{
    if (sweepAngle == 0.0) {
        return 0;
    }
    const double endAngle = startAngle + sweepAngle;
    // Angles and steps come from setters and callers unchecked: refuse what
    // would divide by zero, overflow the step indexes or allocate without bound.
    if (!std::isfinite(step) || !(step > 0.0) || !std::isfinite(startAngle) || !std::isfinite(endAngle)) {
        return 0;
    }
    const double firstIndex = std::floor(startAngle / step);
    const double lastIndex = std::floor(endAngle / step);
    if (std::fabs(firstIndex) > kMaxCircumferencePoints || std::fabs(lastIndex) > kMaxCircumferencePoints) {
        return 0;
    }
    const long long m = static_cast<long long>(firstIndex);
    const long long v = static_cast<long long>(lastIndex);
    // At the 4-degree step every element is drawn at, the remainder of an
    // end angle of 0 or more is endAngle - 4 * lastIndex, exactly fmod's:
    // endAngle / 4 and the product are exact, and the difference is exact
    // as both lie within a factor of two of each other (or the product is
    // 0). The library call was a twentieth of painting an arc.
    const double remainder =
        step == 4.0 && endAngle >= 0.0 ? endAngle - step * lastIndex : std::fmod(endAngle, step);
    const long long count = Geo::IsZero(remainder) ? v - m + 1 : v - m + 2;
    if (count - 1 < 0) {
        throw CInvalidArgException(QStringLiteral("circumference sweep runs backwards by more than a step"));
    }
    if (static_cast<double>(count) > kMaxCircumferencePoints) {
        return 0;
    }
    return count;
}

}  // namespace

long long CDCircle::CircumferencePointCount(double step, double startAngle, double sweepAngle)
{
    // Every circle takes a whole turn at the 4-degree step at each paint:
    // its count is worked out once. Painting 100,000 circles took 93 to
    // 106 ms of the painting thread's time counting each time, 92 to 96 ms
    // so (medians of seven paints, three runs each).
    static const long long fullTurnAtFourDegrees = CountOfCircumferencePoints(4.0, 0.0, 360.0);
    if (step == 4.0 && startAngle == 0.0 && sweepAngle == 360.0) {
        return fullTurnAtFourDegrees;
    }
    return CountOfCircumferencePoints(step, startAngle, sweepAngle);
}

void CDCircle::CalcCircumferencePoint(double step, double startAngle, double sweepAngle, CDPointArray* points) const
{
    if (points == nullptr) {
        return;
    }
    const long long count = CircumferencePointCount(step, startAngle, sweepAngle);
    if (count == 0) {
        return;
    }
    points->SetSize(static_cast<qsizetype>(count));
    MillimetreSink sink{*points};
    WalkCircumference(step, startAngle, sweepAngle, count, sink);
}

void CDCircle::CalcCircumferenceDevicePoints(double step, double startAngle, double sweepAngle, UINT wndScale,
                                             double factor, std::vector<CPoint>& points) const
{
    points.clear();
    const long long count = CircumferencePointCount(step, startAngle, sweepAngle);
    if (count == 0) {
        return;
    }
    // Positions the walk leaves alone (angles below 0 set without the
    // loader's checks) stay at the origin, as in millimetres.
    points.resize(static_cast<size_t>(count));
    DeviceSink sink{points.data(), wndScale, factor};
    WalkCircumference(step, startAngle, sweepAngle, count, sink);
}

template <class Sink>
void CDCircle::WalkCircumference(double step, double startAngle, double sweepAngle, long long count,
                                 Sink& sink) const
{
    const double endAngle = startAngle + sweepAngle;
    const long long m = static_cast<long long>(std::floor(startAngle / step));
    const long long v = static_cast<long long>(std::floor(endAngle / step));
    const double cx = m_centre.X();
    const double cy = m_centre.Y();
    const auto putExact = [&](long long index, double angle) {
        const AngleTerms terms = TermsAt(angle);
        sink.Store(index, sink.Coord(cx + m_radius * terms.cosine), sink.Coord(cy + m_radius * terms.sine));
    };
    // The exact start and end first: a step point at the end replaces it.
    putExact(0, startAngle);
    putExact(count - 1, endAngle);

    const StepShape shape = ShapeOfStep(step);
    const long long halfTurn = shape.halfTurn;
    if (halfTurn < 1) {
        return;
    }
    const double stepRadians = Geo::Pi() / static_cast<double>(halfTurn);
    const long long quadrantSteps = shape.quadrantSteps;
    const long long steps = std::min(v + 1, quadrantSteps);
    const auto put = [&](long long index, auto x, auto y) {
        if (m < index && index <= v) {
            sink.Store(index - m, x, y);
        }
    };
    const long long h = halfTurn;
    const auto putOctants = [&](long long j, auto right, auto left, auto up, auto down) {
        put(j, right, up);
        put(j + 2 * h, right, up);
        put(h - j, left, up);
        put(3 * h - j, left, up);
        put(h + j, left, down);
        put(3 * h + j, left, down);
        put(2 * h - j, right, down);
        put(4 * h - j, right, down);
    };
    // The first quadrant's cosines and sines, reflected into all octants
    // for angles up to two full turns; each coordinate is converted once
    // for the up to eight points that share it. With at most (h + 1) / 2
    // steps (always so at the tabled step) the octants' indexes meet only
    // at their first step (at a half turn, a turn and one and a half),
    // where the later octant wins either way.
    if (halfTurn == kTabledHalfTurn && steps <= (h + 1) / 2) {
        static_assert((kTabledHalfTurn + 1) / 2 <= kTabledSteps);
        // The 4-degree step every element is drawn at: the quadrant's
        // values are worked out and converted as one block, then each
        // octant is placed over the run of steps whose index lies in range,
        // without a test per point: the same points as putOctants step by
        // step.
        const QuadrantTable& table = FourDegreeTable();
        constexpr int n = static_cast<int>(kTabledSteps);
        double values[kBlockValues];
        for (int j = 0; j < n; ++j) {
            const double dx = m_radius * table.cosine[j];
            const double dy = m_radius * table.sine[j];
            values[j] = cx + dx;
            values[n + j] = cx - dx;
            values[2 * n + j] = cy + dy;
            values[3 * n + j] = cy - dy;
        }
        decltype(sink.Coord(cx)) coords[kBlockValues];
        sink.Coords(values, coords, kBlockValues);
        const auto* right = coords;
        const auto* left = coords + n;
        const auto* up = coords + 2 * n;
        const auto* down = coords + 3 * n;
        const auto rising = [&](long long base, const auto* xs, const auto* ys) {
            const long long first = std::max(0LL, m - base + 1);
            const long long last = std::min(steps - 1, v - base);
            for (long long j = first; j <= last; ++j) {
                sink.Store(base + j - m, xs[j], ys[j]);
            }
        };
        const auto falling = [&](long long base, const auto* xs, const auto* ys) {
            const long long first = std::max(0LL, base - v);
            const long long last = std::min(steps - 1, base - m - 1);
            for (long long j = first; j <= last; ++j) {
                sink.Store(base - j - m, xs[j], ys[j]);
            }
        };
        rising(0, right, up);
        rising(2 * h, right, up);
        falling(h, left, up);
        falling(3 * h, left, up);
        rising(h, left, down);
        rising(3 * h, left, down);
        falling(2 * h, right, down);
        falling(4 * h, right, down);
        return;
    }
    for (long long j = 0; j < steps; ++j) {
        const double theta = static_cast<double>(j) * stepRadians;
        const double dx = m_radius * std::cos(theta);
        const double dy = m_radius * std::sin(theta);
        const double values[4] = {cx + dx, cx - dx, cy + dy, cy - dy};
        decltype(sink.Coord(cx)) coords[4];
        sink.Coords(values, coords, 4);
        putOctants(j, coords[0], coords[1], coords[2], coords[3]);
    }
}
