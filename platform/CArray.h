#pragma once
// Growable array with the semantics the drawing code relies on:
// - slots are made by default construction and filled by assignment (never
//   copy construction), because several element classes repair values in
//   their copy constructors but not in operator=;
// - an index outside the array raises CInvalidArgException;
// - Serialize writes a count and then each element through SerializeElements.

#include "platform/CArchive.h"
#include "platform/CException.h"

#include <algorithm>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    CArray(const CArray& other) { Copy(other); }
    CArray& operator=(const CArray& other)
    {
        if (this != &other) {
            Copy(other);
        }
        return *this;
    }
    CArray(CArray&& other) noexcept { Swap(other); }
    CArray& operator=(CArray&& other) noexcept
    {
        Swap(other);
        return *this;
    }

    // --- Size ---
    qsizetype GetSize() const { return m_size; }
    qsizetype GetCount() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    qsizetype GetUpperBound() const { return m_size - 1; }
    // Grows with default-constructed elements or drops the tail.
    void SetSize(qsizetype newSize, qsizetype growBy = -1)
    {
        (void)growBy;
        if (newSize < 0) {
            throw CInvalidArgException(QStringLiteral("negative array size"));
        }
        Reserve(newSize);
        for (qsizetype i = newSize; i < m_size; ++i) {
            m_slots[i] = TYPE();
        }
        m_size = newSize;
    }
    void RemoveAll() { SetSize(0); }

    // --- Access ---
    const TYPE& GetAt(qsizetype i) const { return m_slots[Checked(i)]; }
    TYPE& GetAt(qsizetype i) { return m_slots[Checked(i)]; }
    TYPE& ElementAt(qsizetype i) { return m_slots[Checked(i)]; }
    const TYPE& ElementAt(qsizetype i) const { return m_slots[Checked(i)]; }
    const TYPE& operator[](qsizetype i) const { return GetAt(i); }
    TYPE& operator[](qsizetype i) { return ElementAt(i); }
    void SetAt(qsizetype i, ARG_TYPE value) { m_slots[Checked(i)] = value; }
    const TYPE* GetData() const { return m_size ? m_slots.data() : nullptr; }
    TYPE* GetData() { return m_size ? m_slots.data() : nullptr; }

    // --- Changes ---
    void SetAtGrow(qsizetype i, ARG_TYPE value)
    {
        if (i < 0) {
            throw CInvalidArgException(QStringLiteral("negative array index"));
        }
        if (i >= m_size) {
            TYPE copy = value;   // value may refer into this array, which growing moves
            SetSize(i + 1);
            m_slots[i] = std::move(copy);
            return;
        }
        m_slots[i] = value;
    }
    qsizetype Add(ARG_TYPE value)
    {
        const qsizetype index = m_size;
        SetAtGrow(index, value);
        return index;
    }
    qsizetype Append(const CArray& src)
    {
        const qsizetype old = m_size;
        if (&src == this) {
            CArray copy(src);
            return Append(copy);
        }
        SetSize(m_size + src.m_size);
        for (qsizetype i = 0; i < src.m_size; ++i) {
            m_slots[old + i] = src.m_slots[i];
        }
        return old;
    }
    void Copy(const CArray& src)
    {
        if (&src == this) {
            return;
        }
        SetSize(src.m_size);
        for (qsizetype i = 0; i < src.m_size; ++i) {
            m_slots[i] = src.m_slots[i];
        }
    }
    // Inserts `count` copies of value before index (index may equal the size).
    void InsertAt(qsizetype index, ARG_TYPE value, qsizetype count = 1)
    {
        if (index < 0 || count < 0) {
            throw CInvalidArgException(QStringLiteral("array insert out of range"));
        }
        TYPE copy = value;   // value may refer into this array
        const qsizetype old = m_size;
        if (index >= old) {
            SetSize(index + count);
        } else {
            SetSize(old + count);
            for (qsizetype i = old - 1; i >= index; --i) {
                m_slots[i + count] = std::move(m_slots[i]);
            }
        }
        for (qsizetype i = 0; i < count; ++i) {
            m_slots[index + i] = copy;
        }
    }
    void RemoveAt(qsizetype index, qsizetype count = 1)
    {
        if (index < 0 || count < 0 || index + count > m_size) {
            throw CInvalidArgException(QStringLiteral("array remove out of range"));
        }
        for (qsizetype i = index; i + count < m_size; ++i) {
            m_slots[i] = std::move(m_slots[i + count]);
        }
        SetSize(m_size - count);
    }

    // --- Iteration for our own code ---
    TYPE* begin() { return m_slots.data(); }
    TYPE* end() { return m_slots.data() + m_size; }
    const TYPE* begin() const { return m_slots.data(); }
    const TYPE* end() const { return m_slots.data() + m_size; }

    // --- Archive: count, then each element's record ---
    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<quint64>(m_size));
            SerializeElements<TYPE>(ar, GetData(), m_size);
        } else {
            const quint64 count = ar.ReadCountChecked(MinArchivedSize<TYPE>());
            // The count is only known to fit the bytes left, and an element
            // in memory can be far larger than its smallest record. Elements
            // are made before their records up to kUpfrontLoadBytes (so that
            // usual arrays load in place, never moved after loading); past
            // that, in steps no larger than what has been loaded, so memory
            // follows the records that really exist.
            const quint64 upfront = std::max<quint64>(1, kUpfrontLoadBytes / sizeof(TYPE));
            SetSize(0);
            qsizetype loaded = 0;
            while (static_cast<quint64>(loaded) < count) {
                const quint64 step =
                    std::min(count - static_cast<quint64>(loaded), std::max(static_cast<quint64>(loaded), upfront));
                SetSize(loaded + static_cast<qsizetype>(step));
                SerializeElements<TYPE>(ar, m_slots.data() + loaded, static_cast<qsizetype>(step));
                loaded += static_cast<qsizetype>(step);
            }
        }
    }

    void Swap(CArray& other) noexcept
    {
        m_slots.swap(other.m_slots);
        std::swap(m_size, other.m_size);
    }

private:
    // Memory that loading may give to elements before their records arrive.
    static constexpr quint64 kUpfrontLoadBytes = 4u << 20;

    qsizetype Checked(qsizetype i) const
    {
        if (i < 0 || i >= m_size) {
            throw CInvalidArgException(QStringLiteral("array index %1 outside 0..%2").arg(i).arg(m_size - 1));
        }
        return i;
    }
    // Makes room for `count` slots. Existing elements are moved into a new
    // block of default-constructed slots by assignment.
    void Reserve(qsizetype count)
    {
        if (count <= static_cast<qsizetype>(m_slots.size())) {
            return;
        }
        // A first allocation takes exactly what is asked: most element arrays
        // are set once to their final size (a line's two points) and a
        // spare-slot minimum would cost every element of a drawing. Later
        // growth is geometric, so Add stays amortised constant.
        qsizetype capacity = static_cast<qsizetype>(m_slots.size());
        if (capacity == 0) {
            capacity = count;
        }
        while (capacity < count) {
            capacity = capacity + capacity / 2 + 1;
        }
        std::vector<TYPE> grown(static_cast<size_t>(capacity));
        for (qsizetype i = 0; i < m_size; ++i) {
            grown[i] = std::move(m_slots[i]);
        }
        m_slots.swap(grown);
    }

    // Slots beyond m_size are default-constructed spares.
    std::vector<TYPE> m_slots;
    qsizetype m_size = 0;
};

using CUIntArray = CArray<UINT, UINT>;
using CDWordArray = CArray<DWORD, DWORD>;
using CStringArray = CArray<QString, const QString&>;
