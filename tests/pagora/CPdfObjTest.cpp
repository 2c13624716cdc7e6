/*
 * Parses PDF values from text into the CPdfObj classes and checks what the objects then report.
 * The Parse helper hands the text to SetValue with its final NUL counted in, because a word such
 * as true needs a byte after it. Arrays and dictionaries fill themselves with child objects that
 * they own, which the tests reach through GetElement and a dynamic_cast. A child pointer is
 * therefore good only until its container is destroyed or parsed again, or its slot is replaced.
 */
#include "pdf/reader/CPdfArray.h"
#include "pdf/reader/CPdfBoolean.h"
#include "pdf/reader/CPdfDictionary.h"
#include "pdf/reader/CPdfIndirRef.h"
#include "pdf/reader/CPdfInteger.h"
#include "pdf/reader/CPdfName.h"
#include "pdf/reader/CPdfNull.h"
#include "pdf/reader/CPdfReal.h"
#include "pdf/reader/CPdfString.h"
#include "pdf/reader/PdfContentParser.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Parses the text with its terminating NUL as the ending position.
template <class T>
BOOL Parse(T& object, const QByteArray& text)
{
    return object.SetValue(text.constData(), static_cast<UINT>(text.size() + 1));
}

LONG IntegerAt(const CPdfArray& array, qsizetype index)
{
    const auto* integer = dynamic_cast<const CPdfInteger*>(array.GetElement(index));
    // An empty slot and an element of another type both give -999, a value the tests do not store,
    // so a mismatch fails the comparison instead of crashing.
    return integer != nullptr ? integer->GetElement() : -999;
}

QString NameOf(const CPdfObj* object)
{
    const auto* name = dynamic_cast<const CPdfName*>(object);
    return name != nullptr ? name->GetElement() : QStringLiteral("<not a name>");
}

// Counts levels by following element 0 alone, so it suits arrays nested in their first place. An
// empty array counts as 1 and [[]] as 2; a first element that is no array ends the count.
int Depth(const CPdfArray& array)
{
    int depth = 1;
    const CPdfArray* level = &array;
    while (level->GetSize() > 0) {
        level = dynamic_cast<const CPdfArray*>(level->GetElement(0));
        if (level == nullptr) {
            break;
        }
        ++depth;
    }
    return depth;
}

}  // namespace

TEST(CPdfObj, ScalarsParseFromTheirBytes)
{
    CPdfBoolean boolean;
    // The length of 5 takes in the byte after the word; with 4 the same text is refused.
    EXPECT_TRUE(boolean.SetValue("true", 5));
    EXPECT_EQ(boolean.GetElement(), 1);
    EXPECT_FALSE(boolean.SetValue("true", 4));   // the word must lie within the value bytes
    EXPECT_TRUE(Parse(boolean, " false"));
    EXPECT_EQ(boolean.GetElement(), 0);
    EXPECT_FALSE(Parse(boolean, "maybe"));
    // A failed parse sets a boolean to -1, while a reference keeps its old numbers, so callers
    // have to look at the result and not at the value.
    EXPECT_EQ(boolean.GetElement(), -1);

    CPdfNull null;
    EXPECT_TRUE(Parse(null, "null"));
    EXPECT_EQ(null.GetElement(), 0);
    EXPECT_FALSE(null.IsEmpty());

    CPdfInteger integer;
    EXPECT_TRUE(Parse(integer, "-42"));
    EXPECT_EQ(integer.GetElement(), -42);
    EXPECT_FALSE(Parse(integer, "2147483648"));

    CPdfReal real;
    EXPECT_TRUE(Parse(real, "-.5"));
    EXPECT_DOUBLE_EQ(real.GetElement(), -0.5);

    CPdfIndirRef reference;
    EXPECT_TRUE(Parse(reference, "12 0 R"));
    EXPECT_EQ(reference.GetObjectNumber(), 12u);
    EXPECT_EQ(reference.GetGenerationNumber(), 0u);
    EXPECT_FALSE(Parse(reference, "13 0 X"));
    EXPECT_EQ(reference.GetObjectNumber(), 12u);   // no "R": unchanged
}

