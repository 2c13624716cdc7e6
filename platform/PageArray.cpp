/*
 * Maps one private block of memory and unmaps it at the end; a refused or zero-byte mapping leaves
 * null data, which Release and the destructor skip.
 */
#include "platform/PageArray.h"

#include <sys/mman.h>
#include <unistd.h>

PageReservation::PageReservation(std::size_t bytes)
{
    if (bytes == 0) {
        return;
    }
    // Reserved without swap behind it: only the pages touched count.
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (data != MAP_FAILED) {
        m_data = data;
        m_bytes = bytes;
    }
}

PageReservation::~PageReservation()
{
    if (m_data != nullptr) {
        munmap(m_data, m_bytes);
    }
}

void PageReservation::Release(std::size_t used)
{
    if (m_data == nullptr || used == 0) {
        return;
    }
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = (used < m_bytes ? used : m_bytes) + page - 1;
    // Rounded up to whole pages: with 4096-byte pages, 5000 used gives 9095 - 903 = 8192. Released
    // pages read as zero when touched again.
    madvise(m_data, bytes - bytes % page, MADV_DONTNEED);
}
