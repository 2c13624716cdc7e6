#pragma once
// Splits a JWW text at its control sequences into several texts, each with
// its own position and size, without the control characters:
//   "^" and a digit 1 to 9 as the last two characters: the text is narrowed
//     to free that many half characters (digit codes 1 to 9);
//   middle dots (U+30FB, U+FF65) at the end: the text is spread over the
//     room they take (code 10);
//   "^u", "^d", "^c", "^o", "^w", "^b", "^B": the one or two characters
//     after the letter become a raised, lowered, centred, overlaid,
//     combined or shifted text of their own (codes 11 to 17);
//   "^n": the characters after it stand upright in a vertical text (code
//     18) or after the text in any other (code 19).
// Sizes (height, width, spacing) are paper millimetres and positions
// drawing millimetres, so offsets along a text are multiplied by the
// layer group's scale S before they are added to a point.
//
// Characters are UTF-16 units; a text of characters outside the basic
// plane counts each as two, as the file stores them.

#include "figures/elements/CJChar.h"
#include "platform/CObject.h"

#include <QString>
#include <QStringList>

#include <vector>

class CMojiConvEx : public CObject {
public:
    using TextList = std::vector<CJChar>;

    // Empties the result and fills it with the texts the source becomes.
    // An empty result means the source is kept as it is.
    void ConvertSpecialText(double scale, const CJChar& source, TextList& result) const;

    // The position of the control sequence that decides the text and its
    // code (0 when none), or -1: a digit code or a letter code gives the
    // position of its "^", a dot code -1.
    static qsizetype FindControlCode(const QString& text, int& code);
    // Cuts the source into fragments, each ending with one letter control
    // sequence and its characters, the last one with what is left.
    static void SplitSpecialText(const CJChar& source, TextList& fragments);
    static void SplitCharacters(const QString& text, QStringList& characters);
    // The text without its letter control sequences, up to the first
    // sequence that is none.
    static void RemoveControlCodes(const QString& text, QString& result);
    // Replaces the list by the fragment narrowed for a digit code; an empty
    // list when no character remains.
    static void FitToDigitCode(const CJChar& fragment, int digit, TextList& fragments);
    // Replaces the list by the fragment spread over its trailing dots;
    // FALSE (list untouched) when no character stands before the dots.
    static BOOL SpreadOverDots(const CJChar& fragment, TextList& fragments);
    // Places the fragment of a letter code: its text before the sequence
    // and the special text after it. Returns where the next fragment starts.
    static CDPoint PlaceControlFragment(const CJChar& fragment, int code, const CJChar& previous, TextList& texts,
                                        double scale);
};
