/*
 * Turns one JWW text with "^" sequences or trailing middle dots into texts of their own, each with
 * its point, size and angle. ConvertSpecialText drives the work: SplitSpecialText cuts the source
 * behind its letter sequences, FindControlCode tells which code decides a fragment, and the step
 * for that code fits, spreads or places it. Fitting and spreading rewrite the fragment list and
 * the loop takes the same index again, so a letter code in the shortened text is still placed.
 * PlaceControlFragment returns the start of the next fragment, so fragments must be handled in
 * order. No state is kept between calls.
 */
#include "jww/CMojiConvEx.h"

#include "figures/geometry/CGeometry.h"

#include <cmath>

namespace {

constexpr QChar kFullWidthDot(0x30FB);
constexpr QChar kHalfWidthDot(0xFF65);
constexpr QChar kCaret = QLatin1Char('^');

// The digits 1 to 9 are codes themselves, so the named ones start at 10. ConvertSpecialText tests
// the letter codes as the range kUp to kHorizontalN, which must stay contiguous. FindControlCode
// never returns kHorizontalN; ConvertSpecialText puts it in place of kVerticalN.
enum Code : int {
    kNone = 0,
    kDots = 10,
    kUp = 11,
    kDown = 12,
    kCentre = 13,
    kOver = 14,
    kCombined = 15,
    kShifted = 16,
    kShiftedLess = 17,
    kVerticalN = 18,
    kHorizontalN = 19,
};

constexpr UINT kVerticalDirection = 2;
constexpr UINT kHorizontalDirection = 1;
constexpr UINT kJapaneseCharset = 128;
constexpr UINT kBaseBottomLeft = 1;
constexpr UINT kBaseTopLeft = 7;

bool IsDot(QChar c) { return c == kFullWidthDot || c == kHalfWidthDot; }
bool IsDigitCode(int code) { return code >= 1 && code <= 9; }

// How many characters after the "^" a letter code takes with it.
int TakenAfterLetter(int code)
{
    // RemoveControlCodes deletes this many characters along with the sequence. Raised, lowered and
    // centred characters take room in the line and are kept, hence 0. The -1 for every other code
    // ends the loops of both callers.
    switch (code) {
    case kUp:
    case kDown:
    case kCentre:
        return 0;
    case kOver:
    case kShifted:
    case kShiftedLess:
        return 1;
    case kCombined:
    case kVerticalN:
        return 2;
    default:
        return -1;
    }
}

CJChar WithText(const CJChar& fragment, const QString& text)
{
    CJChar copy(fragment);
    copy.ChangeCharData(text);
    return copy;
}

}  // namespace

// The end of the text wins: trailing dots are tested first, then a digit after the last caret, and
// only then the letter after the first caret. "A^u2B^3" gives code 3 at position 5, not kUp at 1.
// An unknown letter returns its position with kNone, so callers must test the code as well.
qsizetype CMojiConvEx::FindControlCode(const QString& text, int& code)
{
    code = kNone;
    const qsizetype length = text.size();
    if (length == 0) {
        return -1;
    }
    if (IsDot(text.back())) {
        qsizetype end = length;
        while (end > 0 && IsDot(text.at(end - 1))) {
            --end;
        }
        // A text of dots alone has nothing to spread and stays kNone.
        if (end > 0) {
            code = kDots;
        }
        return -1;
    }
    const qsizetype last = text.lastIndexOf(kCaret);
    if (last < 0 || last == length - 1) {
        return -1;
    }
    const QChar next = text.at(last + 1);
    if (next >= QLatin1Char('1') && next <= QLatin1Char('9')) {
        // A digit counts only as the very last character. Elsewhere, as in "A^u2^3B", it makes the
        // whole text plain, the earlier letter sequence included.
        if (last == length - 2) {
            code = next.unicode() - u'0';
            return last;
        }
        return -1;
    }
    const qsizetype first = text.indexOf(kCaret);
    if (first == length - 1) {
        return -1;
    }
    switch (text.at(first + 1).unicode()) {
    case u'u': code = kUp; break;
    case u'd': code = kDown; break;
    case u'c': code = kCentre; break;
    case u'o': code = kOver; break;
    case u'w': code = kCombined; break;
    case u'b': code = kShifted; break;
    case u'B': code = kShiftedLess; break;
    case u'n': code = kVerticalN; break;
    default: code = kNone; break;
    }
    return first;
}

