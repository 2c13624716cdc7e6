#pragma once
// The class-wide list of one tool family's prototypes, in registration
// order. It owns nothing: the prototypes are created and destroyed by the
// tool registry while the core library loads and unloads. Constant
// initialisation (constexpr constructor) makes the list usable before any
// prototype of another source file is constructed.

#include <QtGlobal>

#include <vector>

template <class Tool>
class ToolPrototypeList {
public:
    constexpr ToolPrototypeList() = default;
    ToolPrototypeList(const ToolPrototypeList&) = delete;
    ToolPrototypeList& operator=(const ToolPrototypeList&) = delete;

    void AddTail(Tool* tool) { m_tools.push_back(tool); }
    // Forgets a prototype that is being destroyed.
    void Remove(const Tool* tool) { std::erase(m_tools, tool); }
    qsizetype GetCount() const { return static_cast<qsizetype>(m_tools.size()); }
    bool IsEmpty() const { return m_tools.empty(); }
    Tool* GetAt(qsizetype index) const { return m_tools.at(static_cast<size_t>(index)); }

    // The first prototype from the head whose type number equals the type.
    template <class Type>
    Tool* Find(Type type) const
    {
        for (Tool* tool : m_tools) {
            if (tool->ClassType() == type) {
                return tool;
            }
        }
        return nullptr;
    }

private:
    std::vector<Tool*> m_tools;
};
