#pragma once
// A list that owns its elements: copying the list copies every element
// through the element's copy constructor, and the list deletes its elements
// when it is emptied or destroyed. Null elements are never stored.

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

template <class T>
class OwnedList {
public:
    OwnedList() = default;
    OwnedList(const OwnedList& other) { CopyFrom(other); }
    OwnedList& operator=(const OwnedList& other)
    {
        if (this != &other) {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }
    OwnedList(OwnedList&&) noexcept = default;
    OwnedList& operator=(OwnedList&&) noexcept = default;

    // --- Changes ---
    void Add(std::unique_ptr<T> element)
    {
        if (element) {
            m_elements.push_back(std::move(element));
        }
    }
    void RemoveAll() { m_elements.clear(); }

    // --- Reading ---
    qsizetype GetSize() const { return static_cast<qsizetype>(m_elements.size()); }
    bool IsEmpty() const { return m_elements.empty(); }
    const T& operator[](qsizetype index) const { return *m_elements.at(static_cast<size_t>(index)); }

private:
    void CopyFrom(const OwnedList& other)
    {
        m_elements.reserve(other.m_elements.size());
        for (const auto& element : other.m_elements) {
            m_elements.push_back(std::make_unique<T>(*element));
        }
    }

    std::vector<std::unique_ptr<T>> m_elements;
};