TEST(CPdfObj, NamesKeepTheirSlashAndDecodeNumberSigns)
{
    struct Case {
        QByteArray text;
        QString name;
    };
    // Each number sign with two digits becomes one character: #20 is a space, and #E3#81#82 gives
    // three characters, not one decoded from UTF-8. A sign with fewer than two bytes after it
    // stays as written, while the two non-digits GG turn into a NUL character.
    const Case cases[] = {
        {"/Type", QStringLiteral("/Type")},
        {"/A#20B", QStringLiteral("/A B")},
        {"/#E3#81#82", QStringLiteral("/") + QChar(0xE3) + QChar(0x81) + QChar(0x82)},
        {"/A#", QStringLiteral("/A#")},          // never reads the terminating position
        {"/A#4", QStringLiteral("/A#4")},
        {"/A#GG", QStringLiteral("/A") + QChar(0)},
        {"/\xe9", QStringLiteral("/") + QChar(0xE9)},
    };
    for (const Case& c : cases) {
        CPdfName name;
        EXPECT_TRUE(Parse(name, c.text)) << c.text.constData();
        EXPECT_EQ(name.GetElement(), c.name) << c.text.constData();
    }
    EXPECT_EQ(CPdfName().GetElement().size(), 0);
    CPdfName name;
    EXPECT_FALSE(Parse(name, "Type"));
}

TEST(CPdfObj, StringsDecodeLiteralAndHexadecimalForms)
{
    struct Case {
        QByteArray text;
        BOOL ok;
        QString value;
        QByteArray bytes;
    };
    // GetBytes gives the decoded bytes of a literal string but the undecoded digits of a
    // hexadecimal one. The octal escapes 202 and 240 are the bytes 82 A0, which is あ in code page
    // 932. A lone digit 7 is taken as 70, the letter p. The refused digits with a blank are still
    // kept as bytes, whereas an unclosed literal leaves none.
    const Case cases[] = {
        {"(a(b)c)", TRUE, QStringLiteral("a(b)c"), "a(b)c"},
        {"(x\\)y)", TRUE, QStringLiteral("x)y"), "x)y"},
        {"(\\202\\240)", TRUE, QStringLiteral("あ"), "\x82\xa0"},
        {"<48656C6C6F>", TRUE, QStringLiteral("Hello"), "48656C6C6F"},
        {"<7>", TRUE, QStringLiteral("p"), "7"},
        {"<901FA>", TRUE, QString(), "901FA"},   // 0x90 0x1F 0xA0: an incomplete lead byte decodes to nothing readable
        {"<48 65>", FALSE, QString(), "48 65"},
        {"(unclosed", FALSE, QString(), {}},
    };
    for (const Case& c : cases) {
        CPdfString string;
        EXPECT_EQ(Parse(string, c.text), c.ok) << c.text.constData();
        // Rows with an empty value leave the decoded text unchecked and compare the result and the
        // bytes only.
        if (!c.value.isEmpty()) {
            EXPECT_EQ(string.GetElement(), c.value) << c.text.constData();
        }
        EXPECT_EQ(string.GetBytes(), c.bytes) << c.text.constData();
    }
}