void CMojiConvEx::SplitCharacters(const QString& text, QStringList& characters)
{
    characters.clear();
    for (const QChar c : text) {
        characters.append(QString(c));
    }
}

void CMojiConvEx::SplitSpecialText(const CJChar& source, TextList& fragments)
{
    fragments.clear();
    QString rest = source.CharData();
    while (!rest.isEmpty()) {
        int code = kNone;
        const qsizetype p = FindControlCode(rest, code);
        const int after = TakenAfterLetter(code);
        // A text ending in a digit code or dots stops here in the first round and stays one
        // fragment, so the fitting steps can replace the entire list.
        if (p < 0 || after < 0) {
            fragments.push_back(WithText(source, rest));
            break;
        }
        // Up to and including the letter, and the characters it takes (as
        // many as there are) and, for the one-character codes, the next.
        const qsizetype wanted = p + 2 + (after == 0 ? 1 : after);
        // The minimum covers a text that ends before its code has all its characters. "AB^u2C" is
        // cut into "AB^u2" and "C". At least the caret and letter go each round, so the loop ends.
        const qsizetype taken = std::min(wanted, rest.size());
        fragments.push_back(WithText(source, rest.left(taken)));
        rest.remove(0, taken);
    }
}

void CMojiConvEx::RemoveControlCodes(const QString& text, QString& result)
{
    result = text;
    for (;;) {
        int code = kNone;
        const qsizetype p = FindControlCode(result, code);
        const int after = TakenAfterLetter(code);
        if (p < 0 || after < 0) {
            return;
        }
        // The result serves for counting characters: "A^u2" becomes "A2", but "A^w12B" becomes
        // "AB".
        result.remove(p, 2 + after);
    }
}

void CMojiConvEx::FitToDigitCode(const CJChar& fragment, int digit, TextList& fragments)
{
    const QString& text = fragment.CharData();
    const QString base = text.left(std::max<qsizetype>(text.lastIndexOf(kCaret), 0));
    QString plain;
    RemoveControlCodes(base, plain);
    fragments.clear();
    if (plain.isEmpty()) {
        return;
    }
    const double width = fragment.Width();
    const double space = fragment.Space();
    const auto length = static_cast<double>(plain.size());
    // A character counts as half the width, with spacing only between characters. Eight characters
    // of width 4 and spacing 0 make 16; digit 2 frees 2 * 4 / 2 = 4, so the ratio is 0.75 and the
    // width becomes 3.
    const double natural = (length - 1.0) * space + length * width / 2.0;
    const double ratio = (natural - digit * (width + space) / 2.0) / natural;
    // The letter sequences stay in the text, because the next round of ConvertSpecialText still
    // has to place them.
    CJChar fitted = WithText(fragment, base);
    fitted.ChangeWidth(ratio * width);
    fitted.ChangeSpace(ratio * space);
    fragments.push_back(fitted);
}

