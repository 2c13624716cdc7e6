#pragma once
// The figure kinds an external part can copy, compare, move and rescale,
// looked up by a figure's exact run-time class. Each kind is a row of
// function pointers; the element classes of this library register theirs
// once when the library loads, so the external part itself names no
// element class. A figure of a class without a row is loaded and kept in a
// part's arrays, but cannot be copied into a part, never compares equal
// and is not moved.

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"

struct PartFigureKind {
    const CRuntimeClass* runtimeClass = nullptr;
    CFigureData* (*clone)(const CFigureData& figure) = nullptr;
    // Called only with two figures of this kind.
    BOOL (*equals)(const CFigureData& a, const CFigureData& b) = nullptr;
    void (*move)(CFigureData& figure, const CDSize& offset) = nullptr;
    // Texts only: the point a text is placed by. A part's rotate flag then
    // decides whether the text turns and scales or only follows this point.
    CDPoint (*textPoint)(const CFigureData& figure) = nullptr;
    // Kinds that carry texts: scales each text about its own text point.
    void (*scaleTexts)(CFigureData& figure, double ratio) = nullptr;
};

class PartFigureKinds {
public:
    // Adds or replaces the row of kind.runtimeClass.
    static void Register(const PartFigureKind& kind);
    // The row of the figure's own class (not of a base class); null for
    // none or a null figure.
    static const PartFigureKind* Find(const CFigureData* figure);

    // The row of a kind copied by its copy constructor, compared by its
    // typed Equals and moved by its operator+=.
    template <class T>
    static PartFigureKind Standard()
    {
        PartFigureKind kind;
        kind.runtimeClass = RuntimeClassOf<T>();
        kind.clone = [](const CFigureData& figure) -> CFigureData* { return new T(static_cast<const T&>(figure)); };
        kind.equals = [](const CFigureData& a, const CFigureData& b) -> BOOL {
            return static_cast<const T&>(a).Equals(static_cast<const T&>(b));
        };
        kind.move = [](CFigureData& figure, const CDSize& offset) { static_cast<T&>(figure) += offset; };
        return kind;
    }
};

// Registers a kind when constructed: one static object per element class.
struct PartFigureRegistration {
    explicit PartFigureRegistration(const PartFigureKind& kind) { PartFigureKinds::Register(kind); }
};
