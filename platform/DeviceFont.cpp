/*
 * Turns a logical font and a mapping scale into ratios per em, then into three numbers that the
 * rest relies on: the em in device pixels, the whole pixel size given to Qt, and the factors that
 * make up the difference. The constructor settles these once. Layout then walks a text, takes
 * unscaled figures for each character from CharacterOf and multiplies them by those factors.
 * Character figures and the cache number are filled in on first use from const methods without a
 * lock of their own, so one object serves one thread at a time.
 */
#include "platform/DeviceFont.h"

#include "platform/GlyphMaskCache.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <mutex>
#include <optional>

namespace {

// Em height of a font whose height is 0 ("default size"), in pixels.
constexpr double kDefaultEm = 16.0;
constexpr double kEstimatedAscent = 0.88;
constexpr int kReferencePixels = 100;

// A missing application object or a plain QCoreApplication gives false, and then no font metrics
// may be asked for.
bool FontEngineAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

DeviceFont::DeviceFont(const LOGFONT& font, double scaleX, double scaleY)
    : m_logical(font), m_mapScaleX(scaleX), m_mapScaleY(scaleY),
      m_face(FontMapper::MapFace(font.FaceName(), font.lfCharSet))
{
    m_measured = FontEngineAvailable();
    m_font.setFamilies(m_face.families);
    m_font.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning an advance does not depend on the neighbouring character, so CharacterOf can
    // keep one advance per code.
    m_font.setKerning(false);
    m_font.setItalic(font.lfItalic != 0);
    m_font.setUnderline(font.lfUnderline != 0);
    m_font.setStrikeOut(font.lfStrikeOut != 0);
    const LONG weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(font.lfWeight, 1, 1000);
    m_font.setWeight(static_cast<QFont::Weight>(weight));
    m_font.setFixedPitch((font.lfPitchAndFamily & 3) == FIXED_PITCH);

    // Proportions per em, from the font engine at a reference size.
    double ascentPerEm = kEstimatedAscent;
    double descentPerEm = 1.0 - kEstimatedAscent;
    double averagePerEm = 0.5;
    double maxPerEm = 1.0;
    if (m_measured) {
        // Copied after style and weight are set, because they affect the metrics.
        QFont reference = m_font;
        reference.setPixelSize(kReferencePixels);
        const QFontMetricsF metrics(reference);
        ascentPerEm = metrics.ascent() / kReferencePixels;
        // For a Japanese face the descent is what the ascent leaves of the em: 0.88 gives 0.12. An
        // ascent above one em gives 0, and the cell is then taller than the em.
        descentPerEm = m_face.japanese ? std::max(0.0, 1.0 - ascentPerEm) : metrics.descent() / kReferencePixels;
        if (metrics.averageCharWidth() > 0) {
            averagePerEm = metrics.averageCharWidth() / kReferencePixels;
        }
        maxPerEm = std::max(metrics.maxWidth() / kReferencePixels, averagePerEm);
    }
    const double height = std::fabs(static_cast<double>(font.lfHeight)) * scaleY;
    if (font.lfHeight == 0) {
        m_em = kDefaultEm;
    } else if (font.lfHeight > 0 && ascentPerEm + descentPerEm > 0) {
        // The cell height is divided by the cell's share per em: height 24 with ascent 0.9 and
        // descent 0.3 gives an em of 20.
        m_em = height / (ascentPerEm + descentPerEm);
    } else {
        m_em = height;
    }
    if (font.lfWidth != 0 && m_em > 0) {
        // Requested width over natural average width: 15 pixels at em 20 and average 0.5 gives 15
        // / 10 = 1.5. A zero em is excluded because it would divide by zero.
        m_stretch = std::fabs(static_cast<double>(font.lfWidth)) * scaleX / (averagePerEm * m_em);
    }
    const int pixelSize = static_cast<int>(std::lround(std::clamp(m_em, 1.0, static_cast<double>(kMaxPixelSize))));
    m_font.setPixelSize(pixelSize);
    // Makes up for rounding and clamping: em 16.5 is set at 17 pixels and scaled by about 0.97, em
    // 1024 at 512 pixels and scaled by 2.
    m_pixelScale = m_em / pixelSize;
    m_ascent = ascentPerEm * m_em;
    m_descent = descentPerEm * m_em;
    m_average = averagePerEm * m_em * m_stretch;
    m_maxWidth = maxPerEm * m_em * m_stretch;
    if (m_measured) {
        // Comes last because the raw font is made from the finished family, style and pixel size.
        m_rawFont = QRawFont::fromFont(m_font);
    }
}

bool DeviceFont::Serves(const LOGFONT& font, double scaleX, double scaleY) const
{
    const LOGFONT& own = m_logical;
    // Scales are compared exactly and the face name over its whole array, so characters after the
    // terminator count too.
    return m_mapScaleX == scaleX && m_mapScaleY == scaleY && own.lfHeight == font.lfHeight
        && own.lfWidth == font.lfWidth && own.lfWeight == font.lfWeight && own.lfItalic == font.lfItalic
        && own.lfUnderline == font.lfUnderline && own.lfStrikeOut == font.lfStrikeOut
        && own.lfCharSet == font.lfCharSet && own.lfPitchAndFamily == font.lfPitchAndFamily
        && std::equal(std::begin(own.lfFaceName), std::end(own.lfFaceName), std::begin(font.lfFaceName));
}

// The text must hold at least one code unit. The returned reference stays valid as more characters
// are added, since an unordered_map does not move its elements.
const DeviceFont::Character& DeviceFont::CharacterOf(char32_t code, QStringView characterText) const
{
    const auto known = m_characters.find(code);
    if (known != m_characters.end()) {
        return known->second;
    }
    const QString text = characterText.toString();
    Character character;
    // A single character is measured without shaping the string: the same
    // advance (checked over Latin, kana, kanji and symbols in the IPA faces
    // and their fallbacks), at a 28th of the time. Non-spacing marks and
    // surrogate pairs are shaped.
    const QFontMetricsF metrics(m_font);
    const QChar single = text.at(0);
    character.advance = text.size() == 1 && !single.isSurrogate() && single.category() != QChar::Mark_NonSpacing
                            ? metrics.horizontalAdvance(single)
                            : metrics.horizontalAdvance(text);
    if (m_rawFont.isValid()) {
        quint32 index = 0;
        int count = 1;
        // There is room for one glyph; any other outcome leaves index 0, and with it radius 0.
        if (m_rawFont.glyphIndexesForChars(text.constData(), static_cast<int>(text.size()), &index, &count)
            && count == 1) {
            character.index = index;
        }
    }
    if (character.index != 0) {
        const QRectF box = m_rawFont.boundingRect(character.index);
        for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
            // Distance from the glyph origin to the farthest corner of its box, which bounds the
            // glyph at any angle: a corner at (6, -8) gives 10.
            character.radius = std::max(character.radius, std::hypot(corner.x(), corner.y()));
        }
    }
    return m_characters.emplace(code, character).first->second;
}

