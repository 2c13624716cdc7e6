#include "figures/elements/DashCutter.h"

#include <cmath>

namespace {

double SegmentLength(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(b.X() - a.X(), b.Y() - a.Y());
}

// Where the walk's pieces go: a piece at a time, its points in drawing
// millimetres.
struct ArrayPieces {
    CDPointArray& points;
    CUIntArray& counts;
    void Piece(const std::vector<CDPoint>& run)
    {
        for (const CDPoint& p : run) {
            points.Add(p);
        }
        counts.Add(static_cast<UINT>(run.size()));
    }
};

// Pieces rounded to logical units as they come, each point as
// CFigureData::RealSizeToWndSize rounds it.
struct DevicePieces {
    UINT wndScale;
    std::vector<CPoint>& points;
    std::vector<DWORD>& counts;
    void Piece(const std::vector<CDPoint>& run)
    {
        for (const CDPoint& p : run) {
            points.push_back(CFigureData::RealSizeToWndSize(wndScale, p));
        }
        counts.push_back(static_cast<DWORD>(run.size()));
    }
};

// The walk's state: the run of points of the piece being built, the pitch
// index and the distance from the current segment's start to the next
// pattern boundary.
template <class Pieces>
class DashWalk {
public:
    DashWalk(const std::vector<double>& pitches, double scale, Pieces& pieces)
        : m_pitches(pitches), m_scale(scale), m_pieces(pieces) {}

    void Run(const CDPointArray& points)
    {
        m_run.push_back(points[0]);
        m_distance = m_scale * m_pitches[0];
        bool pitchPending = false;
        for (qsizetype i = 0; i + 1 < points.GetSize(); ++i) {
            const CDPoint& a = points[i];
            const CDPoint& b = points[i + 1];
            const double length = SegmentLength(a, b);
            if (!(length > 0.0)) {
                continue;   // duplicate points do not disturb the pattern
            }
            if (pitchPending) {
                m_distance += m_scale * m_pitches[m_index];
                pitchPending = false;
            }
            while (length > m_distance) {
                const double t = m_distance / length;
                const CDPoint boundary(a.X() + (b.X() - a.X()) * t, a.Y() + (b.Y() - a.Y()) * t);
                m_run.push_back(boundary);
                Boundary(boundary);
                m_distance += m_scale * m_pitches[m_index];
            }
            if (m_distance > length) {
                if (IsDash()) {
                    m_run.push_back(b);   // the dash goes on through the vertex
                }
                m_distance -= length;
            } else {
                m_run.push_back(b);
                Boundary(b);
                m_distance = 0.0;
                pitchPending = true;
            }
        }
        if (IsDash()) {
            Emit();   // a last dash cut by the end of the polyline
        }
    }

private:
    bool IsDash() const { return m_index % 2 == 0; }

    // A pattern boundary at point p: a dash ends there, the index advances.
    void Boundary(const CDPoint& p)
    {
        const bool endedDash = IsDash();
        if (endedDash) {
            Emit();
        }
        m_index = (m_index + 1) % m_pitches.size();
        // An odd pitch list puts two dashes next to each other at its wrap;
        // the second starts where the first ended instead of at a lone point.
        if (endedDash && IsDash()) {
            m_run.push_back(p);
        }
    }

    void Emit()
    {
        // A single leftover point is never a polyline.
        if (m_run.size() >= 2) {
            m_pieces.Piece(m_run);
        }
        m_run.clear();
    }

    const std::vector<double>& m_pitches;
    const double m_scale;
    Pieces& m_pieces;
    std::vector<CDPoint> m_run;
    size_t m_index = 0;
    double m_distance = 0.0;
};

}  // namespace

namespace {

double PolylineLength(const CDPointArray& points)
{
    double total = 0.0;
    for (qsizetype i = 0; i + 1 < points.GetSize(); ++i) {
        total += SegmentLength(points[i], points[i + 1]);
    }
    return total;
}

// The boundaries the pattern passes over the length; -1 when the pattern
// cannot be walked at all.
double PatternBoundaries(const std::vector<double>& pitches, double scale, double totalLength)
{
    if (pitches.size() < 2 || !std::isfinite(scale) || !(scale > 0.0) || !std::isfinite(totalLength)) {
        return -1.0;
    }
    double sum = 0.0;
    for (double pitch : pitches) {
        if (!std::isfinite(pitch) || pitch < 0.0) {
            return -1.0;
        }
        sum += pitch;
    }
    const double cycle = scale * sum;
    if (!std::isfinite(cycle) || !(cycle > 0.0)) {
        return -1.0;
    }
    return totalLength / cycle * static_cast<double>(pitches.size());
}

}  // namespace

bool DashCutter::IsWalkable(const std::vector<double>& pitches, double scale, double totalLength)
{
    const double boundaries = PatternBoundaries(pitches, scale, totalLength);
    return boundaries >= 0.0 && boundaries <= kMaxBoundaries;
}

double DashCutter::CountBoundaries(const CDPointArray& points, const std::vector<double>& pitches, double scale)
{
    if (points.GetSize() < 2) {
        return 0.0;
    }
    const double boundaries = PatternBoundaries(pitches, scale, PolylineLength(points));
    return boundaries >= 0.0 && boundaries <= kMaxBoundaries ? boundaries : 0.0;
}

namespace {

// The cut as both forms give it: false for fewer than two points, the whole
// polyline as one piece for a pattern that cannot be walked.
template <class Pieces>
bool CutInto(const CDPointArray& points, const std::vector<double>& pitches, double scale, Pieces& pieces)
{
    if (points.GetSize() < 2) {
        return false;
    }
    if (!DashCutter::IsWalkable(pitches, scale, PolylineLength(points))) {
        pieces.Piece(std::vector<CDPoint>(points.begin(), points.end()));
        return true;
    }
    DashWalk<Pieces>(pitches, scale, pieces).Run(points);
    return true;
}

}  // namespace

bool DashCutter::Cut(const CDPointArray& points, const std::vector<double>& pitches, double scale,
                     CDPointArray& outPoints, CUIntArray& outCounts)
{
    outPoints.RemoveAll();
    outCounts.RemoveAll();
    ArrayPieces pieces{outPoints, outCounts};
    return CutInto(points, pitches, scale, pieces);
}

bool DashCutter::CutToDevice(const CDPointArray& points, const std::vector<double>& pitches, double scale,
                             UINT wndScale, std::vector<CPoint>& outPoints, std::vector<DWORD>& outCounts)
{
    outPoints.clear();
    outCounts.clear();
    DevicePieces pieces{wndScale, outPoints, outCounts};
    return CutInto(points, pitches, scale, pieces);
}
