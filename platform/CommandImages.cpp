/*
 * Keeps one shared table from command ID to a stack of painters and paints an image when it is
 * first asked for. Registration objects push their painters on construction and take them off on
 * destruction; Image uses the top of the stack, and Icon converts its result.
 */
#include "platform/CommandImages.h"

#include <QPainter>

#include <map>

namespace {

struct Registered {
    // Points into the m_entries of a Registration, which is never changed or copied, so the
    // address holds until the destructor removes it.
    const CommandImages::Painter* painter;
    QImage image;  // painted on first use
};

// Every registered painter by command, the latest registration last.
std::map<UINT, std::vector<Registered>>& Table()
{
    // Built on the first call, so a Registration at namespace scope can use it in whatever order
    // globals are set up.
    static std::map<UINT, std::vector<Registered>> table;
    return table;
}

}  // namespace

CommandImages::Registration::Registration(std::initializer_list<Entry> entries)
    : Registration(std::vector<Entry>(entries))
{
}

CommandImages::Registration::Registration(std::vector<Entry> entries) : m_entries(std::move(entries))
{
    for (const Entry& entry : m_entries) {
        Table()[entry.first].push_back(Registered{&entry.second, QImage()});
    }
}

CommandImages::Registration::~Registration()
{
    auto& table = Table();
    for (const Entry& entry : m_entries) {
        const auto found = table.find(entry.first);
        if (found == table.end()) {
            continue;
        }
        auto& painters = found->second;
        for (auto it = painters.begin(); it != painters.end(); ++it) {
            // Matched by address, so another registration's painter for the same command stays and
            // its image can show again.
            if (it->painter == &entry.second) {
                painters.erase(it);
                break;
            }
        }
        if (painters.empty()) {
            table.erase(found);
        }
    }
}

QImage CommandImages::Image(UINT commandId)
{
    auto& table = Table();
    const auto found = table.find(commandId);
    if (found == table.end() || found->second.empty()) {
        return QImage();
    }
    Registered& latest = found->second.back();
    if (latest.image.isNull() && *latest.painter) {
        QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        (*latest.painter)(painter);
        painter.end();
        latest.image = image;
    }
    return latest.image;
}

QIcon CommandImages::Icon(UINT commandId)
{
    const QImage image = Image(commandId);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

bool CommandImages::Contains(UINT commandId)
{
    const auto& table = Table();
    const auto found = table.find(commandId);
    return found != table.end() && !found->second.empty();
}