int DeviceFont::GlyphFontId() const
{
    // 0 means not asked for yet, so the lock is taken only until a number is known.
    if (m_glyphFontId == 0) {
        // What decides how the font engine renders a glyph: the font asked
        // for and the face it found.
        const QString description = m_font.key() + u'\n' + m_face.families.join(u',') + u'\n'
                                    + m_rawFont.familyName() + u'\n' + m_rawFont.styleName() + u'\n'
                                    + QString::number(m_rawFont.pixelSize()) + u'\n'
                                    + QString::number(static_cast<int>(m_font.hintingPreference()));
        GlyphMaskCache& cache = GlyphMaskCache::Shared();
        const std::lock_guard lock(cache.Lock());
        m_glyphFontId = cache.FontId(description);
    }
    return m_glyphFontId;
}

double DeviceFont::Advance(const QString& character) const
{
    if (!m_measured) {
        const char32_t code = character.isEmpty() ? 0 : character.toUcs4().value(0);
        // The em is already in device pixels, so m_pixelScale is applied only to measured
        // advances.
        return (FontMapper::IsFullWidth(code) ? m_em : m_em / 2) * m_stretch;
    }
    const QFontMetricsF metrics(m_font);
    return metrics.horizontalAdvance(character) * m_pixelScale * m_stretch;
}

double DeviceFont::Layout(QStringView text, double extra, TextRun* run) const
{
    // The run keeps a pointer to this font, which must therefore outlive it.
    run->font = this;
    run->scaleX = m_pixelScale * m_stretch;
    run->scaleY = m_pixelScale;
    run->ascent = m_ascent;
    run->descent = m_descent;
    run->glyphs.clear();
    double x = 0;
    for (qsizetype i = 0; i < text.size();) {
        const QChar first = text.at(i);
        // The bounds check leaves a high surrogate at the end of the text as a single unit.
        const qsizetype length = (first.isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QChar* second = length == 2 ? text.constData() + i + 1 : nullptr;
        TextRun::Glyph glyph;
        glyph.code = TextRun::Glyph::CodeOf(first, second);
        // A broken surrogate counts as U+FFFD, which takes a full-width cell.
        const char32_t code = second != nullptr && second->isLowSurrogate() ? glyph.code
                              : first.isSurrogate()                  ? char32_t{0xFFFD}
                                                                     : glyph.code;
        if (m_measured) {
            const Character& character = CharacterOf(glyph.code, text.mid(i, length));
            glyph.advance = character.advance * m_pixelScale * m_stretch;
            glyph.index = character.index;
            glyph.radius = character.radius;
        } else {
            glyph.advance = (FontMapper::IsFullWidth(code) ? m_em : m_em / 2) * m_stretch;
        }
        // Added after stretching, so extra stays in device pixels. It follows the last character
        // too: advances 16 and 8 with extra 2 put the glyphs at 0 and 18 and return 28.
        glyph.advance += extra;
        glyph.x = x;
        glyph.turned = m_face.vertical && FontMapper::IsFullWidth(code);
        x += glyph.advance;
        run->glyphs.push_back(glyph);
        i += length;
    }
    return x;
}
