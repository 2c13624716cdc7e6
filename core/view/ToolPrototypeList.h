#pragma once
// The class-wide list of one tool family's prototypes, in registration
// order. It owns nothing: the prototypes are created and destroyed by the
// tool registry while the core library loads and unloads. Constant
// initialisation (constexpr constructor) makes the list usable before any
// prototype of another source file is constructed, and the list has no
// destructor: the registry destroys the prototypes while the library
// unloads, and each one leaves its list then, whichever source file's
// objects the unloading reaches first. Its storage is made at the first
// prototype and kept until the process ends.

#include <QtGlobal>

#include <stdexcept>
#include <vector>

template <class Tool>
class ToolPrototypeList {
public:
    constexpr ToolPrototypeList() = default;
    ToolPrototypeList(const ToolPrototypeList&) = delete;
    ToolPrototypeList& operator=(const ToolPrototypeList&) = delete;

    void AddTail(Tool* tool)
    {
        if (m_tools == nullptr) {
            m_tools = new std::vector<Tool*>;
        }
        m_tools->push_back(tool);
    }
    // Forgets a prototype that is being destroyed.
    void Remove(const Tool* tool)
    {
        if (m_tools != nullptr) {
            std::erase(*m_tools, tool);
        }
    }
    qsizetype GetCount() const { return m_tools != nullptr ? static_cast<qsizetype>(m_tools->size()) : 0; }
    bool IsEmpty() const { return GetCount() == 0; }
    Tool* GetAt(qsizetype index) const
    {
        if (m_tools == nullptr) {
            throw std::out_of_range("ToolPrototypeList::GetAt");
        }
        return m_tools->at(static_cast<size_t>(index));
    }

    // The first prototype from the head whose type number equals the type.
    template <class Type>
    Tool* Find(Type type) const
    {
        if (m_tools == nullptr) {
            return nullptr;
        }
        for (Tool* tool : *m_tools) {
            if (tool->ClassType() == type) {
                return tool;
            }
        }
        return nullptr;
    }

private:
    std::vector<Tool*>* m_tools = nullptr;
};