BOOL CMojiConvEx::SpreadOverDots(const CJChar& fragment, TextList& fragments)
{
    const QString& text = fragment.CharData();
    qsizetype first = text.indexOf(kFullWidthDot);
    int units = 2;
    if (first < 0) {
        first = text.indexOf(kHalfWidthDot);
        units = 1;
    }
    if (first <= 0) {
        return FALSE;
    }
    for (qsizetype i = first + 1; i < text.size(); ++i) {
        if (text.at(i) == kFullWidthDot) {
            units += 2;
        } else if (text.at(i) == kHalfWidthDot) {
            units += 1;
        }
    }
    const QString base = text.left(first);
    QString plain;
    RemoveControlCodes(base, plain);
    CJChar spread = WithText(fragment, base);
    // A single character has no gap to widen: its spacing stays.
    if (plain.size() > 1) {
        const double space = fragment.Space();
        // The integer division counts whole full-width dots, so a single half-width dot adds
        // nothing. "ABC" with two full-width dots, width 4 and spacing 1 has 4 units, and 5 * 2 /
        // 2 + 1 gives a spacing of 6.
        spread.ChangeSpace((fragment.Width() + space) * (units / 2) / static_cast<double>(plain.size() - 1) +
                           space);
    }
    fragments.clear();
    fragments.push_back(spread);
    return TRUE;
}

CDPoint CMojiConvEx::PlaceControlFragment(const CJChar& fragment, int code, const CJChar& previous, TextList& texts,
                                          double scale)
{
    texts.clear();
    const QString& t = fragment.CharData();
    const qsizetype f = std::max<qsizetype>(t.lastIndexOf(kCaret), 0);
    QString prefix;
    QString special;
    if (code == kVerticalN) {
        // The character before "^n" stands upright with every character after it.
        if (f > 0) {
            // "AB^n12" gives the prefix "A" and the special text "B12".
            prefix = t.left(f - 1);
            special = t.at(f - 1);
        }
        special += t.mid(f + 2);
    } else {
        prefix = t.left(f);
        special = t.mid(f + 2);
    }
    const auto n = static_cast<double>(special.size());

    const CDPoint p0 = fragment.PtText();
    const double x0 = p0.X();
    const double y0 = p0.Y();
    const double h = fragment.Height();
    const double w = fragment.Width();
    double sp = 0.0;
    double m = 0.0;
    double o = 0.0;
    if (!prefix.isEmpty()) {
        const auto count = static_cast<double>(prefix.size());
        sp = fragment.Space();
        // m is the length of the prefix and o the start of its last character, before scaling. Two
        // characters of width 4 and spacing 1 give m = 5 and o = 3.
        m = count * w / 2.0 + (count - 1.0) * sp;
        o = (count - 1.0) * w / 2.0 + (count - 1.0) * sp;
        texts.push_back(WithText(fragment, prefix));
    } else if (!previous.CharData().isEmpty()) {
        // Without a prefix, overlaid, combined and shifted text reaches back over the last
        // character of the preceding fragment.
        o = -previous.Width() / 2.0;
    }

    double height = h;
    double width = w;
    double spacing = sp;
    CDPoint q;
    CDPoint next;
    switch (code) {
    case kUp:
    case kDown:
        height = h / 2.0;
        // Two characters share the room of one: at width 4 the line moves on by 2 either way.
        width = special.size() == 2 ? w / 2.0 : w;
        q = CDPoint(x0 + (m + sp) * scale, code == kUp ? y0 + h / 2.0 * scale : y0);
        next = CDPoint(q.X() + width / 2.0 * n * scale, y0);
        break;
    case kCentre:
        height = h / 2.0;
        // Half the height lifted by a quarter is centred: in a line of height 4 it fills 1 to 3.
        q = CDPoint(x0 + (m + sp) * scale, y0 + h / 4.0 * scale);
        next = CDPoint(q.X() + w / 2.0 * n * scale, y0);
        break;
    case kOver:
        height = h / 2.0;
        width = w / 2.0;
        q = CDPoint(x0 + (w / 4.0 + o) * scale, y0 + h / 4.0 * scale);
        if (special.size() == 1) {
            q.SetDPoint(q.X() + (w / 8.0 + o) * scale, q.Y());
        }
        next = CDPoint(q.X() + n * w / 2.0 * scale, y0);
        break;
    case kCombined:
        height = h / 2.0;
        width = w / 2.0;
        spacing = 0.0;
        q = CDPoint(x0 + (w / 4.0 + o) * scale, y0 + h / 4.0 * scale);
        next = CDPoint(q.X() + n * w / 2.0 * scale, y0);
        break;
    case kShifted:
    case kShiftedLess:
        // At width 7 a character takes 3.5, so a start 2.8 or 1 past that of the last one makes
        // the two overlap.
        q = CDPoint(x0 + (w / (code == kShifted ? 2.5 : 7.0) + o) * scale, y0);
        next = CDPoint(q.X() + w / 2.0 * n * scale, y0);
        break;
    case kVerticalN:
        // Turned by 90 degrees, the text has its height along the line, so height and width change
        // places. The line moves on by one width however many characters stand upright.
        height = w;
        width = h;
        spacing = 0.0;
        q = CDPoint(x0 + (m + sp) * scale, y0);
        next = CDPoint(q.X() + (w + sp) * scale, y0);
        break;
    case kHorizontalN:
    default:
        q = p0;
        next = CDPoint(x0 + n * w * scale, y0);
        break;
    }

    const double angle = fragment.RotAngle();
    CGeometry geometry;
    // Up to here the points assume a line along the x axis. Both must be turned about p0, or the
    // next fragment would leave a slanted line.
    geometry.RotatePoint(angle, p0, q);
    geometry.RotatePoint(angle, p0, next);
    double textAngle = angle;
    if (code == kVerticalN) {
        textAngle += 90.0;
        while (textAngle >= 360.0) {
            textAngle -= 360.0;
        }
    }
    CJChar placed;
    placed.SetChar(special, q, height, width, spacing, 0.0, textAngle, 0.0,
                   code == kVerticalN ? kBaseTopLeft : kBaseBottomLeft, kHorizontalDirection, fragment.IsWeight(),
                   fragment.IsItalic(), FALSE, fragment.LayerCode(), fragment.ColorCode(), fragment.FontCode(), 0,
                   kJapaneseCharset, FALSE);
    if (!placed.IsCharEmpty()) {
        texts.push_back(placed);
    }
    return next;
}

