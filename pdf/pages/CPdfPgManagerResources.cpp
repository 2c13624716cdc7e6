// Page and form resources of the page manager: fonts with their font codes
// and CMaps, image and form XObjects.

#include "figures/codes/CDrawCode.h"
#include "figures/codes/InstalledFaces.h"
#include "figures/elements/CVrdPicture.h"
#include "pdf/fonts/CPdfCMap.h"
#include "pdf/pages/CPdfPgManager.h"
#include "pdf/pages/PdfObjectText.h"
#include "pdf/reader/CPagoraert.h"
#include "pdf/reader/PdfLimits.h"
#include "platform/Messages.h"

#include <QIODevice>

#include <mutex>

using namespace PdfObjectText;

namespace {

// Suffixes of the predefined CMaps cut from font names, searched in this order.
const char* const kCMapSuffixes[] = {
    "83pv-RKSJ-H",  "90ms-RKSJ-H",  "90ms-RKSJ-V",  "90msp-RKSJ-H",     "90msp-RKSJ-V",
    "90pv-RKSJ-H",  "Add-RKSJ-H",   "Add-RKSJ-V",   "EUC-H",            "EUC-V",
    "Ext-RKSJ-H",   "Ext-RKSJ-V",   "H",            "V",                "UniJIS-UCS2-H",
    "UniJIS-UCS2-V", "UniJIS-UCS2-HW-H", "UniJIS-UCS2-HW-V", "UniJIS-UTF16-H", "UniJIS-UTF16-V",
};

constexpr UINT kCodeTypeUnicode = 0;
constexpr UINT kCodeType90ms = 1;
constexpr UINT kCodeTypeAdobe = 2;

// The predefined CMaps, each parsed once per process from the program's
// CMap folder; fonts get copies.
const CPdfCMap& SharedCMap(const QString& file, UINT codeType)
{
    static std::mutex lock;
    static std::map<QString, std::unique_ptr<CPdfCMap>> loaded;
    const std::lock_guard<std::mutex> guard(lock);
    auto& slot = loaded[file];
    if (slot == nullptr) {
        slot = std::make_unique<CPdfCMap>();
        slot->ReadToUnicodeCMap(file);
        slot->SetCodeType(codeType);
    }
    return *slot;
}

bool ParseInto(CPdfObj& object, const QByteArray& text)
{
    return object.SetValue(text.constData(), static_cast<UINT>(text.size() + 1)) != FALSE;
}

}  // namespace

int CPdfPgManager::ReadResources(QIODevice* file, const CPdfDictionary& owner)
{
    CPdfDictionary resources;
    if (!GetDictionaryValue(file, owner, QStringLiteral("/Resources"), resources)) {
        return 0;
    }
    std::map<QString, UINT> fonts;
    if (GetReferenceMap(file, resources, QStringLiteral("/Font"), fonts)) {
        for (const auto& [name, number] : fonts) {
            ReadFont(file, name, number);
        }
    }
    std::map<QString, UINT> objects;
    if (GetReferenceMap(file, resources, QStringLiteral("/XObject"), objects)) {
        for (const auto& [name, number] : objects) {
            ReadXObject(file, name, number);
        }
    }
    return 1;
}

int CPdfPgManager::GetReferenceMap(QIODevice* file, const CPdfDictionary& resources, const QString& key,
                                   std::map<QString, UINT>& references)
{
    references.clear();
    CPdfDictionary entries;
    if (!GetDictionaryValue(file, resources, key, entries)) {
        return 0;
    }
    for (POSITION pos = entries.GetStartPosition(); pos != nullptr;) {
        QString name;
        CPdfObj* value = nullptr;
        entries.GetNextAssoc(pos, name, value);
        if (const UINT number = ReferenceNumber(value)) {
            references[name] = number;
        }
    }
    return references.empty() ? 0 : 1;
}

