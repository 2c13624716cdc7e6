/*
 * Builds the map from PostScript name to family name by walking the font folders and reading the
 * files found there. InstalledFontNames runs the chain once: ListFontFiles gathers paths, then
 * ReadFontNames passes them one by one through a single CQztFontInfo and lets CollectFontNames
 * copy the names out. The reader is reset after each file, so names must be collected before the
 * next one is read.
 */
#include "pdf/fonts/InstalledFonts.h"

#include "pdf/fonts/CQztFontInfo.h"
#include "platform/CException.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace {

constexpr WORD kPlatformWindows = 3;
constexpr WORD kNameFamily = 1;
constexpr WORD kNamePostScript = 6;
constexpr WORD kLanguageEnglishUs = 1033;
constexpr WORD kLanguageJapanese = 1041;

bool IsFontFileName(const QString& name)
{
    // Only the part after the last dot counts, so "a.b.TTC" passes. A name without a dot is
    // compared whole, so a file called just "ttf" passes too.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = (dot < 0 ? name : name.mid(dot + 1)).toLower();
    return extension == QLatin1String("ttf") || extension == QLatin1String("ttc") ||
           extension == QLatin1String("otf");
}

}  // namespace

QStringList SystemFontFolders()
{
    QStringList folders;
    for (const QString& location : QStandardPaths::standardLocations(QStandardPaths::FontsLocation)) {
        if (QFileInfo(location).isDir()) {
            folders.append(QDir::cleanPath(location));
        }
    }
    return folders;
}

void ListFontFiles(QStringList& files, const QStringList& folders)
{
    QSet<QString> visitedFolders;
    QSet<QString> listedFiles;
    QStringList pending = folders;
    while (!pending.isEmpty()) {
        const QString folder = pending.takeFirst();
        // The canonical path resolves links and is empty for a folder that does not exist, so one
        // test drops both missing folders and those reached before by another way.
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (real.isEmpty() || visitedFolders.contains(real)) {
            continue;
        }
        visitedFolders.insert(real);
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        QStringList subfolders;
        for (const QFileInfo& entry : entries) {
            if (entry.isDir()) {
                subfolders.append(entry.filePath());
                continue;
            }
            if (!IsFontFileName(entry.fileName())) {
                continue;
            }
            const QString realFile = entry.canonicalFilePath();
            if (realFile.isEmpty() || listedFiles.contains(realFile)) {
                continue;
            }
            listedFiles.insert(realFile);
            // The path is added as it was found; the canonical one serves only to spot duplicates
            // within this call.
            files.append(entry.filePath());
        }
        // Depth first, in name order: a folder's subfolders come before the
        // folders listed after it.
        pending = subfolders + pending;
    }
}

void CollectFontNames(const CQztFontInfo& info, FontNameMap& map)
{
    // A count of -1 keeps the loop from running at all.
    const int count = info.GetFontCount();
    for (int index = 0; index < count; ++index) {
        const CFontNameTable* table = info.GetNameTable(index);
        if (table == nullptr) {
            continue;
        }
        QString family;
        QString postScript;
        for (qsizetype i = 0; i < table->GetCount(); ++i) {
            const CFontNameRecord& record = table->m_records[static_cast<size_t>(i)];
            if (record.m_platformID != kPlatformWindows) {
                continue;
            }
            const QString& text = table->m_strings[i];
            if (record.m_nameID == kNameFamily && record.m_languageID == kLanguageEnglishUs) {
                family = text;
            } else if (record.m_nameID == kNameFamily && record.m_languageID == kLanguageJapanese) {
                // The last matching record wins, so a Japanese family replaces an English one read
                // before it. The search stops here once the PostScript name is known too, which
                // keeps later records from replacing the pair.
                family = text;
                if (!family.isEmpty() && !postScript.isEmpty()) {
                    break;
                }
            } else if (record.m_nameID == kNamePostScript &&
                       (record.m_languageID == kLanguageEnglishUs || record.m_languageID == kLanguageJapanese)) {
                postScript = text;
            }
        }
        if (!family.isEmpty() && !postScript.isEmpty()) {
            map.SetAt(postScript, family);
        }
    }
}

int ReadFontNames(const QStringList& files, FontNameMap& map)
{
    CQztFontInfo info;
    int fonts = 0;
    for (const QString& path : files) {
        // The try block sits inside the loop so that an exception costs one file and not the rest
        // of the list.
        try {
            if (info.ReadFontFile(path) && info.GetFontCount() > 0) {
                fonts += info.GetFontCount();
                CollectFontNames(info, map);
            }
        } catch (const CException&) {
            // An empty path in the list: nothing to read.
        }
        // Runs after success, failure and exception alike. Without it the next count would include
        // this file's fonts, and the name budgets would run down over the whole list.
        info.ResetFontData();
    }
    return fonts;
}

const FontNameMap& InstalledFontNames()
{
    // A function-local static is initialised once even when several threads make the first call
    // together; the others wait for the scan.
    static const FontNameMap names = [] {
        QStringList files;
        ListFontFiles(files);
        FontNameMap map;
        ReadFontNames(files, map);
        return map;
    }();
    return names;
}