TEST(CPdfObj, DictionaryWithNameAndArrayOfReferences)
{
    CPdfDictionary dictionary;
    // No blanks separate the tokens here, and the six tokens between the brackets become two
    // references.
    ASSERT_TRUE(Parse(dictionary, "<</Type/Page/Kids[1 0 R 2 0 R]>>"));
    EXPECT_EQ(dictionary.GetCount(), 2);
    EXPECT_EQ(NameOf(dictionary.GetElement(QStringLiteral("/Type"))), QStringLiteral("/Page"));
    const auto* kids = dynamic_cast<const CPdfArray*>(dictionary.GetElement(QStringLiteral("/Kids")));
    ASSERT_NE(kids, nullptr);
    ASSERT_EQ(kids->GetSize(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        const auto* reference = dynamic_cast<const CPdfIndirRef*>(kids->GetElement(i));
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->GetObjectNumber(), static_cast<UINT>(i + 1));
        EXPECT_EQ(reference->GetGenerationNumber(), 0u);
    }
    EXPECT_EQ(dictionary.GetElement(QStringLiteral("/type")), nullptr);   // keys are exact
    EXPECT_EQ(dictionary.GetElement(QString()), nullptr);
}

TEST(CPdfObj, IntegersBeyondThirtyTwoBitsAreNoIntegers)
{
    CPdfArray array;
    ASSERT_TRUE(Parse(array, "[4294967295 2 -2147483649 2147483647]"));
    ASSERT_EQ(array.GetSize(), 4);
    // Numbers just outside the range of a 32-bit integer are kept as reals and not dropped, so the
    // array still has four elements and their positions do not shift.
    const int expected[] = {CPdfParse::kReal, CPdfParse::kInteger, CPdfParse::kReal, CPdfParse::kInteger};
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(array.GetElement(i)->GetType(), expected[i]) << i;
    }
    EXPECT_EQ(dynamic_cast<const CPdfInteger*>(array.GetElement(3))->GetElement(), 2147483647);
}