int CPdfPgManager::ReadFont(QIODevice* file, const QString& name, UINT objectNumber)
{
    QByteArray text;
    if (!FetchObject(file, objectNumber, text)) {
        return 0;
    }
    CPdfDictionary font;
    if (!ParseInto(font, text)) {
        Messages::ShowMessage(QStringLiteral("フォント辞書を読取れなかったため、処理を中止します。"));
        return 0;
    }
    const QString subtype = NameOf(Element(font, "/Subtype"));
    if (subtype == QLatin1String("/Type0")) {
        return ReadType0Font(file, name, font);
    }
    if (subtype == QLatin1String("/Type1") || subtype == QLatin1String("/MMType1")) {
        return ReadType1Font(file, name, font);
    }
    return 0;
}

void CPdfPgManager::SetCMap(const QString& name, CPdfCMap* cmap)
{
    CPdfCMap* old = nullptr;
    if (m_cmaps.Lookup(name, old) && old != cmap) {
        delete old;
    }
    m_cmaps.SetAt(name, cmap);
}

CPdfCMap* CPdfPgManager::PredefinedCMap(const QString& encoding) const
{
    static const QStringList k90ms = {QStringLiteral("/90ms-RKSJ-H"), QStringLiteral("/90ms-RKSJ-V"),
                                      QStringLiteral("/90msp-RKSJ-H"), QStringLiteral("/90msp-RKSJ-V")};
    static const QStringList kIdentity = {QStringLiteral("/Identity-H"), QStringLiteral("/Identity-V")};
    if (k90ms.contains(encoding)) {
        if (const CPdfCMap* given = m_converter->GetCMap90ms()) {
            return new CPdfCMap(*given);
        }
        return new CPdfCMap(SharedCMap(QStringLiteral("90ms-RKSJ-UCS2"), kCodeType90ms));
    }
    if (kIdentity.contains(encoding)) {
        if (const CPdfCMap* given = m_converter->GetCMapAdobe()) {
            return new CPdfCMap(*given);
        }
        return new CPdfCMap(SharedCMap(QStringLiteral("Adobe-Japan1-UCS2"), kCodeTypeAdobe));
    }
    return nullptr;
}

int CPdfPgManager::ReadType0Font(QIODevice* file, const QString& name, const CPdfDictionary& font)
{
    if (name.isEmpty()) {
        return 0;
    }
    const QString encoding = NameOf(Element(font, "/Encoding"));
    // The descendant font, whether /DescendantFonts is written in place or
    // given by reference; the steps after it run whatever it held.
    CPdfArray descendants;
    if (GetArrayValue(file, font, QStringLiteral("/DescendantFonts"), descendants)) {
        if (const UINT number = ReferenceNumber(descendants.GetElement(0))) {
            QByteArray text;
            CPdfDictionary descendant;
            if (FetchObject(file, number, text) && ParseInto(descendant, text)) {
                const QString baseFont = NameOf(Element(descendant, "/BaseFont"));
                if (!baseFont.isEmpty()) {
                    RegisterFontCode(name, baseFont);
                }
            }
        }
    }
    if (const UINT toUnicode = ReferenceNumber(Element(font, "/ToUnicode"))) {
        QByteArray data;
        auto* cmap = new CPdfCMap;
        cmap->SetCodeType(kCodeTypeUnicode);
        if (ReadStreamData(file, toUnicode, data)) {
            cmap->SetStreamTable(data.constData(), data.size());
        }
        SetCMap(name, cmap);
        return 1;
    }
    if (CPdfCMap* cmap = PredefinedCMap(encoding)) {
        SetCMap(name, cmap);
    }
    return 1;
}

int CPdfPgManager::ReadType1Font(QIODevice* file, const QString& name, const CPdfDictionary& font)
{
    if (const UINT encoding = ReferenceNumber(Element(font, "/Encoding"))) {
        QByteArray text;
        if (!FetchObject(file, encoding, text)) {
            return 0;
        }
        CPdfDictionary dictionary;
        if (!ParseInto(dictionary, text)) {
            Messages::ShowMessage(QStringLiteral("エンコーディング辞書を読取れなかったため、処理を中止します。"));
            return 0;
        }
    }
    const QString baseFont = NameOf(Element(font, "/BaseFont"));
    if (!baseFont.isEmpty()) {
        RegisterFontCode(name, baseFont);
    }
    if (const UINT toUnicode = ReferenceNumber(Element(font, "/ToUnicode"))) {
        QByteArray data;
        auto* cmap = new CPdfCMap;
        cmap->SetCodeType(kCodeTypeUnicode);
        if (ReadStreamData(file, toUnicode, data)) {
            cmap->SetStreamTable(data.constData(), data.size());
        }
        SetCMap(name, cmap);
    }
    return 1;
}

