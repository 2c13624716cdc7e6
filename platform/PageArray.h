#pragma once
// An array of trivially copyable values in memory of its own, reserved from
// the system at its largest and touched as it grows, so that it never moves:
// Release gives its pages back while keeping the reservation, and the array
// holds no memory until it grows again. For buffers that a paint fills on
// worker threads and keeps for the next paint: kept in the heap, they stayed
// in the memory of the process between paints (glibc keeps what a thread's
// heap has had), and made afresh they cost a page fault per page touched in
// the threads' heaps.

#include <cstddef>
#include <type_traits>

class PageReservation {
public:
    // Reserves `bytes` (none when the system refuses: every Grow fails).
    explicit PageReservation(std::size_t bytes);
    ~PageReservation();
    PageReservation(const PageReservation&) = delete;
    PageReservation& operator=(const PageReservation&) = delete;

    void* Data() const { return m_data; }
    std::size_t Bytes() const { return m_bytes; }
    // Gives back the pages of the first `used` bytes, keeping the reservation.
    void Release(std::size_t used);

private:
    void* m_data = nullptr;
    std::size_t m_bytes = 0;
};

template <class T>
class PageArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    explicit PageArray(std::size_t capacity) : m_pages(capacity * sizeof(T)) {}

    T* data() { return static_cast<T*>(m_pages.Data()); }
    const T* data() const { return static_cast<const T*>(m_pages.Data()); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_pages.Bytes() / sizeof(T); }
    T& back() { return data()[m_size - 1]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& operator[](std::size_t i) { return data()[i]; }
    // False, with nothing added, when the reservation is full.
    bool push_back(const T& value)
    {
        if (m_size == capacity()) {
            return false;
        }
        data()[m_size++] = value;
        m_high = m_size > m_high ? m_size : m_high;
        return true;
    }
    // Adds `count` values left to the caller to write, and returns the
    // first; null, with nothing added, when the reservation has no room.
    T* Grow(std::size_t count)
    {
        if (count > capacity() - m_size) {
            return nullptr;
        }
        T* first = data() + m_size;
        m_size += count;
        m_high = m_size > m_high ? m_size : m_high;
        return first;
    }
    // Forgets the values; their pages stay until Release.
    void clear() { m_size = 0; }
    void resize_down(std::size_t size) { m_size = size < m_size ? size : m_size; }
    // Forgets the values and gives back every page touched since the last
    // Release.
    void Release()
    {
        m_pages.Release(m_high * sizeof(T));
        m_size = 0;
        m_high = 0;
    }

private:
    PageReservation m_pages;
    std::size_t m_size = 0;
    std::size_t m_high = 0;        // most values held since the last Release
};
