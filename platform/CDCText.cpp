// The text calls of the device context: characters laid out for the
// device in the selected font and handed to the backend.

#include "platform/CDC.h"

#include "platform/DeferredBackend.h"

#include "platform/DcGeometry.h"
#include "platform/DeviceFont.h"

#include <algorithm>
#include <cmath>

namespace {

// DcGeometry::BaselineAngle of the last text again while the escapement and
// the mapping's directions stay: a text element outputs each character on
// its own, all at one angle, and the arc tangent was a twentieth of a text.
double BaselineAngleOf(double scaleX, double scaleY, long escapement)
{
    // The key holds the signs of the scales and not their sizes, so zooming keeps the angle while
    // mirroring an axis computes it afresh.
    struct Last {
        bool known = false;
        bool leftward = false;
        bool downward = false;
        long escapement = 0;
        double angle = 0;
    };
    // One entry per thread needs no lock, and all contexts drawing on that thread share it. The
    // known flag forces the first computation, since the default key would otherwise match an
    // upright, unmirrored text.
    thread_local Last last;
    if (!last.known || last.leftward != (scaleX < 0) || last.downward != (scaleY < 0)
        || last.escapement != escapement) {
        last = Last{true, scaleX < 0, scaleY < 0, escapement, DcGeometry::BaselineAngle(scaleX, scaleY, escapement)};
    }
    return last.angle;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const QString& text)
{
    if (!m_backend) {
        return FALSE;
    }
    const bool updateCp = (m_state.textAlign & TA_UPDATECP) != 0;
    const CPoint reference = updateCp ? Position() : CPoint(x, y);
    // Recorded with the reference point in use, which under TA_UPDATECP is the current position
    // and not x and y. It comes before the path test, so a text output while a path is open is
    // recorded too.
    Record("TextOut", &reference, 1, {}, {}, text);
    if (m_pathState == PathState::Open) {
        return TRUE;
    }
    TextRun& run = m_textRun;
    const double angle = BaselineAngleOf(m_state.mapping.ScaleX(), m_state.mapping.ScaleY(), m_state.font.lfEscapement);
    const double width = LayOutRun(CurrentFont(), text, reference, angle, &run);
    // The layout above runs even when nothing is painted, because moving the current position
    // needs the width.
    if (m_backend->Paints() && !text.isEmpty()) {
        m_backend->DrawText(m_state, run);
    }
    if (updateCp) {
        const double advance = DcGeometry::CurrentPositionAdvance(m_state.textAlign, width);
        const double radians = run.angle * M_PI / 180.0;
        // Device y grows downwards, so the sine is subtracted: with an angle of 90 degrees and an
        // advance of 50, an origin of (100, 200) moves to (100, 150). The result is rounded to
        // whole device pixels before it goes back to logical units.
        const QPointF moved = run.origin + QPointF(std::cos(radians) * advance, -std::sin(radians) * advance);
        MovePositionTo(m_state.mapping.DPtoLP(CPoint(static_cast<LONG>(std::lround(moved.x())),
                                                     static_cast<LONG>(std::lround(moved.y())))));
    }
    return TRUE;
}

namespace {

// Code units of the character at `unit`: two for a high surrogate that a low
// one follows.
qsizetype TextCharacterLength(const QString& text, qsizetype unit)
{
    // The bounds test comes before the second read, so a high surrogate at the very end counts as
    // one unit, as does any unpaired surrogate. The unit passed in must lie inside the text.
    return text.at(unit).isHighSurrogate() && unit + 1 < text.size() && text.at(unit + 1).isLowSurrogate() ? 2 : 1;
}

}  // namespace

BOOL CDC::TextOutCharacters(const QString& text, const CPoint* points, int count)
{
    if (!m_backend) {
        return FALSE;
    }
    int characters = 0;
    for (qsizetype unit = 0; unit < text.size(); unit += TextCharacterLength(text, unit)) {
        ++characters;
    }
    // Checked before any output, so a mismatch draws nothing. A text of "A", a surrogate pair and
    // "B" has four code units but needs a count of 3. A negative count fails here as well, while
    // an empty text with a count of 0 may come with null points.
    if (characters != count || (count > 0 && points == nullptr)) {
        return FALSE;
    }
    if (count == 0) {
        return TRUE;
    }
    // Texts go to a painting backend in one call, which blends all their
    // glyphs under one lock of the mask cache. What moves the current
    // position, adds to a path or is recorded goes character by character.
    if (!m_backend->TakesTextRuns() || (m_state.textAlign & TA_UPDATECP) != 0 || m_pathState == PathState::Open) {
        QString character;
        qsizetype unit = 0;
        for (int i = 0; i < count; ++i) {
            const qsizetype length = TextCharacterLength(text, unit);
            character.resize(0);
            character.append(text.constData() + unit, length);
            // Under TA_UPDATECP TextOut ignores the point, so each character starts where the one
            // before it left the current position.
            TextOut(points[i].x, points[i].y, character);
            unit += length;
        }
        return TRUE;
    }
    // Font and angle are the same for all characters of the call, so they are fetched once outside
    // the loop.
    const DeviceFont& font = CurrentFont();
    const double angle = BaselineAngleOf(m_state.mapping.ScaleX(), m_state.mapping.ScaleY(), m_state.font.lfEscapement);
    // The vector only grows, which keeps the glyph lists of earlier calls for reuse. Runs beyond
    // count may hold old characters, so the backend gets count and not the size of the vector.
    if (m_textRuns.size() < static_cast<std::size_t>(count)) {
        m_textRuns.resize(static_cast<std::size_t>(count));
    }
    qsizetype unit = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype length = TextCharacterLength(text, unit);
        LayOutRun(font, QStringView(text).mid(unit, length), points[i], angle, &m_textRuns[static_cast<std::size_t>(i)]);
        unit += length;
    }
    m_backend->DrawTexts(m_state, m_textRuns.data(), static_cast<std::size_t>(count));
    return TRUE;
}