QString CPdfPgManager::StripFontName(const QString& baseFont)
{
    QString name = baseFont.startsWith(QLatin1Char('/')) ? baseFont.mid(1) : baseFont;
    const qsizetype plus = name.indexOf(QLatin1Char('+'));
    if (plus >= 0) {
        name = name.mid(plus + 1);
    }
    for (const char* suffix : kCMapSuffixes) {
        const qsizetype at = name.indexOf(QLatin1Char('-') + QLatin1String(suffix));
        if (at >= 0) {
            name.truncate(at);
        }
    }
    return name;
}

void CPdfPgManager::RegisterFontCode(const QString& name, const QString& baseFont)
{
    QString fontName = StripFontName(baseFont);
    if (const FontNameMap* installed = m_converter != nullptr ? m_converter->GetFontNameTable() : nullptr) {
        QString family;
        if (installed->Lookup(fontName, family)) {
            fontName = family;
        }
    }
    CDrawCode* codes = CDrawCode::c_pCode;
    if (codes == nullptr || fontName.isEmpty()) {
        return;
    }
    UINT code = codes->SearchFontsCode(fontName);
    if (code == 0) {
        // A face whose name begins with the font name joins the font table;
        // the resource gets its code only when the names are equal.
        CDrawFont face;
        if (InstalledFaces::FindByPrefix(fontName, face)) {
            codes->AddFontsData(face);
            code = codes->SearchFontsCode(fontName);
        }
    }
    if (code != 0) {
        m_fontCodes.SetAt(name, code);
    }
}

int CPdfPgManager::ReadXObject(QIODevice* file, const QString& name, UINT objectNumber)
{
    // A form met again is taken from what its first reading gave, so forms
    // shared by many others are read once (no exponential walk).
    if (const auto known = m_formsByObject.find(objectNumber); known != m_formsByObject.end()) {
        m_forms.SetAt(name, known->second);
        return 1;
    }
    if (m_formsFailed.count(objectNumber) != 0) {
        return 0;
    }
    CPdfDictionary dictionary;
    QByteArray raw;
    if (!ReadRawStream(file, objectNumber, dictionary, raw)) {
        return 0;
    }
    QStringList subtype;
    GetNameValues(file, dictionary, QStringLiteral("/Subtype"), subtype);
    const QString kind = subtype.isEmpty() ? QString() : subtype.front();
    if (kind == QLatin1String("/Image")) {
        auto picture = std::make_unique<CVrdPicture>();
        if (!ReadImage(file, dictionary, raw, *picture)) {
            return 0;
        }
        CVrdPicture* old = nullptr;
        if (m_images.Lookup(name, old)) {
            delete old;
        }
        m_images.SetAt(name, picture.release());
        return 1;
    }
    if (kind == QLatin1String("/Form")) {
        // A form is not read again while it is being read, and forms inside
        // forms are read to a bounded depth.
        if (m_formsReading.count(objectNumber) != 0 || m_formDepth >= PdfLimits::kMaxFormNesting) {
            return 0;
        }
        m_formsReading.insert(objectNumber);
        ++m_formDepth;
        PdfForm form;
        const int read = ReadForm(file, dictionary, raw, form);
        --m_formDepth;
        m_formsReading.erase(objectNumber);
        if (!read) {
            m_formsFailed.insert(objectNumber);
            return 0;
        }
        m_formsByObject[objectNumber] = form;
        m_forms.SetAt(name, form);
        return 1;
    }
    return 0;
}