void CMojiConvEx::ConvertSpecialText(double scale, const CJChar& source, TextList& result) const
{
    TextList fragments;
    SplitSpecialText(source, fragments);
    result.clear();
    CDPoint start(0.0, 0.0);
    const bool vertical = source.Direct() == kVerticalDirection;
    size_t i = 0;
    while (i < fragments.size()) {
        // This must be a copy: FitToDigitCode clears the list and reads the fragment's width and
        // spacing afterwards.
        CJChar c = fragments[i];
        if (i > 0) {
            c.ChangeTextPoint(start);
        }
        const CJChar previous = i > 0 ? fragments[i - 1] : CJChar();
        int code = kNone;
        FindControlCode(c.CharData(), code);
        // In a vertical text only "^n" is converted; other fragments pass through with their text
        // as it is.
        if (vertical && code != kVerticalN) {
            result.push_back(c);
            ++i;
            continue;
        }
        if (!vertical && code == kVerticalN) {
            code = kHorizontalN;
        }
        // Both fits shorten the text, so taking the fragment again ends.
        if (IsDigitCode(code)) {
            FitToDigitCode(c, code, fragments);
            continue;
        }
        if (code == kDots) {
            // Spreading fails when the text also starts with the dot it looks for, and the text is
            // then kept unchanged.
            if (SpreadOverDots(c, fragments)) {
                continue;
            }
            result.push_back(c);
            ++i;
            continue;
        }
        if (code >= kUp && code <= kHorizontalN) {
            TextList placed;
            start = PlaceControlFragment(c, code, previous, placed, scale);
            result.insert(result.end(), placed.begin(), placed.end());
        } else {
            result.push_back(c);
        }
        ++i;
    }
}