double CDC::LayOutRun(const DeviceFont& font, QStringView text, CPoint reference, double angle, TextRun* run) const
{
    // The extra spacing is in logical units and becomes device pixels without the sign of the
    // axis: an extra of 2 at a scale of -1.5 gives 3.
    const double extra = m_state.charExtra * std::fabs(m_state.mapping.ScaleX());
    const double width = font.Layout(text, extra, run);
    run->origin = Device(reference);
    run->angle = angle;
    const QPointF offset = DcGeometry::AlignOffset(m_state.textAlign, width, font.Ascent(), font.Descent());
    for (TextRun::Glyph& glyph : run->glyphs) {
        // The shift is added in place, so a reused run relies on Layout writing fresh glyph
        // positions. Glyphs, baseline and cell are offsets from the origin before rotation; the
        // angle travels beside them in the run.
        glyph.x += offset.x();
    }
    run->baseline = offset.y();
    // The top of the cell lies one ascent above the baseline: a baseline offset of 12 and an
    // ascent of 10 put it at 2.
    run->cell = QRectF(offset.x(), offset.y() - font.Ascent(), width, font.CellHeight());
    return width;
}

CSize CDC::GetTextExtent(const QString& text) const
{
    NoteTextModesRead(DeferredBackend::kCharExtra);
    const DeviceFont& font = CurrentFont();
    TextRun run;
    const double extra = m_state.charExtra * std::fabs(m_state.mapping.ScaleX());
    const double width = font.Layout(text, extra, &run);
    // Sizes are divided by the unsigned scales, so mirrored axes still give positive extents: 101
    // pixels at a scale of 2 are 50.5, rounded to 51. The height is that of the font's cell,
    // whatever the text, and the escapement is not applied.
    return CSize(static_cast<LONG>(std::lround(width / std::fabs(m_state.mapping.ScaleX()))),
                 static_cast<LONG>(std::lround(font.CellHeight() / std::fabs(m_state.mapping.ScaleY()))));
}

BOOL CDC::GetTextExtentPoint32(const QString& text, CSize* size) const
{
    if (size == nullptr) {
        return FALSE;
    }
    *size = GetTextExtent(text);
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (metrics == nullptr) {
        return FALSE;
    }
    const DeviceFont& font = CurrentFont();
    const double toLogicalX = 1.0 / std::fabs(m_state.mapping.ScaleX());
    const double toLogicalY = 1.0 / std::fabs(m_state.mapping.ScaleY());
    const LOGFONT& logical = m_state.font;
    *metrics = TEXTMETRIC();
    metrics->tmAscent = static_cast<LONG>(std::lround(font.Ascent() * toLogicalY));
    metrics->tmDescent = static_cast<LONG>(std::lround(font.Descent() * toLogicalY));
    // Summed from the rounded parts so that height equals ascent plus descent exactly: 10.4 and
    // 3.4 give 10 + 3 = 13, where rounding their sum would give 14.
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    // Held at zero, since an em height above the cell height would make the difference negative.
    metrics->tmInternalLeading = std::max<LONG>(
        0, metrics->tmHeight - static_cast<LONG>(std::lround(font.EmHeight() * toLogicalY)));
    // A width set in the logical font is already in logical units and is taken unscaled, without
    // its sign; zero means the measured average is converted instead.
    metrics->tmAveCharWidth = logical.lfWidth != 0 ? std::abs(logical.lfWidth)
                                                   : static_cast<LONG>(std::lround(font.AveCharWidth() * toLogicalX));
    metrics->tmMaxCharWidth = static_cast<LONG>(std::lround(font.MaxCharWidth() * toLogicalX));
    metrics->tmWeight = logical.lfWeight == FW_DONTCARE ? FW_NORMAL : logical.lfWeight;
    metrics->tmItalic = logical.lfItalic;
    metrics->tmUnderlined = logical.lfUnderline;
    metrics->tmStruckOut = logical.lfStrikeOut;
    metrics->tmPitchAndFamily = logical.lfPitchAndFamily;
    metrics->tmCharSet = logical.lfCharSet;
    return TRUE;
}