TEST(CPdfObj, NestedArraysAreFilledBreadthFirst)
{
    CPdfArray array;
    ASSERT_TRUE(Parse(array, "[1 [2 [3]] 4]"));
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(IntegerAt(array, 0), 1);
    EXPECT_EQ(IntegerAt(array, 2), 4);
    const auto* inner = dynamic_cast<const CPdfArray*>(array.GetElement(1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(IntegerAt(*inner, 0), 2);
    const auto* innermost = dynamic_cast<const CPdfArray*>(inner->GetElement(1));
    ASSERT_NE(innermost, nullptr);
    EXPECT_EQ(IntegerAt(*innermost, 0), 3);

    // A second parse replaces the elements, so the pointers taken above are not to be used from
    // here on.
    ASSERT_TRUE(Parse(array, "[0 0 612 792]"));
    EXPECT_EQ(array.GetSize(), 4);
    EXPECT_EQ(IntegerAt(array, 3), 792);
    EXPECT_FALSE(Parse(array, "[1 2"));
    EXPECT_EQ(array.GetSize(), 4);   // no closing bracket: the old elements stay
}

TEST(CPdfObj, ContainerEdgeCases)
{
    // A string inside an array ends at its first ")": the element stays an
    // empty string and "c)" stops the parse.
    CPdfArray strings;
    ASSERT_TRUE(Parse(strings, "[(a(b)c)]"));
    ASSERT_EQ(strings.GetSize(), 1);
    const auto* string = dynamic_cast<const CPdfString*>(strings.GetElement(0));
    ASSERT_NE(string, nullptr);
    EXPECT_TRUE(string->GetElement().isEmpty());

    // A later value under the same key replaces the earlier one.
    CPdfDictionary twice;
    ASSERT_TRUE(Parse(twice, "<</A 1 /A 2>>"));
    ASSERT_EQ(twice.GetCount(), 1);
    EXPECT_EQ(dynamic_cast<const CPdfInteger*>(twice.GetElement(QStringLiteral("/A")))->GetElement(), 2);

    // A replaced container is dropped before its own text is parsed.
    CPdfDictionary replacedContainer;
    ASSERT_TRUE(Parse(replacedContainer, "<</A [1 [2]] /A <</B 3>> /A 4>>"));
    EXPECT_EQ(dynamic_cast<const CPdfInteger*>(replacedContainer.GetElement(QStringLiteral("/A")))->GetElement(), 4);

    // A comment stops the parse: /A stays, /B is missing.
    CPdfDictionary comment;
    ASSERT_TRUE(Parse(comment, "<</A (x) % note\n/B 1>>"));
    EXPECT_NE(comment.GetElement(QStringLiteral("/A")), nullptr);
    EXPECT_EQ(comment.GetElement(QStringLiteral("/B")), nullptr);

    // The closing bracket is searched over the whole text.
    CPdfArray one;
    ASSERT_TRUE(Parse(one, "[5]"));
    ASSERT_EQ(one.GetSize(), 1);
    EXPECT_EQ(IntegerAt(one, 0), 5);
    CPdfDictionary empty;
    ASSERT_TRUE(Parse(empty, "<<>>"));
    EXPECT_EQ(empty.GetCount(), 0);

    // A stream dictionary followed by its keyword keeps both entries.
    CPdfDictionary stream;
    ASSERT_TRUE(Parse(stream, "<</Filter/FlateDecode /Length 42>>stream"));
    EXPECT_EQ(NameOf(stream.GetElement(QStringLiteral("/Filter"))), QStringLiteral("/FlateDecode"));
    EXPECT_NE(stream.GetElement(QStringLiteral("/Length")), nullptr);

    // Objects in key position that are no names are skipped; the rest is read.
    CPdfDictionary keys;
    // The walk skips 1, 2 and the array, pairs /A with 3, skips the inner dictionary and pairs /B
    // with 4. Names inside the skipped containers do not become keys, hence the count of 2.
    ASSERT_TRUE(Parse(keys, "<<1 2 [/X] /A 3 <</Y 1>> /B 4>>"));
    EXPECT_EQ(keys.GetCount(), 2);
    EXPECT_NE(keys.GetElement(QStringLiteral("/A")), nullptr);
    EXPECT_NE(keys.GetElement(QStringLiteral("/B")), nullptr);

    CPdfArray references;
    ASSERT_TRUE(Parse(references, "[12 0 R 13 0 R]"));
    EXPECT_EQ(references.GetSize(), 2);
}

TEST(CPdfObj, NestingDeeperThanTheLimitStopsTheParse)
{
    const int levels = 100000;
    const QByteArray text = QByteArray(levels, '[') + QByteArray(levels, ']');
    // Held by pointer so that the test can destroy the deep array at a chosen point, after the
    // clone has been measured.
    auto array = std::make_unique<CPdfArray>();
    // The parse still succeeds when it reaches the limit: the levels above it are kept and the
    // deeper ones are left out.
    ASSERT_TRUE(Parse(*array, text));
    EXPECT_EQ(Depth(*array), PdfContentParser::kMaxNesting);
    std::unique_ptr<CPdfObj> clone(array->CreateClone());
    EXPECT_EQ(Depth(dynamic_cast<const CPdfArray&>(*clone)), PdfContentParser::kMaxNesting);
    array.reset();   // deleting recurses once per level, within the limit

    // Mixed dictionaries and arrays count alike; values before the deep one stay.
    QByteArray mixed = "<</First 1 /Deep ";
    for (int i = 0; i < 2000; ++i) {
        // Alternates an opened dictionary and an opened array 2000 times and closes none of them,
        // so the parse also has to cope with absent brackets.
        mixed += i % 2 ? "[" : "<</K ";
    }
    CPdfDictionary dictionary;
    ASSERT_TRUE(Parse(dictionary, mixed + ">>"));
    EXPECT_NE(dictionary.GetElement(QStringLiteral("/First")), nullptr);
    EXPECT_NE(dictionary.GetElement(QStringLiteral("/Deep")), nullptr);
}

TEST(CPdfObj, CopyCloneAndCompare)
{
    CPdfArray array;
    ASSERT_TRUE(Parse(array, "[1 /N (s) [2]]"));
    std::unique_ptr<CPdfObj> clone(array.CreateClone());
    const auto& copy = dynamic_cast<const CPdfArray&>(*clone);
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(IntegerAt(copy, 0), 1);
    EXPECT_TRUE(array == array);
    // The clone holds new element objects, so it differs from its source although the contents
    // match.
    EXPECT_FALSE(array == copy);   // arrays compare their element objects by identity

    CPdfDictionary dictionary;
    ASSERT_TRUE(Parse(dictionary, "<</A 1 /B (x)>>"));
    CPdfDictionary other;
    ASSERT_TRUE(Parse(other, "<</A 2 /B (y)>>"));
    EXPECT_TRUE(dictionary == other);   // values compare by type code only
    // 2.0 is parsed as a real, so /A now differs in type from the integer 1; the 2 before it did
    // not.
    ASSERT_TRUE(Parse(other, "<</A 2.0 /B (y)>>"));
    EXPECT_FALSE(dictionary == other);
    other = dictionary;
    EXPECT_EQ(dynamic_cast<const CPdfInteger*>(other.GetElement(QStringLiteral("/A")))->GetElement(), 1);

    CPdfInteger one;
    one.SetElement(1);
    CPdfInteger two;
    two.SetElement(2);
    EXPECT_TRUE(one != two);
    // Compared through the base class, two integers are equal because their types match; the
    // operator of CPdfInteger above compares the numbers.
    EXPECT_TRUE(static_cast<const CPdfObj&>(one) == static_cast<const CPdfObj&>(two));

    CPdfString string;
    ASSERT_TRUE(Parse(string, "(abc)"));
    CPdfString copied;
    copied = string;
    EXPECT_EQ(copied.GetBytes(), QByteArray("abc"));
    EXPECT_TRUE(copied == string);
}

TEST(CPdfObj, ArrayAndDictionarySettersTakeOwnership)
{
    CPdfArray array;
    EXPECT_EQ(array.AddElement(nullptr), -1);
    auto* first = new CPdfInteger;
    EXPECT_EQ(array.AddElement(first), 0);
    // Setting index 3 in an array of one element grows it to four and leaves slots 1 and 2 null,
    // so code that walks an array must expect null elements.
    array.SetElement(3, new CPdfInteger);
    EXPECT_EQ(array.GetSize(), 4);
    EXPECT_EQ(array.GetElement(1), nullptr);
    EXPECT_EQ(array.GetElement(4), nullptr);
    EXPECT_EQ(array.GetElement(-1), nullptr);
    array.SetElement(0, new CPdfReal);   // the integer it replaces is deleted at once
    EXPECT_NE(dynamic_cast<CPdfReal*>(array.GetElement(0)), nullptr);
    array.SetElement(-1, new CPdfReal);  // refused and deleted
    std::unique_ptr<CPdfObj> clone(array.CreateClone());
    // Slots 0 and 3 are the filled ones, so the clone has two elements and its indexes no longer
    // match those of the source.
    EXPECT_EQ(dynamic_cast<const CPdfArray&>(*clone).GetSize(), 2);   // empty slots are skipped

    CPdfDictionary dictionary;
    // An empty key stores nothing, and the repeated /A replaces its value, which leaves one entry.
    dictionary.SetElement(QString(), new CPdfNull);
    dictionary.SetElement(QStringLiteral("/A"), new CPdfNull);
    dictionary.SetElement(QStringLiteral("/A"), new CPdfBoolean);
    EXPECT_EQ(dictionary.GetCount(), 1);
    POSITION pos = dictionary.GetStartPosition();
    QString key;
    CPdfObj* value = nullptr;
    dictionary.GetNextAssoc(pos, key, value);
    EXPECT_EQ(key, QStringLiteral("/A"));
    EXPECT_NE(dynamic_cast<CPdfBoolean*>(value), nullptr);
    // After the last entry the position is null, and a further call clears the key and the value
    // instead of leaving the old ones.
    dictionary.GetNextAssoc(pos, key, value);
    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(value, nullptr);
}
